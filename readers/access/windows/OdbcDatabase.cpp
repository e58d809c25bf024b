/*
 * Opens an Access file through the Windows ODBC driver and answers one parsed SELECT as rows of
 * text. OdbcDatabase checks the file's header, sets up an ODBC 3 environment and connection, picks
 * an Access driver and connects read-only with no prompt. Query finds the table by a
 * case-insensitive catalog search, runs SELECT * on it, maps the requested columns to their
 * positions and fetches the first row. OdbcQuery owns the statement handle: each Fetch reads every
 * column of the current row into row_, and Row hands back only the picked ones, in the order asked
 * for.
 */
#include "OdbcDatabase.h"

#include "AccessDatabase.h" // AccessError
#include "AccessFile.h"
#include "Messages.h"
#include "TextUtil.h"
#include "WideText.h"

// windows.h first: the ODBC headers build on it.
#include <windows.h>

#include <sql.h>
#include <sqlext.h>

namespace clientlist {

using windows::Narrow;
using windows::Wide;

namespace {

// What the driver says about the last call on a handle.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle,
                        const std::string& fallback = Say<Msg::DriverGaveNoReason>()) {
    SQLWCHAR state[6] = {};
    SQLWCHAR text[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Only the first diagnostic record is read; a failed call or an empty message gives the
    // fallback instead.
    const SQLRETURN rc = SQLGetDiagRecW(type, handle, 1, state, &native, text, 1024, &length);
    if (!SQL_SUCCEEDED(rc) || text[0] == 0) return fallback;
    return Narrow(reinterpret_cast<const wchar_t*>(text));
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// The Access driver to use: the newer one (it reads .accdb too) before the classic one.
std::wstring FindAccessDriver(SQLHENV environment) {
    std::wstring classic, newer;
    SQLWCHAR name[256], attributes[1024];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    // Walks the whole driver list; when several names match the same prefix, the last one listed
    // wins.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
        const SQLRETURN rc =
            SQLDriversW(environment, direction, name, 256, &nameLength, attributes, 1024, &attributesLength);
        if (!SQL_SUCCEEDED(rc)) break;
        const std::wstring driver(reinterpret_cast<const wchar_t*>(name));
        // The two prefixes differ right after "*.mdb" (a comma against a parenthesis), so neither
        // can match the other's driver.
        if (StartsWith(driver, L"Microsoft Access Driver (*.mdb, *.accdb)")) newer = driver;
        else if (StartsWith(driver, L"Microsoft Access Driver (*.mdb)")) classic = driver;
    }
    return newer.empty() ? classic : newer;
}

// Under Wine the Access driver is the host's own, which takes host paths; Windows itself
// has no such function and the path stays as it is.
std::wstring PathForDriver(const std::wstring& path) {
    using HostPathFunction = char* (*)(const wchar_t*);
    // On Windows the export is absent, GetProcAddress yields null, and the path is used unchanged.
    const auto hostPath = reinterpret_cast<HostPathFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!hostPath) return path;
    char* converted = hostPath(path.c_str());
    if (!converted) return path;
    std::wstring result = Wide(converted);
    // The host path is copied into a wide string before its buffer is released on the process
    // heap.
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

// Square brackets let a table name with spaces or reserved words stand in the SQL text.
std::wstring BracketedName(const std::string& name) { return L"[" + Wide(name) + L"]"; }

} // namespace

std::wstring OdbcAttributeValue(const std::wstring& value) {
    const bool plain = value.find_first_of(L";{}=") == std::wstring::npos && !value.empty() && value.front() != L' ' &&
                       value.back() != L' ';
    if (plain) return value;
    std::wstring quoted = L"{";
    for (wchar_t c : value) {
        quoted += c;
        if (c == L'}') quoted += L'}';
    }
    return quoted + L"}";
}

// Torn down in reverse order of setup: disconnect before the connection handle is freed, and that
// before the environment. connected is set only after a successful connect.
struct OdbcDatabase::Handles {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    bool connected = false;
    ~Handles() {
        if (connected) SQLDisconnect(connection);
        if (connection) SQLFreeHandle(SQL_HANDLE_DBC, connection);
        if (environment) SQLFreeHandle(SQL_HANDLE_ENV, environment);
    }
};

struct OdbcQuery::Statement {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    std::string table;
    ~Statement() {
        if (handle) SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

OdbcDatabase::OdbcDatabase(const std::string& path) : handles_(std::make_unique<Handles>()) {
    CheckAccessHeader(path);
    Handles& h = *handles_;
    // The ODBC version has to be set on the environment before a connection handle can be
    // allocated from it.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.environment)) ||
        !SQL_SUCCEEDED(
            SQLSetEnvAttr(h.environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h.environment, &h.connection)))
        throw AccessError(Say<Msg::OdbcUnavailable>());
    const std::wstring driver = FindAccessDriver(h.environment);
    if (driver.empty()) throw AccessError(Say<Msg::NoAccessDriver>());

    // Read-only, and never a dialog asking for anything.
    std::wstring connect =
        L"DRIVER={" + driver + L"};DBQ=" + OdbcAttributeValue(PathForDriver(Wide(path))) + L";ReadOnly=1;";
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    // A null window handle together with SQL_DRIVER_NOPROMPT makes a missing detail a failure
    // rather than a dialog; the completed connection string written to out is not used.
    const SQLRETURN rc = SQLDriverConnectW(h.connection, nullptr, reinterpret_cast<SQLWCHAR*>(connect.data()), SQL_NTS,
                                           out, 1024, &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
        throw AccessError(Say<Msg::AccessCannotOpenBecause>(Diagnostics(SQL_HANDLE_DBC, h.connection)));
    h.connected = true;
}

OdbcDatabase::~OdbcDatabase() = default;

OdbcQuery OdbcDatabase::Query(const std::string& sql) {
    const SelectStatement statement = ParseSelect(sql);
    auto running = std::make_unique<OdbcQuery::Statement>();
    SQLHSTMT& stmt = running->handle;
    // One statement handle serves twice: first for the catalog listing, then for the SELECT.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, handles_->connection, &stmt)))
        throw AccessError(Say<Msg::AccessCannotRead>(Diagnostics(SQL_HANDLE_DBC, handles_->connection)));

    // The table as the file names it: its name is compared ignoring letter case, like the
    // columns', and only user tables are ever read (the driver may not read system tables).
    std::string table;
    {
        // With every argument null, SQLTablesW lists all objects; column 3 is the name and column
        // 4 the type. Buffer sizes for SQLGetData are given in bytes.
        if (!SQL_SUCCEEDED(SQLTablesW(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)))
            throw AccessError(Say<Msg::AccessNoCatalogueBecause>(Diagnostics(SQL_HANDLE_STMT, stmt)));
        SQLWCHAR name[512], type[128];
        SQLLEN nameLength = 0, typeLength = 0;
        while (SQL_SUCCEEDED(SQLFetch(stmt))) {
            if (!SQL_SUCCEEDED(SQLGetData(stmt, 3, SQL_C_WCHAR, name, sizeof name, &nameLength)) ||
                !SQL_SUCCEEDED(SQLGetData(stmt, 4, SQL_C_WCHAR, type, sizeof type, &typeLength)))
                continue;
            if (nameLength == SQL_NULL_DATA || typeLength == SQL_NULL_DATA) continue;
            const std::string candidate = Narrow(reinterpret_cast<const wchar_t*>(name));
            // Only objects of type "TABLE" qualify, so system tables and views are passed over;
            // the first case-insensitive match is taken with the file's own spelling.
            if (Narrow(reinterpret_cast<const wchar_t*>(type)) == "TABLE" && SameText(candidate, statement.table)) {
                table = candidate;
                break;
            }
        }
        // The catalog cursor has to be closed before the same handle can execute the SELECT.
        SQLCloseCursor(stmt);
        if (table.empty()) throw AccessError(Say<Msg::AccessTableNotFound>(statement.table));
    }
    running->table = table;

    // The whole table is always selected; narrowing to the requested columns happens locally
    // through picked_.
    const std::wstring select = L"SELECT * FROM " + BracketedName(table);
    if (!SQL_SUCCEEDED(
            SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(select.c_str())), SQL_NTS)))
        throw AccessError(Say<Msg::AccessTableUnreadableBecause>(table, Diagnostics(SQL_HANDLE_STMT, stmt)));
    SQLSMALLINT count = 0;
    // If the call fails, count stays 0 and the result has no columns.
    SQLNumResultCols(stmt, &count);
    std::vector<std::string> tableColumns;
    for (SQLUSMALLINT i = 1; i <= count; ++i) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, dataType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(stmt, i, name, 512, &nameLength, &dataType, &size, &digits, &nullable);
        tableColumns.push_back(Narrow(reinterpret_cast<const wchar_t*>(name)));
    }
    std::vector<std::string> columns;
    std::vector<size_t> picked;
    // No column list means every column, in table order.
    if (statement.columns.empty()) {
        columns = tableColumns;
        for (size_t i = 0; i < tableColumns.size(); ++i) picked.push_back(i);
    } else {
        // Each wanted name is matched case-insensitively against the table and keeps the spelling
        // it was asked with. A name asked for twice maps to the same index twice, so SELECT id, ID
        // gives two copies of one field.
        for (const std::string& wanted : statement.columns) {
            size_t i = 0;
            while (i < tableColumns.size() && !SameText(tableColumns[i], wanted)) ++i;
            if (i == tableColumns.size()) throw AccessError(Say<Msg::AccessColumnNotInTable>(wanted, table));
            columns.push_back(wanted);
            picked.push_back(i);
        }
    }
    OdbcQuery query(std::move(running), std::move(columns), std::move(picked));
    // row_ covers every table column, because Fetch reads all of them and not just the picked
    // ones.
    query.row_.resize(tableColumns.size());
    // Fetching here means the first row, or the end, is already known when the query is returned.
    query.Fetch();
    return query;
}

OdbcQuery::OdbcQuery(std::unique_ptr<Statement> statement, std::vector<std::string> columns, std::vector<size_t> picked)
    : statement_(std::move(statement)), columns_(std::move(columns)), picked_(std::move(picked)) {}
OdbcQuery::~OdbcQuery() = default;
OdbcQuery::OdbcQuery(OdbcQuery&& other) noexcept
    : statement_(std::move(other.statement_)), columns_(std::move(other.columns_)), picked_(std::move(other.picked_)),
      row_(std::move(other.row_)), eof_(other.eof_) {}

// Sets eof_ to true when the driver has no more rows; any other failure of the row counts as
// damage to the table.
void OdbcQuery::Fetch() {
    const SQLHSTMT stmt = statement_->handle;
    const SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA) {
        eof_ = true;
        return;
    }
    if (!SQL_SUCCEEDED(rc))
        throw AccessError(Say<Msg::AccessTableDamaged>(
            statement_->table, Diagnostics(SQL_HANDLE_STMT, stmt, Say<Msg::AccessRowUnreadable>())));
    // Every column in order (drivers need not read them in any other), each possibly in pieces.
    for (size_t i = 0; i < row_.size(); ++i) {
        std::wstring value;
        // Each piece holds at most 2047 characters plus the terminating null written by the
        // driver.
        SQLWCHAR piece[2048];
        for (;;) {
            SQLLEN length = 0;
            const SQLRETURN got =
                SQLGetData(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_C_WCHAR, piece, sizeof piece, &length);
            // A NULL field ends as an empty string; SQL_NO_DATA means every piece of the field has
            // already been read.
            if (got == SQL_NO_DATA || length == SQL_NULL_DATA) break;
            if (!SQL_SUCCEEDED(got))
                throw AccessError(Say<Msg::AccessTableDamaged>(
                    statement_->table, Diagnostics(SQL_HANDLE_STMT, stmt, Say<Msg::AccessFieldUnreadable>())));
            // Appends the piece up to its null terminator.
            value += reinterpret_cast<const wchar_t*>(piece);
            if (got == SQL_SUCCESS) break; // SQL_SUCCESS_WITH_INFO: more of it follows
        }
        // The field is converted with Narrow once all of its pieces have been joined.
        row_[i] = Narrow(value);
    }
    eof_ = false;
}

// Once eof_ is set, Next does nothing, so calling it again after the end is harmless.
void OdbcQuery::Next() {
    if (!eof_) Fetch();
}

std::vector<std::string> OdbcQuery::Row() const {
    std::vector<std::string> row;
    // Fields come back in the order of the request, repeated where a column was asked for twice.
    for (size_t i : picked_) row.push_back(row_[i]);
    return row;
}

} // namespace clientlist
