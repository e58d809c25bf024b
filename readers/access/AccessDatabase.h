// The small Access access every Access reader shares: open a .mdb file read-only, run one
// "SELECT columns FROM table" (or "SELECT * FROM table"), walk its rows forward, and read
// fields as text by column name ignoring case: text as UTF-8, NULL as "", numbers as decimal.
// It sits on libmdb's table API; nothing the library prints reaches the terminal.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

// Any failure of the database work; the text says what went wrong.
struct AccessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AccessQuery;

class AccessDatabase {
public:
    // Raises AccessError when the file cannot be read or is not an Access database.
    explicit AccessDatabase(const std::string& path);
    ~AccessDatabase();
    AccessDatabase(const AccessDatabase&) = delete;
    AccessDatabase& operator=(const AccessDatabase&) = delete;

    // Runs the statement. Raises AccessError for a statement of another form, a table the
    // file lacks, or a named column the table lacks.
    AccessQuery Query(const std::string& sql);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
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
    // The field of the current row; AccessError for a column the result does not have.
    std::string Text(std::string_view name) const;

private:
    friend class AccessDatabase;
    struct Table;
    explicit AccessQuery(std::unique_ptr<Table> table);
    int Index(std::string_view name) const;
    void Fetch();

    std::unique_ptr<Table> table_;
    bool eof_ = true;
};

} // namespace clientlist
