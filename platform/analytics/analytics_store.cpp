#include "platform/analytics/analytics_store.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "platform/analytics/sqlite_handle.h"
#include "platform/analytics/utc_clock.h"

namespace platform::firebase {
namespace {

using detail::SqliteDb;
using detail::SqliteStatement;

// Analytics can afford to lose the last few events if the machine loses power, but not to have
// the file torn: WAL with synchronous=NORMAL gives exactly that, and keeps each append to one
// write of the log instead of a sync of the whole file, so logging an event never stalls a frame.
constexpr const char* kSetup =
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS sessions("
    "  session INTEGER PRIMARY KEY,"
    "  started_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events("
    "  id INTEGER PRIMARY KEY,"
    "  session INTEGER NOT NULL,"
    "  time TEXT NOT NULL,"
    "  name TEXT NOT NULL,"
    "  params TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_name ON events(name);";

constexpr const char* kInsertEvent = "INSERT INTO events(session, time, name, params) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kHighestSession =
    "SELECT MAX(s) FROM (SELECT MAX(session) AS s FROM sessions"
    "                    UNION ALL SELECT MAX(session) FROM events)";
constexpr const char* kInsertSession = "INSERT INTO sessions(session, started_at) VALUES(?1, ?2)";

enum class Failure { None, Corrupt, Unavailable };

struct Attempt {
    SqliteDb db;
    SqliteStatement insert;
    std::int64_t session = 0;
    Failure failure = Failure::None;
    bool busy = false;  // another connection held a lock SQLite would not wait for
    std::string reason;
};

// A file SQLite calls corrupt (like one whose tables are not ours, see ForeignLayout) can be
// replaced by a fresh store once moved aside. Anything else (no permission, a full disk, another
// process holding the write lock past the timeout) is about the place, not the file, and a move
// would not help.
Failure Classify(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Failure::Corrupt;
    return Failure::Unavailable;
}

Attempt Fail(Attempt attempt, int rc) {
    attempt.failure = Classify(rc);
    attempt.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    attempt.reason = detail::SqliteMessage(attempt.db.get(), rc);
    attempt.insert.reset();
    attempt.db.reset();
    return attempt;
}

bool StepToDone(sqlite3_stmt* statement, int* rc) {
    *rc = sqlite3_step(statement);
    return *rc == SQLITE_DONE;
}

std::set<std::string> Columns(sqlite3* db, const char* table, int* rc) {
    std::set<std::string> columns;
    SqliteStatement info = detail::Prepare(db, (std::string("PRAGMA table_info(") + table + ")").c_str(), rc);
    if (!info) return columns;
    while ((*rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    }
    if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
    return columns;
}

// Reads, never writes: a database laid out by someone else must reach the move aside untouched.
// Empty when the file holds nothing but (possibly empty) analytics tables.
std::string ForeignLayout(sqlite3* db, int* rc) {
    SqliteStatement tables = detail::Prepare(db,
                                             "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view')"
                                             " AND name NOT LIKE 'sqlite_%'",
                                             rc);
    if (!tables) return {};
    std::set<std::string> names;
    while ((*rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
        names.insert(reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0)));
    }
    if (*rc != SQLITE_DONE) return {};
    *rc = SQLITE_OK;
    const std::pair<const char*, std::set<std::string>> expected[] = {
        {"events", {"id", "session", "time", "name", "params"}},
        {"sessions", {"session", "started_at"}},
    };
    for (const auto& [table, columns] : expected) {
        if (!names.erase(table)) continue;
        const std::set<std::string> found = Columns(db, table, rc);
        if (*rc != SQLITE_OK) return {};
        if (!std::includes(found.begin(), found.end(), columns.begin(), columns.end())) {
            return std::string("its table \"") + table + "\" is not laid out for analytics";
        }
    }
    if (!names.empty()) return "it holds a table \"" + *names.begin() + "\" that is not analytics";
    return {};
}

Attempt TryOpen(const std::filesystem::path& file) {
    Attempt attempt;
    if (!detail::LooksLikeADatabase(file)) {
        attempt.failure = Failure::Corrupt;
        attempt.reason = "file is not a database";
        return attempt;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    attempt.db.reset(raw);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    sqlite3* db = attempt.db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kAnalyticsBusyTimeoutMs);

    const std::string foreign = ForeignLayout(db, &rc);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    if (!foreign.empty()) {
        attempt.db.reset();
        attempt.failure = Failure::Corrupt;
        attempt.reason = foreign;
        return attempt;
    }
    // The journal mode answers with a row, which has to be stepped for the change to happen.
    {
        SqliteStatement journal = detail::Prepare(db, "PRAGMA journal_mode=WAL", &rc);
        if (!journal) return Fail(std::move(attempt), rc);
        rc = sqlite3_step(journal.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(std::move(attempt), rc);
    }
    rc = sqlite3_exec(db, kSetup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);

    attempt.insert = detail::Prepare(db, kInsertEvent, &rc);
    if (!attempt.insert) return Fail(std::move(attempt), rc);
    SqliteStatement highest = detail::Prepare(db, kHighestSession, &rc);
    if (!highest) return Fail(std::move(attempt), rc);
    SqliteStatement claim = detail::Prepare(db, kInsertSession, &rc);
    if (!claim) return Fail(std::move(attempt), rc);

    // IMMEDIATE takes the write lock before reading the highest session, so a second process
    // opening at the same moment waits and then sees this session's row.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    rc = sqlite3_step(highest.get());
    if (rc != SQLITE_ROW) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail(std::move(attempt), rc);
    }
    attempt.session = sqlite3_column_int64(highest.get(), 0) + 1;
    highest.reset();
    const std::string startedAt = UtcTimestamp(std::chrono::system_clock::now());
    sqlite3_bind_int64(claim.get(), 1, attempt.session);
    sqlite3_bind_text(claim.get(), 2, startedAt.data(), static_cast<int>(startedAt.size()), SQLITE_TRANSIENT);
    if (!StepToDone(claim.get(), &rc)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail(std::move(attempt), rc);
    }
    claim.reset();
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail(std::move(attempt), rc);
    }
    return attempt;
}

// SQLite answers "busy" without waiting for its busy handler in a few places another connection can
// put it in: a store being switched to WAL by another opener, or a read that would have to become a
// write. Game processes starting together hit exactly those, so the whole open is tried again until
// the busy timeout has passed, as a wait for the lock would have.
Attempt TryOpenWaiting(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnalyticsBusyTimeoutMs);
    for (;;) {
        Attempt attempt = TryOpen(file);
        if (!attempt.busy || std::chrono::steady_clock::now() >= deadline) return attempt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Moves FILE and its companion files aside under one free corrupt-<stamp> name, so the pair can
// still be opened together by whoever looks into what went wrong. Empty on failure, with REASON.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* reason) {
    const std::string stamp = UtcFileStamp(std::chrono::system_clock::now());
    std::filesystem::path target;
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::string name = ".corrupt-" + stamp;
        if (attempt > 1) name += "-" + std::to_string(attempt);
        std::filesystem::path candidate = WithSuffix(file, name);
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec) && !ec &&
            !std::filesystem::exists(WithSuffix(candidate, "-wal"), ec) && !ec) {
            target = std::move(candidate);
            break;
        }
    }
    if (target.empty()) {
        *reason = "no free name to move it to";
        return {};
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        *reason = ec.message();
        return {};
    }
    for (std::string_view companion : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = WithSuffix(file, companion);
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, WithSuffix(target, companion), ec);
            if (ec) {
                // The main file is already out of the way; a companion left behind would be
                // replayed into the fresh store, so that counts as a failure too.
                *reason = "moved the file but not " + from.filename().string() + ": " + ec.message();
                return {};
            }
        }
    }
    return target;
}

std::unique_ptr<AnalyticsStore> Report(std::string text, std::string* error) {
    engine::Debug::LogError(text);
    if (error != nullptr) *error = std::move(text);
    return nullptr;
}

}  // namespace

std::unique_ptr<AnalyticsStore> AnalyticsStore::Open(const std::filesystem::path& dataDir, std::string* error) {
    if (error != nullptr) error->clear();
    const std::filesystem::path file = dataDir / kAnalyticsStoreFileName;
    const std::string memoryOnly = "; analytics events are kept in memory only";

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        return Report("cannot open the analytics store " + file.string() +
                          ": cannot create its directory: " + ec.message() + memoryOnly,
                      error);
    }

    Attempt attempt = TryOpenWaiting(file);
    std::filesystem::path movedAside;
    if (attempt.failure == Failure::Corrupt) {
        std::string moveReason;
        movedAside = MoveAside(file, &moveReason);
        if (movedAside.empty()) {
            return Report("analytics store " + file.string() + " is unusable (" + attempt.reason +
                              ") and could not be moved aside: " + moveReason + memoryOnly,
                          error);
        }
        const std::string firstReason = attempt.reason;
        attempt = TryOpenWaiting(file);
        if (attempt.failure != Failure::None) {
            return Report("analytics store " + file.string() + " was unusable (" + firstReason +
                              "), moved it aside as " + movedAside.filename().string() +
                              ", but a fresh store cannot be made either: " + attempt.reason + memoryOnly,
                          error);
        }
        const std::string text = "analytics store " + file.string() + " was unusable (" + firstReason +
                                 "); moved it aside as " + movedAside.filename().string() + " and started a fresh one";
        engine::Debug::LogError(text);
        if (error != nullptr) *error = text;
    } else if (attempt.failure == Failure::Unavailable) {
        return Report("cannot open the analytics store " + file.string() + ": " + attempt.reason + memoryOnly, error);
    }

    std::unique_ptr<AnalyticsStore> store(new AnalyticsStore());
    store->db_ = attempt.db.release();
    store->insert_ = attempt.insert.release();
    store->session_ = attempt.session;
    store->file_ = file;
    store->movedAside_ = std::move(movedAside);
    return store;
}

AnalyticsStore::~AnalyticsStore() {
    sqlite3_finalize(insert_);
    sqlite3_close_v2(db_);
}

bool AnalyticsStore::Append(std::string_view time, std::string_view name, std::string_view paramsJson) {
    std::lock_guard lock(mutex_);
    auto bindText = [this](int index, std::string_view text) {
        return sqlite3_bind_text64(insert_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    };
    int rc = sqlite3_bind_int64(insert_, 1, session_);
    if (rc == SQLITE_OK) rc = bindText(2, time);
    if (rc == SQLITE_OK) rc = bindText(3, name);
    if (rc == SQLITE_OK) rc = bindText(4, paramsJson);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(insert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc == SQLITE_OK) {
        failing_ = false;
        return true;
    }
    if (!failing_) {
        failing_ = true;
        engine::Debug::LogError("cannot write an analytics event to " + file_.string() + ": " +
                                detail::SqliteMessage(db_, rc));
    }
    return false;
}

}  // namespace platform::firebase
