// The small SQLite access every SQLite reader shares: open a source read-only where it
// lies, run one SELECT, walk its rows, read columns by name as text (or as integers).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace clientlist {

// An error of the engine; its text is the engine's own message after a few words of ours.
struct SqliteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqliteQuery;
class SqliteSnapshot;

class SqliteDatabase {
  public:
    // Opens the file read-only (it is never written, not even its time stamps, and nothing is
    // left beside it; see SqliteSource.h). Raises SqliteError when it cannot be opened or is
    // not a database. While another program holds the file locked, reading it waits a few
    // seconds, then fails saying so (Msg::SqliteLocked).
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Prepares and starts the statement.
    SqliteQuery Query(const std::string& sql);

    // Names of the database's tables, in the order the schema lists them.
    std::vector<std::string> TableNames();

    sqlite3* handle() const { return db_; }

  private:
    std::unique_ptr<SqliteSnapshot> snapshot_; // a write-ahead-log source is read from this copy
    sqlite3* db_ = nullptr;
};

class SqliteQuery {
  public:
    SqliteQuery(SqliteDatabase& database, const std::string& sql);
    ~SqliteQuery();
    SqliteQuery(SqliteQuery&& other) noexcept;
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;
    SqliteQuery& operator=(SqliteQuery&&) = delete;

    bool Eof() const { return eof_; }
    void Next();

    // NULL as "", an integer as its decimal text, text as it is. A column the result does
    // not have raises SqliteError.
    std::string Text(std::string_view column) const;
    // The same as a view, valid until the next Next: a row copied straight into strings that
    // are reused needs no allocation of its own.
    std::string_view TextView(std::string_view column) const;

    // A column declared with an integer type gives the low 32 bits of its value (NULL 0); any
    // other column is converted from its text, and a text that is no integer raises SqliteError.
    int32_t Int32ByDeclaredType(std::string_view column) const;

  private:
    int Index(std::string_view column) const;
    void Step();

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool eof_ = true;
    std::vector<std::string> columns_;                       // result column names in order
    mutable std::vector<std::pair<std::string, int>> asked_; // names asked for, as written, and their column
};

} // namespace clientlist
