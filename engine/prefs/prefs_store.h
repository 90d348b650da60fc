#pragma once
// PrefsStore: the saved progress and settings of one installation, a flat map from text keys to
// 32-bit integers, 32-bit floats and text, kept in an SQLite file in the data directory.
//
// Reads come from an in-memory copy loaded at open, so a read is a hash lookup with no allocation.
// Every write is its own committed transaction before the call returns: the store runs in WAL mode
// with synchronous=FULL, so a write the game was told about survives a crash, a kill and a power
// loss alike. Keys are always bound as parameters. Floats are kept as their 32-bit pattern, so
// every float (NaN and -0 included) reads back bit for bit.
//
// A file that is not a database, or fails SQLite's integrity check, is moved aside with its -wal
// and -shm files exactly as found (never deleted, never checkpointed into) and replaced by a fresh
// store, so the game goes on as a new installation. A store that is merely busy, read-only or on a
// failing disk is never taken for damaged. Two game processes on one store wait for each other
// (busy timeout) instead of failing, also when both create it at once; each keeps the copy it
// loaded, so they do not see each other's later writes. A write that still fails keeps the new
// value in memory, writes an error line naming the key, and is saved again with the next change
// that succeeds (or when the store closes), so play goes on and nothing is quietly dropped.
//
// Several integers that belong together (the cash a purchase takes and the unlock it buys) are
// written by SetInts in one transaction: after a crash or a kill the file holds all of them or
// none. Changes waiting after a failed write are saved again in one transaction too.
//
// Not thread-safe: the game reads and writes its saved progress from the main thread only.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

enum class PrefKind { Int, Float, String };

// One entry of a grouped write.
struct IntChange {
    std::string_view key;
    int value = 0;
};

struct PrefsOptions {
    // How long a write (or the open) waits for another game process holding the store. Writers
    // hold it for one commit at most, so waiting this long means the other process is stuck.
    std::chrono::milliseconds busyTimeout{10000};
};

class PrefsStore {
public:
    // Opens (creating if needed) the store at FILE. Null only when no store can be used there at
    // all (the directory is missing or unwritable, the file is read-only or held by another
    // process past the busy timeout); `error` then says why, naming the path.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string* error,
                                            const PrefsOptions& options = {});
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Absent keys, and keys of another kind, read as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    std::optional<PrefKind> KindOf(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Writes every change or, should the file refuse them, none (memory keeps them all and they
    // are saved together with the next change that succeeds).
    void SetInts(std::span<const IntChange> changes);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged store found at open was moved; empty when there was none.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // Changes held only in memory because their write failed; zero in normal play.
    std::size_t unsavedCount() const { return unsaved_.size() + (clearUnsaved_ ? 1 : 0); }

private:
    using Entry = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    enum class Outcome { Ready, Damaged, Unusable };
    struct Attempt {
        Outcome outcome = Outcome::Ready;
        std::string reason;
    };

    PrefsStore() = default;
    Attempt Connect();
    Attempt Fail(int rc, std::string_view what);
    Attempt CheckIntegrity();
    Attempt Load();
    // The write statements, kept for the life of the connection; SQLITE_OK or SQLite's code.
    int PrepareStatements();
    void KeepFilesOnClose(bool keep);
    void Disconnect();

    void Write(std::string_view key, Entry entry);
    // Writes KEY as memory now has it (its value, or its absence); false with lastError_ set.
    bool Persist(std::string_view key);
    bool PersistClear();
    // Brings the file up to memory after earlier failures, in one transaction: a pending clear,
    // then every unsaved key.
    bool SaveUnsaved();
    void Save(std::string_view key);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    PrefsOptions options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved_;
    bool clearUnsaved_ = false;  // a DeleteAll that has not reached the file yet
    std::string lastError_;
};

}  // namespace engine
