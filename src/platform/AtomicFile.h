#pragma once
// How the game puts its files on the disk. Every file the game writes goes through these: a file is
// replaced whole or not at all (a new temporary file of our own is written beside it, flushed, renamed
// over it, and the folder is flushed), never written through a link, and readable by its user only
// (0600); a folder the game makes is 0700. Reads are bounded: a file bigger than its kind can need is
// refused with a clear reason instead of being read until memory runs out.
//
// The folder a file goes into is the caller's choice and may itself be a link (a player may keep the
// data folder elsewhere); what the game creates inside it never follows one. The *At forms work below a
// folder the caller opened and checked (a descriptor), so that no folder under it can be swapped for a
// link between the check and the write.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

// How the temporary file of a write is named. Beside: "<name>.tmp", one at a time (a leftover of an
// interrupted write is removed first). Hidden: ".<name>.tmp-XXXXXX", unique, for folders several
// writers share (a sync tool's folder, the cloud's threads); names starting with '.' are not content.
enum class TempName { Beside, Hidden };

// Replaces `path` with `bytes` atomically and durably. Returns false on any failure, with the reason in
// `why` when given (else logged), leaving the old file in place.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr,
                         TempName temp = TempName::Beside);
// The same for `name` (one path component) inside the open folder `dirFd`.
bool writeFileAtomicallyAt(int dirFd, const std::string& name, std::string_view bytes, std::string* why = nullptr,
                           TempName temp = TempName::Beside);

// Appends `bytes` to `path` in one write (creating it 0600), never through a link and only to a plain
// file. Returns false with the reason in `why`.
bool appendToFile(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

// Makes sure `dir` is a folder, creating it and every missing parent with mode 0700 (whatever the
// umask). What exists is left as it is. Returns false with the reason in `why`.
bool makePrivateDirs(const std::filesystem::path& dir, std::string* why = nullptr);

// Opens `relative` (parts separated by '/') below the open folder `rootFd`, part by part, refusing any
// part that is a link or not a folder; with `create`, missing parts are made 0700. Returns a descriptor
// the caller closes, or -1 with the reason in `why` (errno kept: ENOENT when a part is missing, ELOOP or
// ENOTDIR when one is a link or a file).
int openFolderBelow(int rootFd, std::string_view relative, bool create, std::string* why = nullptr);

// Flushes the folder's entries (a rename or a new file in it) to the disk.
bool syncFolder(const std::filesystem::path& dir);

enum class ReadStatus { Ok, NotFound, TooLarge, NotAFile, Failed };
struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    std::string message;  // why not Ok, naming the file
    bool ok() const { return status == ReadStatus::Ok; }
};
// Reads the whole plain file `path` of at most `maxBytes` (a link is followed unless `noFollow`). A file
// that grows past the limit while it is read is refused too.
FileRead readFileCapped(const std::filesystem::path& path, std::size_t maxBytes, bool noFollow = false);
FileRead readFileCappedAt(int dirFd, const std::string& name, std::size_t maxBytes);

}  // namespace tv
