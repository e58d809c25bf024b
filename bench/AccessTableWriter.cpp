/*
 * Builds a copy of a JET4 Access file in which one all-text table holds only the rows added here.
 * The constructor uses mdbtools to learn the table's column layout, page size and format offsets,
 * then keeps the template's raw bytes in memory. AddRow encodes each row and packs it into the
 * page being filled, and FinishPage seals that page and starts the next. SaveAs appends the data
 * pages and their bitmap pages after the template, points the table's usage map at those bitmaps,
 * sets the row count and writes the result. The calls must come in that order: the constructor,
 * any number of AddRow calls, then SaveAs.
 */
#include "AccessTableWriter.h"

// mdbtools.h includes glib inside extern "C", which C++ rejects unless glib came first.
#include <glib.h>
#include <mdbtools.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace clientlist::bench {

namespace {

// The row offsets start right after the 2-byte row count at offset 12, so the constructor refuses
// any format whose row count sits elsewhere.
constexpr size_t kPageHeader = 14; // up to and including the row count (JET4)
constexpr unsigned char kDataPage = 0x01, kBitmapPage = 0x05, kReferenceMap = 0x01;

// Little-endian, and only the low 16 bits of value survive: 0x1234 becomes the bytes 34 12.
void Put16(std::string& bytes, size_t at, size_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads little-endian by shifting in bytes from the highest address down, so the bytes 78 56 34 12
// give 0x12345678.
uint32_t Get32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

size_t Get16(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// A text value as the file keeps it.
std::string TextValue(const std::string& utf8) {
    // An all-ASCII text keeps its bytes behind the FF FE marker, so "PC0001" takes 8 bytes.
    bool narrow = true;
    for (unsigned char c : utf8) narrow = narrow && c < 0x80;
    if (narrow) return "\xFF\xFE" + utf8;
    std::string units;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte alone, and the continuation bytes are not
        // checked.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A 4-byte sequence is refused because each character here becomes exactly one 16-bit
        // unit.
        if (length == 4) throw std::runtime_error("a character beyond U+FFFF in " + utf8);
        uint32_t character = length == 1 ? c : c & (length == 2 ? 0x1F : 0x0F);
        // Each continuation byte adds 6 bits: "é" is C3 A9, so (0x03 << 6) | 0x29 gives 0xE9 and
        // then the bytes E9 00.
        for (size_t k = 1; k < length; ++k) character = character << 6 | (utf8[i + k] & 0x3F);
        units += static_cast<char>(character & 0xFF);
        units += static_cast<char>(character >> 8);
        i += length;
    }
    return units;
}

} // namespace

AccessTableWriter::AccessTableWriter(const std::string& templatePath, const std::string& table) {
    // mdbtools is used only to read the catalogue and the column definitions; every page is
    // written by this class.
    MdbHandle* mdb = mdb_open(templatePath.c_str(), MDB_NOFLAGS);
    if (!mdb) throw std::runtime_error("cannot open " + templatePath);
    if (mdb->f->jet_version != MDB_VER_JET4) throw std::runtime_error(templatePath + " is not a JET4 file");
    mdb_read_catalog(mdb, MDB_TABLE);
    MdbTableDef* definition = mdb_read_table_by_name(mdb, const_cast<gchar*>(table.c_str()), MDB_TABLE);
    if (!definition) throw std::runtime_error("no table " + table + " in " + templatePath);
    mdb_read_columns(definition);
    for (unsigned i = 0; i < definition->num_cols; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(definition->columns, i));
        // Each column must be variable-length text, because AddRow writes every value into the
        // variable area.
        if (column->col_type != MDB_TEXT || column->is_fixed)
            throw std::runtime_error("column " + std::string(column->name) + " is not text");
        // This is the column's slot in the row's run of values, and AddRow stores each value in
        // that slot.
        varColumnOf_.push_back(column->var_col_num);
        maskBitOf_.push_back(static_cast<unsigned>(column->row_col_num));
    }
    // These numbers are copied before mdb_close, because the definition and the handle are freed
    // right after.
    pageSize_ = static_cast<size_t>(mdb->fmt->pg_size);
    tablePage_ = static_cast<uint32_t>(definition->entry->table_pg);
    usageMapOffset_ = mdb->fmt->tab_usage_map_offset;
    rowCountOffset_ = mdb->fmt->row_count_offset;
    numRowsOffset_ = mdb->fmt->tab_num_rows_offset;
    mdb_free_tabledef(definition);
    mdb_close(mdb);
    if (rowCountOffset_ + 2 != kPageHeader) throw std::runtime_error("unexpected page layout");

    // The whole template is held in memory, and SaveAs copies it and appends pages to the copy.
    std::ifstream in(templatePath, std::ios::binary);
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // SaveAs numbers new pages as file size / page size, which is only exact for whole pages.
    if (file_.size() % pageSize_ != 0) throw std::runtime_error(templatePath + " is not whole pages");
}

void AccessTableWriter::AddRow(const std::vector<std::string>& values) {
    const size_t columns = varColumnOf_.size();
    if (values.size() != columns) throw std::invalid_argument("a row needs a value for each column");
    std::vector<std::string> stored(columns);
    // One mask bit per column, rounded up to whole bytes: 3 columns take 1 byte and 9 columns take
    // 2.
    std::string mask((columns + 7) / 8, '\0');
    for (size_t i = 0; i < columns; ++i) {
        if (values[i].empty()) continue; // NULL: no bytes, its bit stays 0
        // Values are stored in variable-column order, not table order, and a NULL leaves its slot
        // empty.
        stored[varColumnOf_[i]] = TextValue(values[i]);
        mask[maskBitOf_[i] / 8] = static_cast<char>(mask[maskBitOf_[i] / 8] | 1 << (maskBitOf_[i] % 8));
    }
    std::string row(2, '\0');
    Put16(row, 0, columns);
    std::vector<size_t> starts;
    // A NULL slot adds no bytes, so its start equals the next start and its length reads as 0.
    for (const std::string& value : stored) {
        starts.push_back(row.size());
        row += value;
    }
    starts.push_back(row.size()); // the end of the last value
    // The offsets are written from the last to the first, so the end of the last value comes
    // first. For 3 values of 8, 0 and 10 bytes, the starts are 2, 10 and 10, the end is 20, and
    // the bytes read 20, 10, 10, 2.
    for (size_t k = starts.size(); k-- > 0;) {
        row += "  ";
        Put16(row, row.size() - 2, starts[k]);
    }
    row += "  ";
    Put16(row, row.size() - 2, columns);
    row += mask;

    // A row fits when the header, one more 2-byte offset entry, the rows already placed and this
    // row together stay within the page. The first call always gets here with page_ empty, which
    // creates the first page.
    if (page_.empty() || kPageHeader + 2 * (pageRows_ + 1) + pageUsed_ + row.size() > pageSize_) FinishPage();
    pageUsed_ += row.size();
    // Rows fill the page from its end: on a 4096-byte page a first row of 31 bytes starts at 4065.
    const size_t at = pageSize_ - pageUsed_;
    page_.replace(at, row.size(), row);
    // Row k's offset entry sits at 14 + 2k.
    Put16(page_, kPageHeader + 2 * pageRows_, at);
    ++pageRows_;
    ++rows_;
}

void AccessTableWriter::FinishPage() {
    if (!page_.empty()) {
        // The free space is what lies between the last offset entry and the lowest row.
        Put16(page_, 2, pageSize_ - kPageHeader - 2 * pageRows_ - pageUsed_); // free space
        Put16(page_, rowCountOffset_, pageRows_);
        // page_ is left moved-from and is reassigned just below.
        pages_.push_back(std::move(page_));
    }
    page_.assign(pageSize_, '\0');
    page_[0] = static_cast<char>(kDataPage);
    page_[1] = 0x01;
    // Each data page records the page of its table's definition.
    Put32(page_, 4, tablePage_);
    pageRows_ = pageUsed_ = 0;
}

void AccessTableWriter::SaveAs(const std::string& path) {
    // Seals the last partly filled page. FinishPage also opens a new empty page, which the next
    // line discards.
    FinishPage();
    page_.clear();
    std::string file = file_;
    // The new pages go after the template's, so the first one is numbered by the template's page
    // count.
    const uint32_t firstDataPage = static_cast<uint32_t>(file.size() / pageSize_);
    for (const std::string& page : pages_) file += page;

    // The bitmap pages, each marking its share of the file's pages.
    const size_t pagesPerBitmap = (pageSize_ - 4) * 8;
    // Each bitmap page has a 4-byte header followed by one bit per file page, so one 4096-byte
    // page covers 4092 × 8 = 32736 pages.
    const size_t lastDataPage = firstDataPage + pages_.size() - 1;
    std::vector<uint32_t> bitmapPages;
    // One bitmap page per share of the file, up to the share holding the last data page. With a
    // 100-page template and 10 data pages, pages 100 to 109 are marked in one bitmap page, which
    // becomes page 110.
    for (size_t map = 0; map <= lastDataPage / pagesPerBitmap; ++map) {
        std::string bitmap(pageSize_, '\0');
        bitmap[0] = static_cast<char>(kBitmapPage);
        bitmap[1] = 0x01;
        for (size_t page = firstDataPage; page <= lastDataPage; ++page) {
            if (page / pagesPerBitmap != map) continue;
            const size_t bit = page % pagesPerBitmap;
            bitmap[4 + bit / 8] = static_cast<char>(bitmap[4 + bit / 8] | 1 << (bit % 8));
        }
        // The bitmap's page number is the file's page count just before the bitmap is appended.
        bitmapPages.push_back(static_cast<uint32_t>(file.size() / pageSize_));
        file += bitmap;
    }

    // The usage map row the table definition points at: its page and its place there.
    const size_t definition = size_t{tablePage_} * pageSize_;
    // The reference packs the page number into the upper 24 bits and the row number into the low 8
    // bits.
    const uint32_t mapRowRef = Get32(file, definition + usageMapOffset_);
    const size_t mapPage = size_t{mapRowRef >> 8} * pageSize_;
    const size_t mapRow = mapRowRef & 0xFF;
    // Only the low 13 bits of an offset entry are the position, so the bits above it are masked
    // off.
    const size_t start = mapPage + (Get16(file, mapPage + kPageHeader + 2 * mapRow) & 0x1FFF);
    // Because rows fill the page from its end, a row ends where the row before it starts, and row
    // 0 ends at the end of the page.
    const size_t end =
        mapRow == 0 ? mapPage + pageSize_ : mapPage + (Get16(file, mapPage + kPageHeader + 2 * mapRow - 2) & 0x1FFF);
    // The new map needs 1 type byte plus 4 bytes for each bitmap page, and it must fit inside the
    // old row.
    if (end - start < 1 + 4 * bitmapPages.size()) throw std::runtime_error("the usage map row is too small");
    // Zeroing the old map also drops every reference to the template's own data pages.
    std::memset(file.data() + start, 0, end - start);
    file[start] = static_cast<char>(kReferenceMap);
    for (size_t i = 0; i < bitmapPages.size(); ++i) Put32(file, start + 1 + 4 * i, bitmapPages[i]);
    // The table definition's row count is set to the number of rows added by AddRow.
    Put32(file, definition + numRowsOffset_, rows_);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // The stream state is checked after the write, so a failed open and a failed write raise the
    // same error.
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace clientlist::bench
