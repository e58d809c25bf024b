// Access files read through the Access driver of Windows over ODBC (wide functions only),
// with the same shape as MdbDatabase: open read-only, run one "SELECT columns FROM table" (or
// "SELECT * FROM table"), walk its rows forward, fields as text (UTF-8, NULL as "", numbers
// as decimal). Used inside clientlist-access.exe, never in the program itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace clientlist {

class OdbcQuery;

class OdbcDatabase {
  public:
    // Raises AccessError when the file is not an Access database, when no Access driver is
    // installed, or when the driver cannot open it.
    explicit OdbcDatabase(const std::string& path);
    ~OdbcDatabase();
    OdbcDatabase(const OdbcDatabase&) = delete;
    OdbcDatabase& operator=(const OdbcDatabase&) = delete;

    // Raises AccessError for a statement of another form, a table the file lacks, or a named
    // column the table lacks (names compared ignoring letter case).
    OdbcQuery Query(const std::string& sql);

    struct Handles;

  private:
    std::unique_ptr<Handles> handles_;
};

class OdbcQuery {
  public:
    ~OdbcQuery();
    OdbcQuery(OdbcQuery&&) noexcept;
    OdbcQuery& operator=(OdbcQuery&&) = delete;

    bool Eof() const { return eof_; }
    void Next(); // AccessError when the driver fails part-way

    const std::vector<std::string>& Columns() const { return columns_; }
    std::vector<std::string> Row() const;

  private:
    friend class OdbcDatabase;
    struct Statement;
    OdbcQuery(std::unique_ptr<Statement> statement, std::vector<std::string> columns, std::vector<size_t> picked);
    void Fetch();

    std::unique_ptr<Statement> statement_;
    std::vector<std::string> columns_; // as the statement names them
    std::vector<size_t> picked_;       // their places among the table's columns
    std::vector<std::string> row_;     // every column of the current row
    bool eof_ = true;
};

// A value of an ODBC connection string as the grammar quotes it: in braces, with "}" doubled,
// when it holds ";", "{", "}" or "=" or starts or ends with a blank (a path "C:\a;b\x.mdb"
// would otherwise end at "C:\a" and add an attribute "b\x.mdb"); otherwise as it is, since
// not every driver takes braces off a value that needs none.
std::wstring OdbcAttributeValue(const std::wstring& value);

} // namespace clientlist
