// Access files read with libmdb's table API, inside the calling process: open a .mdb file
// read-only, run one "SELECT columns FROM table" (or "SELECT * FROM table"), walk its rows
// forward, and read fields as text: text as UTF-8, NULL as "", numbers as decimal. Nothing the library prints reaches
// the terminal: while a database is open, standard error goes nowhere. Readers use AccessDatabase, which runs this in a
// process of its own.
#pragma once

#include "AccessDatabase.h" // AccessError

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

class MdbQuery;

class MdbDatabase {
  public:
    // Raises AccessError when the file cannot be read or is not an Access database.
    explicit MdbDatabase(const std::string& path);
    ~MdbDatabase();
    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    // Runs the statement. Raises AccessError for a statement of another form, a table the
    // file lacks, or a named column the table lacks.
    MdbQuery Query(const std::string& sql);

  private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

class MdbQuery {
  public:
    ~MdbQuery();
    MdbQuery(MdbQuery&&) noexcept;
    MdbQuery& operator=(MdbQuery&&) = delete;

    bool Eof() const { return eof_; }
    // Moves to the next row. Raises AccessError when the table turns out damaged.
    void Next();

    // The result's column names, and the fields of the current row in that order.
    const std::vector<std::string>& Columns() const;
    std::vector<std::string> Row() const;

  private:
    friend class MdbDatabase;
    struct Table;
    explicit MdbQuery(std::unique_ptr<Table> table);
    std::string Field(size_t index) const;
    void Fetch();

    std::unique_ptr<Table> table_;
    bool eof_ = true;
};

} // namespace clientlist
