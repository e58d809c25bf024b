// Fills one table of a copy of an Access file with rows of text, for the benchmark's sources.
// Debian's Access library reads these files but cannot add pages to them, so the rows are laid
// out here as the file format keeps them (JET4 pages of 4 KiB):
//
//   data page    01 01 | free:2 | table definition page:4 | 0:4 | rows:2 | row offsets:2 each ...
//                ... free space ... | row k | ... | row 1 | row 0 |   (rows fill the page from its end)
//   row          columns:2 | values of the variable columns, one after another |
//                end of the last value:2 | ... | start of value 1:2 | start of value 0:2 |
//                variable columns:2 | null mask, one bit a column, 1 = has a value
//   text value   FF FE and one byte a character when every character is below U+0080, else UTF-16 LE
//
// The table's usage map (the row its definition points at) becomes a map of the second kind:
// type byte 1, then the page numbers of bitmap pages (05 01 00 00, then one bit per page of
// the file) that list the new data pages. The template's own rows are left unreachable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace clientlist::bench {

class AccessTableWriter {
  public:
    // Reads the template and the definition of its table, whose columns must all be text.
    AccessTableWriter(const std::string& templatePath, const std::string& table);

    // One row: each column's value (UTF-8) in column order; an empty text is NULL.
    void AddRow(const std::vector<std::string>& values);

    // Writes the template with the table holding exactly the rows added.
    void SaveAs(const std::string& path);

  private:
    void FinishPage();

    std::string file_; // the template's bytes
    size_t pageSize_ = 0;
    uint32_t tablePage_ = 0;
    size_t usageMapOffset_ = 0, rowCountOffset_ = 0, numRowsOffset_ = 0;
    std::vector<unsigned> varColumnOf_; // table column -> its place among the variable columns
    std::vector<unsigned> maskBitOf_;   // table column -> its bit in the null mask
    std::vector<std::string> pages_;    // finished data pages
    std::string page_;                  // the page being filled
    size_t pageRows_ = 0, pageUsed_ = 0;
    uint32_t rows_ = 0;
};

} // namespace clientlist::bench
