#pragma once
// Where the player's data lives on a desktop: the XDG data directory of the game.
#include <filesystem>
#include <string>

namespace tv {

// $XDG_DATA_HOME/tovrel when XDG_DATA_HOME is set to an absolute path, else ~/.local/share/tovrel
// (the home directory from $HOME, else from the password database). Does not create anything.
std::filesystem::path defaultDataDir();

// The player's home folder: $HOME, else the password database's; empty when neither names one.
std::filesystem::path homeDir();

// Makes sure `dir` exists as a directory. It and its missing parents, when they have to be created, get
// mode 0700 (the player's data is private). An existing directory is
// left as it is. Returns false (and logs) when it cannot be created or is not a directory.
bool ensureDir(const std::filesystem::path& dir);

// Makes `dir` ready to keep the player's data, or says why it cannot: ensureDir, then the directory
// must take new files (tried with a file of its own, removed again; ones a killed game left are removed
// first), and its preference file must not
// be a link. Never changes the mode of anything that exists. Returns an empty text when all is well.
std::string checkDataDir(const std::filesystem::path& dir);

// One game at a time on a data folder: two would overwrite each other's progress. The lock is an
// exclusive flock on the folder's ".tovrel-lock" (which names the holder's process), held for the life
// of the object; the system lets go of it when the process ends, however it ends.
class DataDirLock {
public:
    static constexpr const char* kFileName = ".tovrel-lock";
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock on `dir`. False with the reason in `why` when another game holds it (its process id
    // in `holder`, 0 when unknown) or the lock file cannot be used.
    bool acquire(const std::filesystem::path& dir, std::string* why, long* holder = nullptr);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace tv
