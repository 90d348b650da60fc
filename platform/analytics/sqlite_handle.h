#pragma once
// Owning handles for SQLite connections and statements, private to the analytics code: a
// connection or statement is released exactly once, on every path out of a function.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace platform::firebase::detail {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// The connection's own message when it has one for RC, else SQLite's text for the code.
std::string SqliteMessage(sqlite3* db, int rc);

// Null (and RC set) when SQL does not compile.
SqliteStatement Prepare(sqlite3* db, const char* sql, int* rc);

// SQLite, handed a file that is not a database, still treats the companion files beside it as
// its own and deletes a write-ahead log it cannot read when it closes. Checking the header
// first keeps such a file, and everything beside it, exactly as found. True for an absent or
// empty file, which SQLite makes a fresh database of.
bool LooksLikeADatabase(const std::filesystem::path& file);

}  // namespace platform::firebase::detail
