// The small Access access every Access reader shares: open a .mdb file read-only, run one
// "SELECT columns FROM table" (or "SELECT * FROM table"), walk its rows forward, and read
// fields as text by column name ignoring case: text as UTF-8, NULL as "", numbers as decimal.
//
// The file is read by a process of its own (AccessProcess.h: the engines trust the file they
// read, and a damaged or crafted one could bring them down): should that process die or hang,
// the program gets an AccessError, the rows read until then stay read, and nothing else is
// affected.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "AccessProcess.h"

namespace clientlist {

// Any failure of the database work; the text says what went wrong.
struct AccessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AccessQuery;

class AccessDatabase {
  public:
    using ReadingProcess = AccessReadingProcess;

    // Raises AccessError when the file cannot be read or is not an Access database. The
    // reading process must answer within silenceLimit each time it is asked for something.
    explicit AccessDatabase(const std::string& path, const ReadingProcess& process = DefaultAccessReadingProcess(),
                            std::chrono::milliseconds silenceLimit = std::chrono::seconds(60));
    ~AccessDatabase();
    AccessDatabase(const AccessDatabase&) = delete;
    AccessDatabase& operator=(const AccessDatabase&) = delete;

    // Runs the statement. Raises AccessError for a statement of another form, a table the
    // file lacks, or a named column the table lacks. One statement at a time: a new one
    // ends the rows of the one before.
    AccessQuery Query(const std::string& sql);

    struct Connection;

  private:
    std::unique_ptr<Connection> connection_;
};

class AccessQuery {
  public:
    ~AccessQuery();
    AccessQuery(AccessQuery&&) noexcept;
    AccessQuery& operator=(AccessQuery&&) = delete;

    bool Eof() const { return eof_; }
    // Moves to the next row. Raises AccessError when the table turns out damaged.
    void Next();

    bool HasColumn(std::string_view name) const;
    // The result's column names, in order.
    const std::vector<std::string>& Columns() const { return columns_; }
    // The field of the current row; AccessError for a column the result does not have.
    std::string Text(std::string_view name) const;

  private:
    friend class AccessDatabase;
    AccessQuery(AccessDatabase::Connection& connection, uint64_t statement, std::vector<std::string> columns);
    int Index(std::string_view name) const;

    AccessDatabase::Connection* connection_;
    uint64_t statement_; // which of the connection's statements this is
    std::vector<std::string> columns_;
    std::vector<std::string> row_;
    bool eof_ = true;
};

} // namespace clientlist
