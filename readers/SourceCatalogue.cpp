/*
 * Holds one row per source format, in the order the format list shows them. Every caller finds
 * readers and identifications through this table. IdentifySource builds one sample of the file and
 * passes it to every row's identification. It keeps the answers that are not "no" and orders them
 * with "yes" first. BetterFormatFor builds on that answer to suggest a replacement for the format
 * the user picked.
 */
#include "SourceCatalogue.h"

#include "AccessIdentification.h"
#include "IniIdentification.h"
#include "Readers.h"
#include "SourceSample.h"
#include "SqliteIdentification.h"
#include "TextIdentification.h"
#include "XmlIdentification.h"

#include <algorithm>
#include <array>
#include <exception>

namespace clientlist {

namespace {

// A file with this name gets an empty verdict list, so every format counts as "no".
constexpr std::string_view kClientListFileName = "Client.list"; // what the conversion writes

// One row per format, in the order of the format list: kind, caption, filter, reader, identification.
constexpr std::array<SourceFormat, kMaxSourceKind> kFormats{{
    {6, "ClientConfig.xml(网维无盘数据库)", "网维无盘数据库|ClientConfig.xml", LoadiCafeDB, IdentifyClientConfigXml},
    {28, "*.db(网维大师9.0数据库)", "网维大师9.0数据库|*.db", LoadWWDS9DB, IdentifyWwds9Db},
    {15, "computer.ONC(云更新数据库)", "云更新数据库|*.ONC", LoadYGXDB, IdentifyComputerOnc},
    {29, "*.pc(马蹄更新数据库)", "马蹄更新数据库|*.pc", LoadMTDB, IdentifyMtPc},
    {23, "game.db(云更新骁龙版数据库)", "云更新骁龙版数据库|game.db", LoadYGXGameDb, IdentifyGameDb},
    {24, "*.db(绿化大师数据库)", "绿化大师数据库|*.db", LoadLHDSDb, IdentifyLhdsDb},
    {27, "*.txt(顺网云无盘)", "顺网云无盘|*.txt", LoadSWYUNDb, IdentifySwyunTxt},
    {25, "*.clt(顺无盘)", "顺无盘|*.clt", LoadSWPDB, IdentifySwpClt},
    {22, "*.txt(新版信佑无盘数据库)", "信佑无盘数据库(新版)|*.txt", LoadXY2DB, IdentifyXy2Txt},
    {7, "Data.mdb(网维有盘数据库)", "网维有盘数据库|Data.mdb", LoadiCafeHDDB, IdentifyDataMdb},
    {1, "csx.dat(整合版客户机列表数据库文件)", "整合版客户机列表数据库文件|csx.dat", LoadPellixDB, IdentifyCsxDat},
    {2, "diskless.db(整合版无盘数据库文件)", "整合版无盘数据库文件|diskless.db", LoadPellixDisklessDb,
     IdentifyDisklessDb},
    {3, "wks.ini(锐起/网众无盘客户机列表文件)", "锐起无盘客户机列表文件|wks.ini", LoadRichDB, IdentifyWksIni},
    {4, "*.ini(网众导出文件 或 网众数据库)", "网众导出文件|*.ini|网众数据库|disklist.ini", LoadWZDB, IdentifyWzIni},
    {5, "vnd.db(协志数据库)", "协志数据库|vnd.db", LoadVNDDB, IdentifyVndDb},
    {8, "Keydone.mdb(奇东锐腾数据库)", "奇东锐腾数据库|Keydone.mdb", LoadReturnDB, IdentifyKeydoneMdb},
    {9, "MZD.Ini(MZD数据库)", "MZD数据库|MZD.Ini", LoadMZDDB, IdentifyMzdIni},
    {10, "i8desk.mdb(i8数据库)", "i8数据库|i8desk.mdb", LoadI8DeskDb, IdentifyI8DeskMdb},
    {11, "nmenu.xml 或 nmenu.db(方格子数据库)", "方格子数据库xml|nmenu.xml|方格子数据库db|nmenu.db", LoadFGZDb,
     IdentifyNmenu},
    {12, "kb.xml(快吧数据库)", "快吧数据库|kb.xml", LoadKBDB, IdentifyKbXml},
    {13, "*.txt(信佑无盘数据库)", "信佑无盘数据库|*.txt", LoadXinYDb, IdentifyXinYTxt},
    {14, "obm.conf(OBM无盘)", "OBM无盘数据库|obm.conf", LoadOBMDb, IdentifyObmConf},
    {16, "db.xml(遥志无盘)", "遥志无盘数据库|db.xml", LoadYZDB, IdentifyYzDbXml},
    {17, "PXD.xml(盛九无盘)", "盛九无盘数据库|PXD.xml", LoadS9DB, IdentifyPxdXml},
    {18, "LC.xml(绿茶)", "绿茶数据库|LC.xml", LoadLCDB, IdentifyLcXml},
    {19, "info.ini(易梧桐无盘)", "易梧桐数据库|*.Ini", LoadEWTDb, IdentifyInfoIni},
    {20, "*.txt(方格子导出文件)", "方格子导出文件|*.txt", LoadFGZtxt, IdentifyFgzTxt},
    {21, "i8.xml(i8xml版本数据库)", "i8 xml数据库|*.xml", LoadI8XMLDb, IdentifyI8Xml},
    {26, "*.txt(IP MAC)", "IP MAC|*.txt", LoadIPMacTxt, IdentifyIpMacTxt},
}};

} // namespace

std::span<const SourceFormat> SourceCatalogue() { return kFormats; }

// A linear scan, because rows are in display order, not kind order.
const SourceFormat* FindSourceFormat(int kind) {
    for (const SourceFormat& row : kFormats)
        if (row.kind == kind) return &row;
    return nullptr;
}

std::vector<FormatVerdict> IdentifySource(const std::string& path) {
    SourceSample sample(path);
    std::vector<FormatVerdict> verdicts;
    // The list this program writes beside a source is no source of any format.
    if (sample.NameIs(kClientListFileName)) return verdicts;
    for (const SourceFormat& format : kFormats) {
        Identification verdict = Identification::No;
        try {
            // The same sample object is passed to each identification.
            verdict = format.identify(sample);
        } catch (const std::exception&) {
            // evidence that cannot be read is no evidence
        }
        if (verdict != Identification::No) verdicts.push_back({&format, verdict});
    }
    // Stable, so display order holds within each group. For example, A unsure, B yes, C yes
    // becomes B, C, A.
    std::stable_sort(verdicts.begin(), verdicts.end(), [](const FormatVerdict& a, const FormatVerdict& b) {
        return a.verdict == Identification::Yes && b.verdict != Identification::Yes;
    });
    return verdicts;
}

const SourceFormat* BetterFormatFor(const std::string& path, const SourceFormat& chosen) {
    const SourceFormat* other = nullptr;
    int sure = 0;
    for (const FormatVerdict& v : IdentifySource(path)) {
        // Only non-"no" verdicts are listed, so finding the chosen kind here means it did not say
        // "no".
        if (v.format->kind == chosen.kind) return nullptr; // the chosen one says yes or unsure
        if (v.verdict == Identification::Yes) {
            other = v.format;
            ++sure;
        }
    }
    // Two or more other "yes" answers are ambiguous, so nothing is offered.
    return sure == 1 ? other : nullptr;
}

} // namespace clientlist
