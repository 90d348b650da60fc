#pragma once
// PrefsStore: the saved progress and settings of one installation, a flat map from text keys to
// 32-bit integers, 32-bit floats and text, kept in an SQLite file in the data directory.
//
// Reads come from an in-memory copy loaded at open, so a read is a hash lookup with no allocation.
// Every write is its own committed transaction before the call returns: the store runs in WAL mode
// with synchronous=FULL, so a write the game was told about survives a crash, a kill and a power
// loss alike. Keys are always bound as parameters.
//
// A file that is not a database, or fails SQLite's integrity check, is moved aside (never deleted)
// and replaced by a fresh store, so the game goes on as a new installation. Two game processes on
// one store wait for each other's writes (busy timeout) instead of failing; each keeps the copy it
// loaded, so they do not see each other's later writes. A write that still fails keeps the new
// value in memory, writes an error line naming the key, and play goes on.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

enum class PrefKind { Int, Float, String };

class PrefsStore {
public:
    // Opens (creating if needed) the store at FILE. Null only when no store can be made there at
    // all; `error` then says why, naming the path.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string* error);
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
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged store found at open was moved; empty when there was none.
    const std::filesystem::path& movedAside() const { return movedAside_; }

private:
    using Entry = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    PrefsStore() = default;
    bool Connect(std::string& reason);
    void Disconnect();
    void Write(std::string_view key, const Entry& entry);
    bool Exec(const char* sql, std::string& reason);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;
};

}  // namespace engine
