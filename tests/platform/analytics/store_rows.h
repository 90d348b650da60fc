#pragma once
// Reads the analytics store's rows straight from SQLite, the way a person looking into the file
// would, so tests check what is really on disk rather than what the store says it wrote.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace analytics_test {

struct StoredEvent {
    std::int64_t session = 0;
    std::string time;
    std::string name;
    std::string params;

    friend bool operator==(const StoredEvent&, const StoredEvent&) = default;
    friend std::ostream& operator<<(std::ostream& out, const StoredEvent& e) {
        return out << "{" << e.session << ", " << e.time << ", " << e.name << ", " << e.params << "}";
    }
};

inline std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Every event in the order written; empty (with a failed expectation upstream) on any error.
inline std::vector<StoredEvent> StoredEvents(const std::filesystem::path& file) {
    std::vector<StoredEvent> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT session, time, name, params FROM events ORDER BY id", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                rows.push_back(StoredEvent{sqlite3_column_int64(statement, 0), Text(statement, 1), Text(statement, 2),
                                           Text(statement, 3)});
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

}  // namespace analytics_test
