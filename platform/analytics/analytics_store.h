#pragma once
// The local store analytics events land in: DATA_DIR/analytics.sqlite, a plain SQLite file a
// person can open and query. Table `events` holds one row per event (session, UTC time, name,
// parameters as a JSON object text); table `sessions` holds one row per run that opened it.
//
// Invariants: every open starts a new session numbered one above the highest session the file
// has ever held, claimed inside a write transaction so two game processes opening together never
// share a number; every Append is its own committed transaction; a file the store cannot use is
// never deleted, only moved aside.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::firebase {

inline constexpr std::string_view kAnalyticsStoreFileName = "analytics.sqlite";

// How long one game process waits for another's write before giving up on that write.
inline constexpr int kAnalyticsBusyTimeoutMs = 5000;

class AnalyticsStore {
public:
    // Opens DATA_DIR/analytics.sqlite, creating the directory and the file when absent, and
    // starts a new session. A corrupt file (or one laid out differently) is moved aside as
    // analytics.sqlite.corrupt-<YYYYmmdd-HHMMSS> and a fresh store is made in its place. Any
    // problem is written to the log as exactly one error line naming the file and the reason
    // (callers need not log it again) and, when ERROR is given, copied there. Null when no
    // usable store could be had; the game then keeps its events in memory only.
    static std::unique_ptr<AnalyticsStore> Open(const std::filesystem::path& dataDir, std::string* error = nullptr);

    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    std::int64_t Session() const { return session_; }
    const std::filesystem::path& File() const { return file_; }
    // Where a corrupt file found by Open now lives; empty when there was none.
    const std::filesystem::path& MovedAside() const { return movedAside_; }

    // Appends one event of this session. TIME, NAME and PARAMS_JSON are stored as given (bound,
    // never spliced into SQL). False when the write failed; the first failure of a run of
    // failures is logged as one error line, the rest quietly, until a write succeeds again.
    // Safe to call from any thread.
    bool Append(std::string_view time, std::string_view name, std::string_view paramsJson);

private:
    AnalyticsStore() = default;

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::int64_t session_ = 0;
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    bool failing_ = false;
};

}  // namespace platform::firebase
