#pragma once
// The player's key-value preference store: ints, floats and strings by key, kept in one file
// ("prefs.json") in the data directory.
//
// Every change is written through at once, atomically and durably: the new file is written beside the
// old one, flushed to the disk and renamed over it, and the directory is flushed too. A process killed
// at any moment leaves either the old or the new file, never a torn one. The file is readable by its
// user only (0600).
//
// The file is outside input. It is read entry by entry: an entry that cannot be used (a wrong type, a
// number out of range, a broken escape) is set aside and named in the log, and every other entry is
// kept; a file that breaks off keeps the entries before the break. A text holding bytes that are not
// UTF-8 keeps them as they stand. Whenever anything was set aside, the original file is kept whole
// ("prefs.json.corrupt-<unix time>[-n]", named in the log) and the file is rewritten with what read;
// when nothing reads at all, the file itself is renamed aside and the store starts empty, as on a
// first launch. The file is never read through a link: a prefs.json that is a link is refused.
//
// Copies kept aside are kept once per distinct text, and at most kMaxAsideCopies of them and
// kMaxAsideBytes in all per kind (the oldest go first, never the newest).
//
// A key holds one type at a time; setting a key with another type replaces it. The getters return the
// caller's default when the key is absent or holds another type.
//
// Until open() is called (and after close()) the store is in memory only and writes nothing.
//
// With write-behind on (the running game turns it on), a change still takes effect in memory at once and
// its new file is made at once, but flushing it to the disk (which can stall for milliseconds, longer on a
// phone's flash) is left to a writer thread, so that a frame never waits for the disk. The writer always
// writes the newest state: states superseded before it got to them are skipped. flush() and close() wait
// for it. A process killed in between keeps the last file the writer completed, whole, as above.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/AtomicFile.h"

namespace tv {

enum class PrefType { None, Int, Float, String };

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr size_t kMaxAsideCopies = 8;
    static constexpr std::uintmax_t kMaxAsideBytes = std::uintmax_t(64) << 20;

    // The one store of the process.
    static PreferenceStore& instance();

    // Opens the store in `dir` (created with mode 0700 when missing) and loads prefs.json from it.
    // Returns false when the directory cannot be used or prefs.json is a link; the store then works in
    // memory only.
    // A previously open store is closed first.
    bool open(const std::filesystem::path& dir);
    // Waits for the writer to finish, then forgets every value and the directory (the file stays as last
    // written).
    void close();
    bool isOpen() const { return !dir_.empty(); }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path filePath() const;

    bool hasKey(std::string_view key) const;
    PrefType typeOf(std::string_view key) const;
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    std::optional<int> storedInt(std::string_view key) const;
    std::optional<float> storedFloat(std::string_view key) const;
    std::optional<std::string> storedString(std::string_view key) const;
    // All keys, sorted.
    std::vector<std::string> keys() const;

    // Mutations write the file before they return (or at the end of the current batch).
    // They return false when the change could not be written (it is still held in memory); with
    // write-behind, when the last write the writer finished had failed.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Between beginBatch() and the matching endBatch() mutations are held in memory and written once,
    // together, by the outermost endBatch() (which returns whether that write succeeded).
    void beginBatch();
    bool endBatch();
    // Scope guard for a batch.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store = PreferenceStore::instance()) : store_(store) { store_.beginBatch(); }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore& store_;
    };

    // Hands the disk writes to a writer thread (on) or makes them before a change returns (off, the
    // default). Turning it off waits for the writer and ends its thread.
    // A build without threads (the browser's) always writes before a change returns.
    void setWriteBehind(bool on);
    // Called after each write made before a change returned, once the file is in place (the browser
    // copies the data folder to its lasting storage then).
    void setOnWritten(std::function<void()> f) { onWritten_ = std::move(f); }
    bool writeBehind() const { return writer_ != nullptr; }
    // Waits until every change made so far is on the disk. Returns whether the last write succeeded.
    bool flush();

    // Keeps `bytes` in a new file "<stem>-<unix time>[-n]" of the store's directory (mode 0600), so that
    // outside input the game could not use is not lost. A copy of `stem` holding the same bytes is reused
    // instead; older copies of `stem` beyond the caps are removed. Returns the file's path, or nothing
    // when the store is not open or the file could not be written (both logged).
    std::optional<std::filesystem::path> keepAside(std::string_view stem, std::string_view bytes);

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

private:
    using Value = std::variant<int, float, std::string>;
    class Writer;

    bool changed();  // writes now, or marks the batch dirty
    bool writeFile();
    void load();
    // Renames the unreadable file aside (or drops it when a copy of the same `bytes` is already kept).
    void moveAside(const std::string& reason, const std::string* bytes);

    std::filesystem::path dir_;
    std::map<std::string, Value, std::less<>> values_;
    int batchDepth_ = 0;
    bool batchDirty_ = false;
    bool writable_ = true;  // false when an unreadable file could not be moved aside
    std::unique_ptr<Writer> writer_;  // set while write-behind is on
    std::function<void()> onWritten_;
};

}  // namespace tv

