#include "LibMdbDatabase.h"

#include "AccessFile.h"
#include "Messages.h"
#include "TextCodec.h"
#include "TextUtil.h"

// mdbtools.h includes glib inside extern "C", which C++ rejects unless glib came first.
#include <glib.h>
#include <mdbtools.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

namespace clientlist {

namespace {

// libmdb reports its trouble on stderr, which belongs to the program's own messages: hold
// it back while the library works, and put it back on every path.
class QuietStandardError {
  public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

void PrepareLibraryEnvironment() {
    setenv("MDBICONV", "UTF-8", 1);
    // Access 97 files keep text in a code page of their own; read them as the platform would.
    if (!std::getenv("MDB_JET3_CHARSET")) setenv("MDB_JET3_CHARSET", AnsiCodePageName().c_str(), 1);
}

} // namespace

struct MdbDatabase::Handle {
    // libmdb reports its trouble on standard error: while a database is open it goes nowhere
    // (the reading process is made for this alone), redirected once rather than per row.
    QuietStandardError quiet;
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb) mdb_close(mdb);
    }
};

struct MdbQuery::Table {
    MdbTableDef* definition = nullptr;
    std::string name;
    std::vector<std::string> columnNames;   // result columns in order
    std::vector<int> tableColumn;           // result column -> index into buffers
    std::vector<std::vector<char>> buffers; // one per table column
    std::vector<int> lengths;
    unsigned fetched = 0;
    ~Table() {
        if (definition) mdb_free_tabledef(definition);
    }
};

MdbDatabase::MdbDatabase(const std::string& path) : handle_(std::make_unique<Handle>()) {
    CheckAccessHeader(path);
    PrepareLibraryEnvironment();
    handle_->mdb = mdb_open(path.c_str(), MDB_NOFLAGS); // read-only
    if (!handle_->mdb) throw AccessError(Say<Msg::AccessCannotOpen>());
    if (!mdb_read_catalog(handle_->mdb, MDB_TABLE)) throw AccessError(Say<Msg::AccessNoCatalogue>());
}

MdbDatabase::~MdbDatabase() = default;

MdbQuery MdbDatabase::Query(const std::string& sql) {
    const SelectStatement statement = ParseSelect(sql);
    auto table = std::make_unique<MdbQuery::Table>();
    {
        MdbCatalogEntry* entry = nullptr;
        GPtrArray* catalog = handle_->mdb->catalog;
        for (guint i = 0; catalog && i < catalog->len && !entry; ++i) {
            auto* candidate = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
            if (candidate->object_type == MDB_TABLE && strcasecmp(candidate->object_name, statement.table.c_str()) == 0)
                entry = candidate;
        }
        if (!entry) throw AccessError(Say<Msg::AccessTableNotFound>(statement.table));
        table->definition = mdb_read_table(entry);
        if (!table->definition || !mdb_read_columns(table->definition))
            throw AccessError(Say<Msg::AccessTableUnreadable>(statement.table));
        table->name = entry->object_name;

        MdbTableDef* definition = table->definition;
        const size_t bindSize = handle_->mdb->bind_size;
        table->buffers.resize(definition->num_cols);
        table->lengths.resize(definition->num_cols);
        std::vector<std::string> tableColumns;
        for (unsigned i = 0; i < definition->num_cols; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(definition->columns, i));
            tableColumns.emplace_back(column->name);
            table->buffers[i].assign(bindSize + 1, '\0');
            mdb_bind_column(definition, static_cast<int>(i + 1), table->buffers[i].data(), &table->lengths[i]);
        }
        if (statement.columns.empty()) {
            table->columnNames = tableColumns;
            for (size_t i = 0; i < tableColumns.size(); ++i) table->tableColumn.push_back(static_cast<int>(i));
        } else {
            for (const std::string& wanted : statement.columns) {
                size_t i = 0;
                while (i < tableColumns.size() && !SameText(tableColumns[i], wanted)) ++i;
                if (i == tableColumns.size()) throw AccessError(Say<Msg::AccessColumnNotInTable>(wanted, table->name));
                table->columnNames.push_back(wanted);
                table->tableColumn.push_back(static_cast<int>(i));
            }
        }
        mdb_rewind_table(definition);
    }
    MdbQuery query(std::move(table));
    query.Fetch();
    return query;
}

MdbQuery::MdbQuery(std::unique_ptr<Table> table) : table_(std::move(table)) {}
MdbQuery::~MdbQuery() = default;
MdbQuery::MdbQuery(MdbQuery&& other) noexcept : table_(std::move(other.table_)), eof_(other.eof_) {}

void MdbQuery::Fetch() {
    for (int& length : table_->lengths) length = 0;
    if (mdb_fetch_row(table_->definition) != 0) {
        ++table_->fetched;
        eof_ = false;
        return;
    }
    eof_ = true;
    // A table whose pages end early yields fewer rows than it records: damaged, not short.
    if (table_->fetched != table_->definition->num_rows)
        throw AccessError(Say<Msg::AccessTableDamagedRows>(table_->name, std::to_string(table_->fetched),
                                                           std::to_string(table_->definition->num_rows)));
}

void MdbQuery::Next() {
    if (!eof_) Fetch();
}

const std::vector<std::string>& MdbQuery::Columns() const { return table_->columnNames; }

std::vector<std::string> MdbQuery::Row() const {
    std::vector<std::string> row;
    for (size_t i = 0; i < table_->columnNames.size(); ++i) row.push_back(Field(i));
    return row;
}

std::string MdbQuery::Field(size_t index) const {
    if (eof_) throw AccessError("no current row");
    int column = table_->tableColumn[index];
    int length = table_->lengths[static_cast<size_t>(column)];
    const std::vector<char>& buffer = table_->buffers[static_cast<size_t>(column)];
    if (length < 0) length = 0;
    if (static_cast<size_t>(length) >= buffer.size()) length = static_cast<int>(buffer.size() - 1);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

} // namespace clientlist
