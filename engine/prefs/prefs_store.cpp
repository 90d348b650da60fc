#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

// How each kind is written in the file's `kind` column. Stored data: never renumber.
enum : int { kInt = 0, kFloat = 1, kText = 2 };

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's busy handler covers ordinary reads and writes, but not every lock taken while a store is
// set up: a process switching a file another process is creating at that moment to WAL is told
// "database is locked" at once. Setting up retries such steps until the busy timeout is used up.
template <class Step>
int RetryWhileBusy(std::chrono::milliseconds timeout, Step&& step) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    int rc = step();
    while (IsBusy(rc) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        rc = step();
    }
    return rc;
}

// Runs SQL (one statement), handing the first column of its first row to FIRST when given.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && first->empty()) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *first = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The error line is one line: SQLite's integrity report has line breaks of its own.
std::string OneLine(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "; ";
        else out += c;
    }
    return out;
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves FILE with its companions to a free "<file>.corrupt-<time>[-N]" name. The target when
// moved; nullopt with an empty `error` when FILE is already gone (another game process moved it);
// nullopt with `error` set when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec == std::errc::no_such_file_or_directory) return std::nullopt;
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A write-ahead log left behind would be replayed into the fresh store, so it must move too.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        fs::path from = file.string() + companion;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target.string() + companion, ec);
        if (ec) {
            error = "cannot move " + from.string() + ": " + ec.message();
            std::error_code back;
            fs::rename(target, file, back);
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, std::string* error,
                                             const PrefsOptions& options) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->file_ = file;
    store->options_ = options;
    Attempt attempt = store->Connect();
    if (attempt.outcome == Outcome::Damaged) {
        // Keep the file for whoever wants to look, start afresh.
        store->Disconnect();
        std::string moveError;
        std::optional<std::filesystem::path> moved = MoveAside(file, moveError);
        if (!moved && !moveError.empty()) {
            if (error)
                *error = "the saved progress store " + file.string() + " is damaged (" + attempt.reason +
                         ") and cannot be moved aside: " + moveError;
            return nullptr;
        }
        if (moved) {
            store->movedAside_ = *moved;
            Debug::LogError("the saved progress store " + file.string() + " failed its integrity check (" +
                            attempt.reason + "); it was moved aside as " + moved->string() +
                            " and the game starts as a fresh installation");
        }
        attempt = store->Connect();
    }
    if (attempt.outcome != Outcome::Ready) {
        store->Disconnect();
        if (error) *error = "cannot open the saved progress store " + file.string() + ": " + attempt.reason;
        return nullptr;
    }
    return store;
}

PrefsStore::~PrefsStore() {
    if (db_ && (clearUnsaved_ || !unsaved_.empty())) {
        std::size_t pending = unsavedCount();
        if (!SaveUnsaved())
            Debug::LogError(std::to_string(pending) + " change(s) of saved progress could not be written to " +
                            file_.string() + " and are lost: " + lastError_);
    }
    Disconnect();
}

PrefsStore::Attempt PrefsStore::Fail(int rc, std::string_view what) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (!what.empty()) reason = std::string(what) + ": " + reason;
    return {IsDamage(rc) ? Outcome::Damaged : Outcome::Unusable, OneLine(std::move(reason))};
}

void PrefsStore::KeepFilesOnClose(bool keep) {
    // Closing the last connection normally folds the write-ahead log into the main file and
    // deletes it; into a damaged file that would overwrite the evidence and lose the log.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    int persist = keep ? 1 : 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

PrefsStore::Attempt PrefsStore::Connect() {
    Disconnect();
    entries_.clear();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // Opening only fails for a file that cannot be reached or made; never a reason to move it.
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (int err = db_ ? sqlite3_system_errno(db_) : 0) reason += std::string(" (") + std::strerror(err) + ")";
        return {Outcome::Unusable, reason};
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(options_.busyTimeout.count()));
    KeepFilesOnClose(true);
    if (sqlite3_db_readonly(db_, "main") == 1) return {Outcome::Unusable, "the file is read-only"};

    if (Attempt checked = CheckIntegrity(); checked.outcome != Outcome::Ready) return checked;
    // A sound database whose prefs table is not ours is no saved progress either; it is judged
    // before anything is written to it, so it too is moved aside as found.
    std::string existing;
    rc = Run(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &existing);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read it");
    if (!existing.empty()) {
        rc = PrepareStatements();
        if ((rc & 0xff) == SQLITE_ERROR)
            return {Outcome::Damaged, OneLine(std::string("unexpected layout: ") + sqlite3_errmsg(db_))};
        if (rc != SQLITE_OK) return Fail(rc, "cannot read it");
    } else {
        // No prefs table but tables of something else (another store copied over this one, say):
        // not a fresh store to write saved progress into. A prefs table another game process made
        // since the question above is no stranger.
        std::string others;
        rc = Run(db_,
                 "SELECT group_concat(name, ', ') FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                 "AND name <> 'prefs'",
                 &others);
        if (rc != SQLITE_OK) return Fail(rc, "cannot read it");
        if (!others.empty()) return {Outcome::Damaged, "unexpected layout: it holds other tables (" + others + ")"};
    }
    KeepFilesOnClose(false);

    // WAL with FULL sync: each commit is on disk before the call returns, also across power loss,
    // and readers never block the other process's writer.
    std::string mode;
    rc = RetryWhileBusy(options_.busyTimeout, [&] {
        mode.clear();
        return Run(db_, "PRAGMA journal_mode=WAL", &mode);
    });
    if (rc != SQLITE_OK) return Fail(rc, "cannot switch it to write-ahead logging");
    if (mode != "wal")
        Debug::LogWarning("the saved progress store " + file_.string() + " keeps a '" + mode +
                          "' journal (the file system cannot share a write-ahead log); writes stay durable");
    rc = Run(db_, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return Fail(rc, "cannot set synchronous writes");
    if (existing.empty()) {
        rc = RetryWhileBusy(options_.busyTimeout, [&] {
            return Run(db_,
                       "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                       "value) WITHOUT ROWID");
        });
        if (rc != SQLITE_OK) return Fail(rc, "cannot create the prefs table");
        if ((rc = PrepareStatements()) != SQLITE_OK) return Fail(rc, "cannot prepare its statements");
    }
    return Load();
}

int PrefsStore::PrepareStatements() {
    const char* upsert =
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    int rc;
    if ((rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr)) !=
            SQLITE_OK)
        return rc;
    return SQLITE_OK;
}

PrefsStore::Attempt PrefsStore::CheckIntegrity() {
    // The full check rather than quick_check. On this table (its key is the b-tree itself, no
    // second index) both walk the same pages, and on a store of a long play the full one costs
    // tens of microseconds more at start-up (BM_Check), so the quick one would save nothing
    // worth having, and an index added later is covered without anyone remembering to switch.
    std::string verdict;
    int rc = RetryWhileBusy(options_.busyTimeout, [&] {
        verdict.clear();
        sqlite3_stmt* check = nullptr;
        int prepared = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(8)", -1, &check, nullptr);
        if (prepared != SQLITE_OK) return prepared;
        int step;
        while ((step = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            if (!verdict.empty()) verdict += "; ";
            verdict += text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        return step == SQLITE_DONE ? SQLITE_OK : step;
    });
    if (rc != SQLITE_OK) return Fail(rc, "");
    if (verdict != "ok") return {Outcome::Damaged, OneLine(verdict)};
    return {};
}

PrefsStore::Attempt PrefsStore::Load() {
    sqlite3_stmt* load = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &load, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read its entries");
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(load, 0);
        std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(load, 0)));
        const int kind = sqlite3_column_int(load, 1);
        const int type = sqlite3_column_type(load, 2);
        const sqlite3_int64 number = sqlite3_column_int64(load, 2);
        if (kind == kInt && type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            entries_[key] = static_cast<int>(number);
        } else if (kind == kFloat && type == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            entries_[key] = std::bit_cast<float>(static_cast<std::uint32_t>(number));
        } else if (kind == kFloat && type == SQLITE_FLOAT) {  // written by hand as a plain number
            entries_[key] = static_cast<float>(sqlite3_column_double(load, 2));
        } else if (kind == kText && type == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(load, 2);
            entries_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(load, 2)));
        } else {
            // Left alone in the file: a later build may know it, and a write of the key replaces it.
            Debug::LogWarning("the saved progress store " + file_.string() + " has an entry '" + key +
                              "' this build cannot read; the game treats it as absent");
        }
    }
    sqlite3_finalize(load);
    if (rc != SQLITE_DONE) return Fail(rc, "cannot read its entries");
    return {};
}

void PrefsStore::Disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(clear_);
    upsert_ = remove_ = clear_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::optional<PrefKind> PrefsStore::KindOf(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (std::holds_alternative<int>(it->second)) return PrefKind::Int;
    if (std::holds_alternative<float>(it->second)) return PrefKind::Float;
    return PrefKind::String;
}

void PrefsStore::SetInt(std::string_view key, int value) { Write(key, Entry(value)); }
void PrefsStore::SetFloat(std::string_view key, float value) { Write(key, Entry(value)); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Write(key, Entry(std::string(value))); }

void PrefsStore::Write(std::string_view key, Entry entry) {
    auto it = entries_.find(key);
    if (it == entries_.end()) entries_.emplace(std::string(key), std::move(entry));
    else it->second = std::move(entry);
    Save(key);
}

void PrefsStore::SetInts(std::span<const IntChange> changes) {
    if (changes.empty()) return;
    for (const IntChange& change : changes) {
        auto it = entries_.find(change.key);
        if (it == entries_.end()) entries_.emplace(std::string(change.key), Entry(change.value));
        else it->second = Entry(change.value);
        unsaved_.emplace(change.key);
    }
    if (SaveUnsaved()) return;
    std::string keys;
    for (const IntChange& change : changes) keys += (keys.empty() ? "'" : ", '") + std::string(change.key) + "'";
    Debug::LogError("could not save " + keys + " to " + file_.string() + ": " + lastError_ +
                    "; the game keeps the new values and saves them together with the next change that succeeds");
}

void PrefsStore::DeleteKey(std::string_view key) {
    // Written even when memory has no such key: the file may hold one this build skipped.
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    Save(key);
}

void PrefsStore::DeleteAll() {
    entries_.clear();
    unsaved_.clear();
    clearUnsaved_ = true;
    if (!SaveUnsaved())
        Debug::LogError("could not clear the saved progress in " + file_.string() + ": " + lastError_ +
                        "; the game goes on with none and clears the file with the next change that succeeds");
}

void PrefsStore::Save(std::string_view key) {
    if (!clearUnsaved_ && unsaved_.empty()) {
        if (Persist(key)) return;
        unsaved_.emplace(key);
    } else {
        // Earlier changes are still waiting; this one joins them so none overtakes a pending clear.
        if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
        if (SaveUnsaved()) return;
    }
    Debug::LogError("could not save '" + std::string(key) + "' to " + file_.string() + ": " + lastError_ +
                    "; the game keeps the new value and saves it with the next change that succeeds");
}

bool PrefsStore::Persist(std::string_view key) {
    auto it = entries_.find(key);
    sqlite3_stmt* statement = it == entries_.end() ? remove_ : upsert_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != entries_.end()) {
        const Entry& entry = it->second;
        if (const int* i = std::get_if<int>(&entry)) {
            sqlite3_bind_int(statement, 2, kInt);
            sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&entry)) {
            sqlite3_bind_int(statement, 2, kFloat);
            sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const std::string& s = std::get<std::string>(entry);
            sqlite3_bind_int(statement, 2, kText);
            sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PrefsStore::PersistClear() {
    int rc = sqlite3_step(clear_);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(clear_);
    return rc == SQLITE_DONE;
}

bool PrefsStore::SaveUnsaved() {
    // One transaction: changes saved together (a purchase's cash and unlock) land together or not
    // at all, however the process ends.
    if (const int rc = Run(db_, "BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = !clearUnsaved_ || PersistClear();
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = Persist(*it);
    if (ok) {
        if (const int rc = Run(db_, "COMMIT"); rc != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(db_);
            ok = false;
        }
    }
    if (!ok) {
        Run(db_, "ROLLBACK");  // may answer that none is open: a failed COMMIT can end it itself
        return false;
    }
    clearUnsaved_ = false;
    unsaved_.clear();
    return true;
}

}  // namespace engine
