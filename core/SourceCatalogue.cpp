/*
 * Holds the fixed table of source formats in display order and answers lookups on it: the whole
 * table as a span, one row by its kind, and a row's file-dialog filter split into description and
 * pattern pairs. The table is a constant array, so the span and the row pointers stay valid for
 * the whole program.
 */
#include "SourceCatalogue.h"

namespace clientlist {

namespace {

// Kinds 1 to 29 each appear exactly once, out of numeric order. The size is fixed at 29, so a row
// left out would still compile, as a zero row with null strings.
constexpr std::array<SourceFormat, 29> kCatalogue{{
    {6, "ClientConfig.xml(网维无盘数据库)", "网维无盘数据库|ClientConfig.xml"},
    {28, "*.db(网维大师9.0数据库)", "网维大师9.0数据库|*.db"},
    {15, "computer.ONC(云更新数据库)", "云更新数据库|*.ONC"},
    {29, "*.pc(马蹄更新数据库)", "马蹄更新数据库|*.pc"},
    {23, "game.db(云更新骁龙版数据库)", "云更新骁龙版数据库|game.db"},
    {24, "*.db(绿化大师数据库)", "绿化大师数据库|*.db"},
    {27, "*.txt(顺网云无盘)", "顺网云无盘|*.txt"},
    {25, "*.clt(顺无盘)", "顺无盘|*.clt"},
    {22, "*.txt(新版信佑无盘数据库)", "信佑无盘数据库(新版)|*.txt"},
    {7, "Data.mdb(网维有盘数据库)", "网维有盘数据库|Data.mdb"},
    {1, "csx.dat(整合版客户机列表数据库文件)", "整合版客户机列表数据库文件|csx.dat"},
    {2, "diskless.db(整合版无盘数据库文件)", "整合版无盘数据库文件|diskless.db"},
    {3, "wks.ini(锐起/网众无盘客户机列表文件)", "锐起无盘客户机列表文件|wks.ini"},
    {4, "*.ini(网众导出文件 或 网众数据库)", "网众导出文件|*.ini|网众数据库|disklist.ini"},
    {5, "vnd.db(协志数据库)", "协志数据库|vnd.db"},
    {8, "Keydone.mdb(奇东锐腾数据库)", "奇东锐腾数据库|Keydone.mdb"},
    {9, "MZD.Ini(MZD数据库)", "MZD数据库|MZD.Ini"},
    {10, "i8desk.mdb(i8数据库)", "i8数据库|i8desk.mdb"},
    {11, "nmenu.xml 或 nmenu.db(方格子数据库)", "方格子数据库xml|nmenu.xml|方格子数据库db|nmenu.db"},
    {12, "kb.xml(快吧数据库)", "快吧数据库|kb.xml"},
    {13, "*.txt(信佑无盘数据库)", "信佑无盘数据库|*.txt"},
    {14, "obm.conf(OBM无盘)", "OBM无盘数据库|obm.conf"},
    {16, "db.xml(遥志无盘)", "遥志无盘数据库|db.xml"},
    {17, "PXD.xml(盛九无盘)", "盛九无盘数据库|PXD.xml"},
    {18, "LC.xml(绿茶)", "绿茶数据库|LC.xml"},
    {19, "info.ini(易梧桐无盘)", "易梧桐数据库|*.Ini"},
    {20, "*.txt(方格子导出文件)", "方格子导出文件|*.txt"},
    {21, "i8.xml(i8xml版本数据库)", "i8 xml数据库|*.xml"},
    {26, "*.txt(IP MAC)", "IP MAC|*.txt"},
}};

} // namespace

std::span<const SourceFormat> SourceCatalogue() { return kCatalogue; }

const SourceFormat* FindSourceFormat(int kind) {
    // Scans the 29 rows in order; a kind such as 0 or 30 matches none and gives nullptr.
    for (const SourceFormat& row : kCatalogue)
        if (row.kind == kind) return &row;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> FilterPairs(const SourceFormat& format) {
    std::vector<std::string> parts;
    std::string filter = format.filter;
    size_t start = 0;
    for (;;) {
        size_t bar = filter.find('|', start);
        // At the last part, bar is npos and substr takes the rest, so "A|x|B|y" yields A, x, B, y.
        parts.push_back(filter.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // Parts pair up two by two; an odd last part is dropped, and an empty filter gives no pairs.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

} // namespace clientlist
