#include "platform/analytics/sqlite_handle.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace platform::firebase::detail {

std::string SqliteMessage(sqlite3* db, int rc) {
    // sqlite3_errmsg describes the connection's latest call, which is only the failure at hand
    // when that call set this very code.
    if (db != nullptr && sqlite3_extended_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

SqliteStatement Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (*rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return SqliteStatement(raw);
}

bool LooksLikeADatabase(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return true;
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::ifstream in(file, std::ios::binary);
    std::string header(kMagic.size(), '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Every database file is at least its 100-byte header long.
    return size >= 100 && in.gcount() == static_cast<std::streamsize>(kMagic.size()) && header == kMagic;
}

}  // namespace platform::firebase::detail
