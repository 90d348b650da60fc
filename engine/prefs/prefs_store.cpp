#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// Writers of another game process hold the lock for a commit at most; waiting this long means
// something is wrong with the other process, not that it is busy.
constexpr int kBusyTimeoutMs = 10000;

enum : int { kInt = 0, kFloat = 1, kText = 2 };

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves FILE (with its -wal and -shm companions) to a free "<file>.corrupt-<time>[-N]" name.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path target = base;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, target.string() + companion, ec);
    }
    return target;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, std::string* error) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->file_ = file;
    std::string reason;
    if (store->Connect(reason)) return store;

    // The file is there but unusable: keep it for whoever wants to look, start afresh.
    store->Disconnect();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        store->movedAside_ = MoveAside(file);
        if (store->movedAside_.empty()) {
            if (error) *error = "the saved progress store " + file.string() + " is unusable (" + reason +
                                ") and cannot be moved aside";
            return nullptr;
        }
        Debug::LogError("the saved progress store " + file.string() + " failed its integrity check (" + reason +
                        "); it was moved aside as " + store->movedAside_.string() +
                        " and the game starts as a fresh installation");
        std::string again;
        if (store->Connect(again)) return store;
        reason = again;
    }
    store->Disconnect();
    if (error) *error = "cannot open the saved progress store " + file.string() + ": " + reason;
    return nullptr;
}

PrefsStore::~PrefsStore() { Disconnect(); }

bool PrefsStore::Exec(const char* sql, std::string& reason) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool PrefsStore::Connect(std::string& reason) {
    entries_.clear();
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with FULL sync: each commit is on disk before the call returns, also across power loss.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", reason)) return false;
    // The store is small, so the full check (not only quick_check) costs little at start-up.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    std::string verdict;
    while (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (!verdict.empty()) verdict += "; ";
        verdict += text ? reinterpret_cast<const char*>(text) : "";
    }
    int rc = sqlite3_finalize(check);
    if (rc != SQLITE_OK || verdict != "ok") {
        reason = verdict.empty() ? sqlite3_errmsg(db_) : verdict;
        return false;
    }
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              reason))
        return false;

    sqlite3_stmt* load = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &load, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(load, 0);
        if (!key) continue;
        std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(load, 0));
        switch (sqlite3_column_int(load, 1)) {
            case kInt: entries_[name] = static_cast<int>(sqlite3_column_int64(load, 2)); break;
            case kFloat: entries_[name] = static_cast<float>(sqlite3_column_double(load, 2)); break;
            case kText: {
                const unsigned char* text = sqlite3_column_text(load, 2);
                entries_[name] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                             static_cast<std::size_t>(sqlite3_column_bytes(load, 2)));
                break;
            }
            default: break;  // a kind this build does not know is left alone in the file
        }
    }
    sqlite3_finalize(load);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    const char* upsert =
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                           nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void PrefsStore::Disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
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
    return static_cast<PrefKind>(it->second.index());
}

void PrefsStore::SetInt(std::string_view key, int value) { Write(key, Entry(value)); }
void PrefsStore::SetFloat(std::string_view key, float value) { Write(key, Entry(value)); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Write(key, Entry(std::string(value))); }

void PrefsStore::Write(std::string_view key, const Entry& entry) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), entry).first;
    else it->second = entry;

    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(entry.index()));
    if (auto* i = std::get_if<int>(&entry)) sqlite3_bind_int(upsert_, 3, *i);
    else if (auto* f = std::get_if<float>(&entry)) sqlite3_bind_double(upsert_, 3, *f);
    else {
        const std::string& s = std::get<std::string>(entry);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE)
        Debug::LogError("could not save '" + std::string(key) + "' to " + file_.string() + ": " + sqlite3_errmsg(db_) +
                        "; the new value holds until the game closes");
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    if (rc != SQLITE_DONE)
        Debug::LogError("could not delete '" + std::string(key) + "' from " + file_.string() + ": " +
                        sqlite3_errmsg(db_));
}

void PrefsStore::DeleteAll() {
    entries_.clear();
    std::string reason;
    if (!Exec("DELETE FROM prefs", reason))
        Debug::LogError("could not clear " + file_.string() + ": " + reason);
}

}  // namespace engine
