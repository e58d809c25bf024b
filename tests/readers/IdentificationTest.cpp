// Which formats recognise a file: its own says yes (or unsure where two formats share a
// shape, or where the file lacks something its reader requires) and no other says yes; files
// of no format, or cut short, are no everywhere. A "yes" is a promise: the format's reader
// converts the file without a word of error.
#include "ConversionDriver.h"
#include "FileIO.h"
#include "SourceCatalogue.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

using namespace clientlist;
using namespace std::string_literals; // "...\0..."s keeps the NULs
using namespace clientlist::test;

namespace {

// One input file to create for a case: raw bytes, a SQL script turned into a SQLite file, or the
// name of an Access fixture to copy.
struct Source {
    enum class Kind { Bytes, Sql, Access };
    Source(const char* fileName, std::string content, Kind how = Kind::Bytes)
        : name(fileName), bytes(std::move(content)), kind(how) {}

    const char* name; // the file's name
    std::string bytes;
    Kind kind; // Sql: bytes are a script to build a SQLite file from; Access: a fixture's name
};

// Shorthands so that case tables read as Sql(name, script) and Access(name, fixture); plain braces
// make a Bytes source.
Source Sql(const char* name, const char* script) { return {name, script, Source::Kind::Sql}; }
Source Access(const char* name, const char* fixture) { return {name, fixture, Source::Kind::Access}; }

// Creates the file in dir under source.name and returns its path. A name repeated in one directory
// overwrites the earlier file.
std::string Write(const TempDir& dir, const Source& source) {
    const std::string path = dir / source.name;
    switch (source.kind) {
    case Source::Kind::Bytes: WriteFile(path, source.bytes); break;
    case Source::Kind::Sql: MakeSqliteFile(path, source.bytes); break;
    case Source::Kind::Access: WriteFile(path, AccessFixture(source.bytes)); break;
    }
    return path;
}

// Collects IdentifySource's verdicts keyed by format kind. The map orders kinds ascending, which
// is why every yes and unsure list in the cases is written in ascending order. Formats that say no
// are absent from the result, as the empty maps expected in the last test show.
std::map<int, Identification> Verdicts(const std::string& path) {
    std::map<int, Identification> verdicts;
    for (const FormatVerdict& v : IdentifySource(path)) verdicts[v.format->kind] = v.verdict;
    return verdicts;
}

// The reader converts the file and says nothing but that it is done.
bool ConvertsCleanly(const std::string& path, int kind) {
    // Clean means both a Completed status and no message on the fake UI; a run that completes with
    // a message does not count.
    ReaderRun run;
    return RunConversion(run.context, path, *FindSourceFormat(kind)).status == ConversionStatus::Completed &&
           run.ui.messages.empty();
}

// Units repeated until the text is at least that long.
std::string Repeat(const std::string& unit, size_t atLeast) {
    // Appends whole units, so the result can pass atLeast by part of a unit. unit must not be
    // empty, or the loop never ends.
    std::string text;
    while (text.size() < atLeast) text += unit;
    return text;
}

// Well past the first 64 KiB, and past the first MiB too: evidence this late must be seen.
constexpr size_t kFarIn = (1 << 20) + (100 << 10);

std::string Ansi(const std::string& utf8) { return EncodeText(utf8, TextEncoding::Ansi); }
// Prefixes FF FE, the UTF-16 little-endian byte-order mark, to the encoded text.
std::string Utf16WithMark(const std::string& utf8) { return "\xFF\xFE" + EncodeText(utf8, TextEncoding::Utf16LE); }

// kJsonNetwork adds netMk and netGW to each entry of the same macList. In the cases, new.txt with
// kJsonNetwork is yes for 22, list.clt with kJsonPlain is yes for 25, and list.txt with kJsonPlain
// is unsure for both. In each of the first two pairs the other format stays unsure.
const std::string kJsonPlain = R"({"macList":[{"mac":"00:1a:2b:3c:4d:5e","ip":"10.0.0.1","pc":"PC01"}]})";
const std::string kJsonNetwork =
    R"({"macList":[{"mac":"00:1a:2b:3c:4d:5e","ip":"10.0.0.1","pc":"PC01","netMk":"255.255.255.0","netGW":"10.0.0.254"}]})";
// An INI section shape shared by the computer.ONC and site.pc formats. Under a neutral file name
// it is unsure for both.
const std::string kOncShape = "[00-1A-2B-3C-4D-5E]\r\nIPAddr=10.0.0.1\r\nName=PC01\r\n";
// One Client table with the columns of both the csx.dat and diskless.db layouts (ComputerName and
// DNSServers beside Name and DNS), so only the file name can separate kinds 1 and 2.
const char* kBothClientTables = "CREATE TABLE Client(ComputerName, Name, IPAddress, MACAddress, SubnetMask, Gateway, "
                                "DNSServers, DNS); INSERT INTO Client VALUES('PC01', 'PC01', '10.0.0.1', "
                                "'00-1A-2B-3C-4D-5E', '255.255.255.0', '10.0.0.254', '8.8.8.8', '8.8.8.8');";

// Expected outcome for one file: the kinds that say yes, the kinds that say unsure, and the kinds
// whose reader must fail on it.
struct Case {
    const char* label;
    Source source;
    std::vector<int> yes;
    std::vector<int> unsure;
    std::vector<int> readerFails = {}; // formats whose reader cannot convert the file cleanly
};

// PrintTo makes failure output show the label instead of the Case's bytes. Label makes it the
// parameterised test's name, so labels must be unique within a suite and valid as test names.
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }
std::string Label(const testing::TestParamInfo<Case>& info) { return info.param.label; }

class FormatsRecognise : public testing::TestWithParam<Case> {};

TEST_P(FormatsRecognise, TheirOwnSourcesAndNoOther) {
    const Case& c = GetParam();
    TempDir dir(kAccessFolder);
    const std::string path = Write(dir, c.source);
    std::vector<int> yes, unsure;
    // Every verdict other than Yes goes into unsure, so a verdict the case did not expect fails
    // the unsure comparison.
    for (const auto& [kind, verdict] : Verdicts(path)) (verdict == Identification::Yes ? yes : unsure).push_back(kind);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(unsure, c.unsure);
    // Each yes is confirmed by converting with that format's reader. readerFails is checked
    // separately, because an unsure verdict alone says nothing about whether the reader succeeds.
    for (int kind : yes) EXPECT_TRUE(ConvertsCleanly(path, kind)) << "read as " << kind;
    for (int kind : c.readerFails) EXPECT_FALSE(ConvertsCleanly(path, kind)) << "read as " << kind;
}

// A table with the expected columns gives a yes for the format its file name matches. The same
// schema under another extension drops to unsure (nmenu.dat), and missing columns drop it to no
// everywhere. A table whose name holds a quote must not disturb the schema scan. In
// VndDbSetupWithoutItsColumns the bare setup table makes the file a no for every format, even
// though comp is complete.
INSTANTIATE_TEST_SUITE_P(
    Sqlite, FormatsRecognise,
    testing::Values(
        Case{"CsxDat",
             Sql("csx.dat",
                 "CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers);"),
             {1},
             {}},
        Case{"DisklessDb",
             Sql("diskless.db", "CREATE TABLE Client(Name, IPAddress, MACAddress, SubnetMask, Gateway, DNS);"),
             {2},
             {}},
        Case{"VndDbSetup", Sql("vnd.db", "CREATE TABLE setup(Name, ClientIp, Mac);"), {5}, {}},
        Case{"VndDbComp", Sql("vnd.db", "CREATE TABLE comp(Name TEXT, ClientIp TEXT, Mac TEXT);"), {5}, {}},
        // The reader takes setup when there is one, whatever it holds.
        Case{"VndDbSetupWithoutItsColumns",
             Sql("vnd.db", "CREATE TABLE setup(x); CREATE TABLE comp(Name, ClientIp, Mac);"),
             {},
             {}},
        Case{"GameDb", Sql("game.db", "CREATE TABLE tPcBaseInfo(MACHINE, ip, mac, mark, gate, dns, dns2);"), {23}, {}},
        Case{"LhdsDb",
             Sql("x.db",
                 "CREATE TABLE cs_client_info(client_name, client_ip, client_mac, client_mask, client_gate_way, "
                 "client_dns1, client_dns2);"),
             {24},
             {}},
        Case{"Wwds9Db",
             Sql("x.db", "CREATE TABLE tbl_Computer(ComputerName, Ip, Mac, Mask, Gateway, Dns1, Dns2);"),
             {28},
             {}},
        Case{"NmenuDb", Sql("nmenu.db", "CREATE TABLE C_Computer(Name, IP, MAC);"), {11}, {}},
        Case{"NmenuDbUnderAnotherExtension", Sql("nmenu.dat", "CREATE TABLE C_Computer(Name, IP, MAC);"), {}, {11}},
        Case{"CsxDatWithoutAllItsColumns",
             Sql("csx.dat", "CREATE TABLE Client(ComputerName, IPAddress, MACAddress);"),
             {},
             {}},
        Case{"CsxDatBesideATableWithAQuoteInItsName",
             Sql("csx.dat", "CREATE TABLE \"it's\"(x); CREATE TABLE Client(ComputerName, IPAddress, MACAddress, "
                            "SubnetMask, Gateway, DNSServers);"),
             {1},
             {}},
        // One table with the columns of both: either reader reads it, the name decides.
        Case{"BothClientTablesNamedCsxDat", Sql("csx.dat", kBothClientTables), {1}, {}},
        Case{"BothClientTablesNamedDisklessDb", Sql("diskless.db", kBothClientTables), {2}, {}},
        Case{"BothClientTablesUnderAnotherName", Sql("clients.db", kBothClientTables), {}, {1, 2}}),
    Label);

// Keydone without the Q_Mac column is only unsure, and its reader fails on it; every other fixture
// is a yes for its own kind alone.
INSTANTIATE_TEST_SUITE_P(
    Access, FormatsRecognise,
    testing::Values(Case{"DataMdb", Access("Data.mdb", "Data.mdb"), {7}, {}},
                    Case{"I8DeskMdb", Access("i8desk.mdb", "i8desk.mdb"), {10}, {}},
                    Case{"I8DeskMdbOf2003", Access("i8desk.mdb", "i8desk-v2003.mdb"), {10}, {}},
                    Case{"KeydoneWithAlias", Access("Keydone.mdb", "Keydone-alias.mdb"), {8}, {}},
                    Case{"KeydoneComposingAddresses", Access("Keydone.mdb", "Keydone-composed.mdb"), {8}, {}},
                    Case{"KeydoneWithAddresses", Access("Keydone.mdb", "Keydone-ipaddr.mdb"), {8}, {}},
                    // Its workstation table has no Q_Mac column.
                    Case{"KeydoneWithoutMacColumn", Access("Keydone.mdb", "Keydone-nomac.mdb"), {}, {8}, {8}}),
    Label);

// Recognition must see past leading matter: an XML declaration, comments, a byte-order mark,
// UTF-16 text and, in the long cases, more than kFarIn bytes. The long comment holds '- >' and
// '<', and the DOCTYPE entity value holds ']>' inside quotes; neither may be taken as the end. An
// NMenu Version other than 1.0, or none at all, drops nmenu.xml to unsure, and its reader fails.
INSTANTIATE_TEST_SUITE_P(
    Xml, FormatsRecognise,
    testing::Values(
        Case{"ClientConfigXml",
             {"ClientConfig.xml",
              "<?xml version=\"1.0\"?>\r\n<!-- list -->\r\n<clientinfor><ClientConfig/></clientinfor>"},
             {6},
             {}},
        Case{"KbXml", {"kb.xml", "<KB><wks/></KB>"}, {12}, {}},
        Case{"KbXmlInUtf16", {"kb.xml", Utf16WithMark("<?xml version=\"1.0\" encoding=\"UTF-16\"?><KB/>")}, {12}, {}},
        Case{"PxdXml", {"PXD.xml", "<pxd/>"}, {17}, {}},
        Case{"LcXml", {"LC.xml", "\xEF\xBB\xBF<LC><wks/></LC>"}, {18}, {}},
        Case{"LcXmlAfterALongComment",
             {"LC.xml", "<?xml version=\"1.0\"?>\r\n<!--" + Repeat("a long comment - > about < nothing\r\n", kFarIn) +
                            "-->\r\n<!DOCTYPE LC [<!ENTITY x \"]>\">]>\r\n<LC><wks><w cName=\"PC01\" "
                            "MAC=\"001a2b3c4d5e\"/></wks></LC>"},
             {18},
             {}},
        Case{"I8Xml", {"i8.xml", "<Collections><Computer><Name>PC01</Name></Computer></Collections>"}, {21}, {}},
        Case{"NmenuXml", {"nmenu.xml", "<NMenu Version=\"1.0\"><Computer Name=\"PC01\"/></NMenu>"}, {11}, {}},
        Case{"NmenuXmlOfAnotherVersion",
             {"nmenu.xml", "<NMenu Version='2.0'><Computer Name=\"PC01\" MAC=\"001a2b3c4d5e\"/></NMenu>"},
             {},
             {11},
             {11}},
        Case{"NmenuXmlWithoutVersion",
             {"nmenu.xml", "<NMenu Other=\"1.0\"><Computer Name=\"PC01\" MAC=\"001a2b3c4d5e\"/></NMenu>"},
             {},
             {11},
             {11}},
        Case{"DbXml",
             {"db.xml", "<any><initiator><initiator><name value=\"PC01\"/></initiator></initiator></any>"},
             {16},
             {}},
        Case{"DbXmlWithItsInitiatorsLate",
             {"db.xml", "<config><param>" + Repeat("<param><dhcp_gateway value=\"10.0.0.254\"/></param>\r\n", kFarIn) +
                            "</param><initiator><initiator><name value=\"PC01\"/><mac value=\"001a2b3c4d5e\"/>"
                            "</initiator></initiator></config>"},
             {16},
             {}}),
    Label);

// export.ini and disklist.ini are two shapes of kind 4. The MZD cases put their first workstation
// section after more than kFarIn of settings, once in the ANSI code page and once in UTF-16 with
// its mark.
INSTANTIATE_TEST_SUITE_P(
    Ini, FormatsRecognise,
    testing::Values(
        Case{"WksIni",
             {"wks.ini", "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\nNetmask=255.255.255.0\r\n"},
             {3},
             {}},
        Case{"WzExport", {"export.ini", "[1]\r\nwksname=PC01\r\nMAC=00-1a-2b-3c-4d-5e\r\nIP=10.0.0.1\r\n"}, {4}, {}},
        Case{"WzDisklist",
             {"disklist.ini", "[PC01]\r\nMAC=00-1a-2b-3c-4d-5e\r\nIP=10.0.0.1\r\nMask=255.0.0.0\r\n"},
             {4},
             {}},
        Case{
            "MzdIni",
            {"MZD.Ini", Ansi("[设置]\r\nx=1\r\n[工作站__1]\r\nComName=PC01\r\nWksIP=10.0.0.1\r\nMAC=001A2B3C4D5E\r\n")},
            {9},
            {}},
        Case{"MzdIniWithItsWorkstationsLate",
             {"MZD.Ini", Ansi(Repeat("[设置项]\r\n名称=一些文字\r\nValue=1\r\n", kFarIn) +
                              "[工作站__1]\r\nComName=PC01\r\nWksIP=10.0.0.1\r\nMAC=001A2B3C4D5E\r\n")},
             {9},
             {}},
        Case{"MzdIniInUtf16WithItsWorkstationsLate",
             {"MZD.Ini", Utf16WithMark(Repeat("[设置项]\r\n名称=一些文字\r\n", kFarIn) +
                                       "[工作站__1]\r\nComName=PC01\r\nWksIP=10.0.0.1\r\nMAC=001A2B3C4D5E\r\n")},
             {9},
             {}},
        Case{"ObmConf",
             {"obm.conf",
              "[Global]\r\nx=1\r\n[001A2B3C4D5E]\r\nMac=001A2B3C4D5E\r\nWksName=PC01\r\nIPAddr=10.0.0.1\r\n"},
             {14},
             {}},
        Case{"ComputerOnc", {"computer.ONC", kOncShape}, {15}, {}},
        Case{"MtPc", {"site.pc", kOncShape + "Mask=255.255.255.0\r\nDNS1=8.8.8.8\r\n"}, {29}, {}},
        Case{"OncOrPcUnderAnotherName", {"list.ini", kOncShape}, {}, {15, 29}}, // the name says nothing
        Case{"InfoIni",
             {"info.ini",
              "[00-1A-2B-3C-4D-5E]\r\nClientName=PC01\r\nClientIp=10.0.0.1\r\n[001a2b3c4d5f]\r\nPcName=PC02\r\n"
              "PcIP=10.0.0.2\r\n"},
             {19},
             {}}),
    Label);

// An empty line in the middle of yun.txt makes kind 27 unsure and its reader fails. Kinds 22 and
// 25 share the macList JSON. The UTF-16 list is a yes for 22 and a no for 25; the GBK list is a
// yes for 22 and unsure for 25, whose reader then fails. A macList that is an object, or is later
// replaced by one, leaves both unsure and both readers fail.
INSTANTIATE_TEST_SUITE_P(
    Text, FormatsRecognise,
    testing::Values(
        Case{"XinYTxt", {"list.txt", "ID,NAME,IP,MAC\r\n1,PC01,10.0.0.1,00-1A-2B-3C-4D-5E\r\n"}, {13}, {}},
        Case{"FgzTxt", {"export.txt", "1|PC01|00-1A-2B-3C-4D-5E|10.0.0.1|a|b|c|d|e|f|g\r\n"}, {20}, {}},
        Case{"SwyunTxt",
             {"yun.txt", "PC01 10.0.0.1 00-1A-2B-3C-4D-5E\r\nPC02 10.0.0.2 00-1A-2B-3C-4D-5F\r\n"},
             {27},
             {}},
        // Its reader stops at a line without three fields.
        Case{"SwyunTxtWithAnEmptyLine",
             {"yun.txt", "PC01 10.0.0.1 00-1A-2B-3C-4D-5E\r\n\r\nPC02 10.0.0.2 00-1A-2B-3C-4D-5F\r\n"},
             {},
             {27},
             {27}},
        Case{"IpMacTxt", {"ipmac.txt", "\r\n10.0.0.1 00-1A-2B-3C-4D-5E\r\n00-1A-2B-3C-4D-5F 10.0.0.2\r\n"}, {26}, {}},
        Case{"NewXinYJson", {"new.txt", kJsonNetwork}, {22}, {25}},
        Case{"SwpClt", {"list.clt", kJsonPlain}, {25}, {22}},
        Case{"JsonListUnderAnotherName", {"list.txt", kJsonPlain}, {}, {22, 25}}, // nothing tells the two apart
        // Only one of the two reads UTF-16.
        Case{"JsonListInUtf16WithItsListLate",
             {"list.txt", Utf16WithMark(R"({"other":[)" + Repeat(R"({"note":"\"macList\":{ 一些文字"},)", kFarIn) +
                                        R"({}],"macList":[{"mac":"001a2b3c4d5e","ip":"10.0.0.1","pc":"电脑01"}]})")},
             {22},
             {}},
        // In GBK: "乗" ends in the byte of a backslash. Only one of the two reads GBK.
        Case{"JsonListInGbkWithItsListLate",
             {"list.clt", Ansi(R"({"other":[)" + Repeat(R"({"note":"一些乗","n":"\\乗\""},)", kFarIn) +
                               R"({}],"macList":[{"mac":"001a2b3c4d5e","ip":"10.0.0.1","pc":"电脑01"}]})")},
             {22},
             {25},
             {25}},
        Case{"MacListThatIsAnObject",
             {"list.clt", R"({"macList":{"mac":"001a2b3c4d5e","ip":"10.0.0.1","pc":"PC01"}})"},
             {},
             {22, 25},
             {22, 25}},
        // The last macList is the one the readers take.
        Case{"MacListReplacedByAnObject",
             {"list.clt", R"({"macList":[{"mac":"001a2b3c4d5e","pc":"PC01"}], /* later */ "macList":{}})"},
             {},
             {22, 25},
             {22, 25}}),
    Label);

// Covers an empty file, PNG and ZIP headers, prose, a SQLite file cut to 100 bytes, an Access
// fixture cut to 6000 bytes, INI and XML without any format's markers, an INI preceded by binary
// bytes, and a list as this program writes it. Each must get no verdict at all.
TEST(Identification, FilesOfNoFormatOrCutShortAreNoEverywhere) {
    TempDir dir(kAccessFolder);
    // A complete csx.dat is built first so that its first 100 bytes can serve as a truncated
    // SQLite file.
    MakeSqliteFile(dir / "whole.db",
                   "CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers);");
    const std::string sqlite = ReadFile(dir / "whole.db");
    const std::vector<Source> sources = {
        {"empty.txt", ""},
        {"image.png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10"s},
        {"archive.zip", "PK\x03\x04\x14\0\0\0\x08\0"s + std::string(200, 'x')},
        {"prose.txt", "The list is kept on the server.\r\nAsk the owner for it.\r\n"},
        {"csx.dat", sqlite.substr(0, 100)},
        {"i8desk.mdb", AccessFixture("i8desk.mdb").substr(0, 6000)},
        {"not.mdb", AccessFixture("not-access.mdb")},
        {"wks.ini", "[Settings]\r\nLanguage=zh\r\n"},
        {"other.xml", "<settings><item/></settings>"},
        {"unclosed.txt", R"({"macList":[{"mac":"001a2b3c4d5e")"},
        {"binary.ini", "\x01\0\0\0"s + "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n"},
        // The list this program writes is no source, though it looks like one.
        {"Client.list", "[00-1A-2B-3C-4D-5E]\r\nmac=00-1A-2B-3C-4D-5E\r\nip=10.0.0.1\r\ncomputer=PC01\r\n"},
    };
    for (const Source& source : sources) {
        const std::map<int, Identification> verdicts = Verdicts(Write(dir, source));
        // The cut-short macList may still be unsure for some formats, but never yes.
        if (std::string(source.name) == "unclosed.txt") { // a list cut short is at most unsure
            for (const auto& [kind, verdict] : verdicts) EXPECT_NE(verdict, Identification::Yes) << kind;
            continue;
        }
        EXPECT_TRUE(verdicts.empty()) << source.name;
    }
    // A path that does not exist gets no verdicts rather than an error.
    EXPECT_TRUE(IdentifySource(dir / "missing.ini").empty());
}

} // namespace
