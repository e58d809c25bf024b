#include "SqliteDatabase.h"

#include "FileIO.h"
#include "IntegerText.h"
#include "Messages.h"
#include "SqliteSource.h"
#include "TextUtil.h"

#include <sqlite3.h>

namespace clientlist {

namespace {

// A writer holds the file only for moments; a source locked longer than this is reported.
constexpr int kLockWaitMs = 5000;

// The engine's complaint is the error's text as the engine words it (no such table, not a
// database, ...); only a source another program is writing at this moment (the old product's
// service, say) is named as such, since waiting has not helped.
std::string EngineMessage(int code, const std::string& engineSays) {
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Say<Msg::SqliteLocked>(engineSays);
    default: return engineSays;
    }
}

std::string EngineMessage(sqlite3* db) { return EngineMessage(sqlite3_errcode(db), sqlite3_errmsg(db)); }

} // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
    std::string uri;
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (IsWriteAheadLogDatabase(path)) {
        try {
            snapshot_ = std::make_unique<SqliteSnapshot>(path);
        } catch (const FileError& error) {
            throw SqliteError(error.what());
        }
        uri = snapshot_->Uri();
        flags |= SQLITE_OPEN_READWRITE; // only the private copy: SQLite takes its log in
    } else {
        uri = SqliteReadOnlyUri(path);
        flags |= SQLITE_OPEN_READONLY;
    }
    int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = EngineMessage(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(message);
    }
    // Source products write "ff-ff-ff-ff-ff-ff" style literals in double quotes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, kLockWaitMs);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

SqliteQuery SqliteDatabase::Query(const std::string& sql) { return SqliteQuery(*this, sql); }

std::vector<std::string> SqliteDatabase::TableNames() {
    std::vector<std::string> names;
    SqliteQuery query(*this, "SELECT name FROM sqlite_master WHERE type='table'");
    for (; !query.Eof(); query.Next()) names.push_back(query.Text("name"));
    return names;
}

SqliteQuery::SqliteQuery(SqliteDatabase& database, const std::string& sql) : db_(database.handle()) {
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        std::string message = EngineMessage(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqliteError(message);
    }
    if (!stmt_) throw SqliteError("the statement is empty");
    try {
        for (int i = 0, n = sqlite3_column_count(stmt_); i < n; ++i)
            columns_.emplace_back(sqlite3_column_name(stmt_, i));
        Step();
    } catch (...) {
        // No destructor runs for a constructor that throws; an open statement would keep
        // the connection from closing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw;
    }
}

SqliteQuery::SqliteQuery(SqliteQuery&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), eof_(other.eof_), columns_(std::move(other.columns_)),
      asked_(std::move(other.asked_)) {
    other.stmt_ = nullptr;
}

SqliteQuery::~SqliteQuery() { sqlite3_finalize(stmt_); }

void SqliteQuery::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        eof_ = false;
    } else if (rc == SQLITE_DONE) {
        eof_ = true;
    } else {
        eof_ = true;
        throw SqliteError(EngineMessage(db_));
    }
}

void SqliteQuery::Next() {
    if (!eof_) Step();
}

int SqliteQuery::Index(std::string_view column) const {
    // Readers ask for the same few names on every row: remember each name as asked.
    for (const auto& [asked, index] : asked_)
        if (asked == column) return index;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (SameText(columns_[i], column)) {
            asked_.emplace_back(std::string(column), static_cast<int>(i));
            return static_cast<int>(i);
        }
    throw SqliteError(Say<Msg::SqliteFieldNotFound>(column));
}

std::string SqliteQuery::Text(std::string_view column) const { return std::string(TextView(column)); }

std::string_view SqliteQuery::TextView(std::string_view column) const {
    int i = Index(column);
    if (eof_) throw SqliteError("no current row");
    if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return {};
    const unsigned char* text = sqlite3_column_text(stmt_, i);
    int bytes = sqlite3_column_bytes(stmt_, i);
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                : std::string_view();
}

int32_t SqliteQuery::Int32ByDeclaredType(std::string_view column) const {
    int i = Index(column);
    if (eof_) throw SqliteError("no current row");
    const char* declared = sqlite3_column_decltype(stmt_, i);
    // SQLite's own affinity rule: a declared type containing "INT" is an integer column.
    if (declared && UpperCase(declared).find("INT") != std::string::npos) {
        if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return 0;
        return static_cast<int32_t>(static_cast<uint32_t>(sqlite3_column_int64(stmt_, i)));
    }
    std::string text = Text(column);
    std::optional<int32_t> value = ParseInt32(text);
    if (!value) throw SqliteError(Say<Msg::NotAValidInteger>(text));
    return *value;
}

} // namespace clientlist
