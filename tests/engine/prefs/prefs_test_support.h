#pragma once
// Shared by the saved-progress tests: a fresh data directory per test with the log capture
// cleared, and direct SQLite access to the store file for what the store itself must not decide
// (its integrity, another process holding a lock).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/temp_data_dir.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine::testing {

inline bool Logged(const std::string& text) {
    for (const LogLine& line : Logger::Captured())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

inline int ErrorLines() {
    int errors = 0;
    for (const LogLine& line : Logger::Captured()) errors += line.level == LogLevel::Error;
    return errors;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SQLite's full check of FILE as another program would run it (recovering a log a killed writer
// left behind, as any connection does): "ok" for a sound store.
inline std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string message = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return message;
    }
    std::string verdict;
    char* message = nullptr;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &verdict, &message);
    if (message) verdict += std::string("error: ") + message;
    sqlite3_free(message);
    sqlite3_close(db);
    return verdict;
}

// A second connection to the store, standing in for another game process.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) ADD_FAILURE() << sql << ": " << message;
        sqlite3_free(message);
    }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() : dir(dirError) {
        EXPECT_TRUE(dirError.empty()) << dirError;
        Logger::ClearCapture();
    }
    std::filesystem::path file() const { return dir.path() / kPrefsFileName; }
    std::unique_ptr<PrefsStore> Open(const PrefsOptions& options = {}) {
        std::string why;
        auto store = PrefsStore::Open(file(), &why, options);
        EXPECT_TRUE(store) << why;
        return store;
    }
    // How many stores were moved aside beside this one (their companions not counted).
    std::size_t CountMovedAside() const {
        std::size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            n += name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm");
        }
        return n;
    }

    std::string dirError;
    engine::TempDataDir dir;
};

}  // namespace engine::testing
