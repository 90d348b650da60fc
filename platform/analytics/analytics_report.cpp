/*
 * Builds a plain-text report from the analytics event store. PrintAnalyticsReport first settles
 * the cases that need no database connection, namely a bad count and a missing, empty or
 * non-database file. It then opens the store read-only, gathers all figures into one Report, and
 * only after that writes the tables, so a failed read never leaves half a report on the output
 * stream. Failure text travels back through a reason string and ends as one line on the error
 * stream with result 1.
 */
#include "platform/analytics/analytics_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/analytics/analytics_store.h"
#include "platform/analytics/sqlite_handle.h"

namespace platform::firebase {
namespace {

using detail::SqliteDb;
using detail::SqliteStatement;

struct EventRow {
    std::int64_t session = 0;
    std::string time;
    std::string name;
    std::string params;
};

struct CountRow {
    std::int64_t count = 0;
    std::string name;
};

// The total covers the whole store, while the list of last events holds at most the requested
// number; Print compares the two to choose its heading.
struct Report {
    std::int64_t total = 0;
    std::int64_t sessions = 0;
    std::vector<EventRow> last;
    std::vector<CountRow> counts;
};

// SQLite URIs take the path percent-encoded; anything but the plain characters is escaped so a
// data directory with '?', '#' or '%' in its name still names the right file.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // The byte must be unsigned: a negative char would print as eight hex digits and not fit the
    // buffer, which holds a percent sign, two digits and the terminator. For example "/a#b"
    // becomes "file:/a%23b".
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// A live (or crashed) writer leaves the write-ahead log beside the store, and reading it is the
// only way to see its latest events; the shared-memory companion exists then too, so a plain
// read-only open creates nothing. A cleanly closed store has no log, and a plain open would
// create both companions; "immutable" reads the file as it stands and creates nothing.
SqliteDb OpenReadOnly(const std::filesystem::path& file, std::string* reason) {
    std::filesystem::path wal = file;
    wal += "-wal";
    std::error_code ec;
    const bool live = std::filesystem::exists(wal, ec);
    const std::string name = live ? file.string() : FileUri(file) + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite usually hands back a connection even when opening fails, so it gets its owner before
    // the result is checked: the message can still be read from it, and it is closed on either
    // return.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        *reason = detail::SqliteMessage(raw, rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kAnalyticsBusyTimeoutMs);
    return db;
}

// Copies the text at once, because SQLite's pointer dies with the next step or finalize. The
// length comes from SQLite rather than from a terminator, so embedded zero bytes survive; SQL NULL
// gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Every early return leaves the transaction open, to be ended when the caller closes the
// connection, so a connection whose read failed must not be used for another one.
std::optional<Report> Read(sqlite3* db, int lastN, std::string* reason) {
    int rc = SQLITE_OK;
    auto failed = [&](int code) {
        *reason = detail::SqliteMessage(db, code);
        return std::nullopt;
    };
    // One read transaction: the last events and the counts describe the same moment even while
    // a game is appending.
    rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    Report report;
    {
        // BEGIN alone takes no snapshot; this first SELECT does, and the two queries below share
        // it. Sessions are counted from the events, so a session that logged nothing is not
        // included.
        SqliteStatement totals = detail::Prepare(db, "SELECT COUNT(*), COUNT(DISTINCT session) FROM events", &rc);
        if (!totals) return failed(rc);
        rc = sqlite3_step(totals.get());
        // An aggregate without GROUP BY yields one row even for an empty table, so any other
        // result is an error.
        if (rc != SQLITE_ROW) return failed(rc);
        report.total = sqlite3_column_int64(totals.get(), 0);
        report.sessions = sqlite3_column_int64(totals.get(), 1);
    }
    {
        // The inner query picks the newest rows and the outer one turns them round: with ids 1 to
        // 5 and a limit of 2, it picks 5 and 4 and returns 4, 5.
        SqliteStatement last = detail::Prepare(
            db,
            "SELECT session, time, name, params FROM"
            " (SELECT id, session, time, name, params FROM events ORDER BY id DESC LIMIT ?1)"
            " ORDER BY id ASC",
            &rc);
        if (!last) return failed(rc);
        sqlite3_bind_int(last.get(), 1, lastN);
        while ((rc = sqlite3_step(last.get())) == SQLITE_ROW) {
            report.last.push_back(EventRow{sqlite3_column_int64(last.get(), 0), ColumnText(last.get(), 1),
                                           ColumnText(last.get(), 2), ColumnText(last.get(), 3)});
        }
        // The loop also ends on an error, and without this check a partly read list would pass for
        // a complete one.
        if (rc != SQLITE_DONE) return failed(rc);
    }
    {
        SqliteStatement counts = detail::Prepare(
            db, "SELECT name, COUNT(*) AS n FROM events GROUP BY name ORDER BY n DESC, name ASC", &rc);
        if (!counts) return failed(rc);
        while ((rc = sqlite3_step(counts.get())) == SQLITE_ROW) {
            report.counts.push_back(CountRow{sqlite3_column_int64(counts.get(), 1), ColumnText(counts.get(), 0)});
        }
        if (rc != SQLITE_DONE) return failed(rc);
    }
    // The result can be ignored, since the transaction only read and everything is already copied
    // into the report.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return report;
}

// Event names are whatever the game sent; a control character would break the table's lines.
std::string Printable(const std::string& text) {
    std::string shown;
    // Unsigned again, so that UTF-8 bytes from 0x80 up pass through instead of comparing as below
    // 0x20. An escape byte comes out as the four characters \x1b.
    for (unsigned char c : text) {
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// Columns line up by characters, not bytes: UTF-8 continuation bytes take no column.
std::size_t Width(const std::string& text) {
    // For example "é" is the bytes C3 A9; A9 masked with C0 gives 80 and is skipped, so the width
    // is 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(const std::string& text, std::size_t width) {
    const std::size_t used = Width(text);
    // Text that is already too wide is returned whole, which also keeps the unsigned subtraction
    // from wrapping.
    return used >= width ? text : text + std::string(width - used, ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
    const std::size_t used = Width(text);
    return used >= width ? text : std::string(width - used, ' ') + text;
}

void Print(const Report& report, const std::filesystem::path& file, std::ostream& out) {
    out << "Analytics store " << file.string() << ": " << report.total << (report.total == 1 ? " event" : " events")
        << " in " << report.sessions << (report.sessions == 1 ? " session" : " sessions") << "\n\n";

    if (static_cast<std::int64_t>(report.last.size()) == report.total) {
        out << "All " << report.total << (report.total == 1 ? " event" : " events") << ", oldest first:\n";
    } else {
        out << "Last " << report.last.size() << " of " << report.total << " events, oldest first:\n";
    }
    const std::string kSession = "session", kTime = "time", kEvent = "event";
    std::size_t sessionWidth = kSession.size(), timeWidth = kTime.size(), nameWidth = kEvent.size();
    std::vector<std::string> names;
    for (const EventRow& row : report.last) {
        // Names are measured in their escaped form, as a newline takes two columns once shown.
        // They are kept so that index i here matches row i in the printing loop.
        names.push_back(Printable(row.name));
        sessionWidth = std::max(sessionWidth, std::to_string(row.session).size());
        timeWidth = std::max(timeWidth, Width(row.time));
        nameWidth = std::max(nameWidth, Width(names.back()));
    }
    out << PadLeft(kSession, sessionWidth) << "  " << PadRight(kTime, timeWidth) << "  " << PadRight(kEvent, nameWidth)
        << "  parameters\n";
    for (std::size_t i = 0; i < report.last.size(); ++i) {
        const EventRow& row = report.last[i];
        // "{}" is what an event without parameters is stored as; it is shown as nothing, and the
        // name then goes unpadded so the line has no trailing spaces.
        const std::string params = row.params == "{}" ? "" : Printable(row.params);
        std::string line = PadLeft(std::to_string(row.session), sessionWidth) + "  " +
                           PadRight(Printable(row.time), timeWidth) + "  ";
        line += params.empty() ? names[i] : PadRight(names[i], nameWidth) + "  " + params;
        out << line << '\n';
    }

    out << "\nEvents by name:\n";
    const std::string kCount = "count";
    std::size_t countWidth = kCount.size();
    for (const CountRow& row : report.counts) {
        countWidth = std::max(countWidth, std::to_string(row.count).size());
    }
    out << PadLeft(kCount, countWidth) << "  " << kEvent << '\n';
    for (const CountRow& row : report.counts) {
        out << PadLeft(std::to_string(row.count), countWidth) << "  " << Printable(row.name) << '\n';
    }
}

}  // namespace

int PrintAnalyticsReport(const std::filesystem::path& dataDir, int lastN, std::ostream& out, std::ostream& err) {
    // SQLite reads a negative LIMIT as no limit, so -1 would otherwise list the whole store.
    if (lastN < 1) {
        err << "analytics report: the number of events to show must be at least 1, not " << lastN << '\n';
        return 1;
    }
    const std::filesystem::path file = dataDir / kAnalyticsStoreFileName;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before the error code, which may also be set for a missing file; the other order
    // could report a first run as a failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        out << "no analytics recorded yet in " << dataDir.string() << '\n';
        return 0;
    }
    if (ec) {
        err << "cannot read the analytics store " << file.string() << ": " << ec.message() << '\n';
        return 1;
    }
    if (!std::filesystem::is_regular_file(status)) {
        err << "cannot read the analytics store " << file.string() << ": it is not a file\n";
        return 1;
    }

    // A game that died while creating the store leaves an empty file: nothing recorded yet.
    if (std::filesystem::file_size(file, ec) == 0 && !ec) {
        out << "no analytics recorded yet in " << dataDir.string() << '\n';
        return 0;
    }
    if (!detail::LooksLikeADatabase(file)) {
        err << "cannot read the analytics store " << file.string() << ": file is not a database\n";
        return 1;
    }
    std::string reason;
    SqliteDb db = OpenReadOnly(file, &reason);
    std::optional<Report> report;
    // If opening failed, the report stays empty and the reason is already set, so the check below
    // handles both failures.
    if (db) report = Read(db.get(), lastN, &reason);
    if (!report) {
        err << "cannot read the analytics store " << file.string() << ": " << reason << '\n';
        return 1;
    }
    // Opening a store for writing records a session before any event, so valid tables with no
    // events are normal. Past this point there is at least one event to print.
    if (report->total == 0) {
        out << "no analytics recorded yet in " << dataDir.string() << '\n';
        return 0;
    }
    Print(*report, file, out);
    return 0;
}

}  // namespace platform::firebase
