// Which formats recognise a file: its own says yes (or unsure where two formats share a
// shape) and no other says yes; files of no format, or cut short, are no everywhere.
#include "ConversionDriver.h"
#include "FileIO.h"
#include "SourceCatalogue.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace clientlist;
using namespace std::string_literals; // "...\0..."s keeps the NULs
using namespace clientlist::test;

namespace {

struct Source {
    const char* name; // the file's name
    std::string bytes;
    bool sql = false; // bytes are SQL to build a SQLite file from
};

Source Sql(const char* name, const char* script) { return {name, script, true}; }

std::map<int, Identification> Verdicts(const TempDir& dir, const Source& source) {
    const std::string path = dir / source.name;
    std::filesystem::remove(NativePath(path)); // a name used before by another case
    if (source.sql) MakeSqliteFile(path, source.bytes);
    else WriteFile(path, source.bytes);
    std::map<int, Identification> verdicts;
    for (const FormatVerdict& v : IdentifySource(path)) verdicts[v.format->kind] = v.verdict;
    return verdicts;
}

const std::string kJsonPlain = R"({"macList":[{"mac":"00:1a:2b:3c:4d:5e","ip":"10.0.0.1","pc":"PC01"}]})";
const std::string kJsonNetwork =
    R"({"macList":[{"mac":"00:1a:2b:3c:4d:5e","ip":"10.0.0.1","pc":"PC01","netMk":"255.255.255.0","netGW":"10.0.0.254"}]})";
const std::string kOncShape = "[00-1A-2B-3C-4D-5E]\r\nIPAddr=10.0.0.1\r\nName=PC01\r\n";

} // namespace

TEST(Identification, EachFormatsSourcesAreItsOwn) {
    struct Case {
        Source source;
        std::vector<int> yes;
        std::vector<int> unsure;
    };
    const std::vector<Case> cases = {
        // SQLite
        {Sql("csx.dat", "CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers);"),
         {1},
         {}},
        {Sql("diskless.db", "CREATE TABLE Client(Name, IPAddress, MACAddress, SubnetMask, Gateway, DNS);"), {2}, {}},
        {Sql("vnd.db", "CREATE TABLE setup(Name, ClientIp, Mac);"), {5}, {}},
        {Sql("vnd.db", "CREATE TABLE comp(Name TEXT, ClientIp TEXT, Mac TEXT);"), {5}, {}},
        {Sql("game.db", "CREATE TABLE tPcBaseInfo(MACHINE, ip, mac, mark, gate, dns, dns2);"), {23}, {}},
        {Sql("x.db", "CREATE TABLE cs_client_info(client_name, client_ip, client_mac, client_mask, client_gate_way, "
                     "client_dns1, client_dns2);"),
         {24},
         {}},
        {Sql("x.db", "CREATE TABLE tbl_Computer(ComputerName, Ip, Mac, Mask, Gateway, Dns1, Dns2);"), {28}, {}},
        {Sql("nmenu.db", "CREATE TABLE C_Computer(Name, IP, MAC);"), {11}, {}},
        {Sql("csx.dat", "CREATE TABLE Client(ComputerName, IPAddress, MACAddress);"), {}, {}}, // its reader would fail
        {Sql("csx.dat",
             "CREATE TABLE \"it's\"(x); CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, "
             "DNSServers);"),
         {1},
         {}},
        {Sql("nmenu.dat", "CREATE TABLE C_Computer(Name, IP, MAC);"), {}, {11}}, // its reader wants .db
        // Access
        {{"Data.mdb", AccessFixture("Data.mdb")}, {7}, {}},
        {{"i8desk.mdb", AccessFixture("i8desk.mdb")}, {10}, {}},
        {{"i8desk.mdb", AccessFixture("i8desk-v2003.mdb")}, {10}, {}},
        {{"Keydone.mdb", AccessFixture("Keydone-alias.mdb")}, {8}, {}},
        {{"Keydone.mdb", AccessFixture("Keydone-composed.mdb")}, {8}, {}},
        {{"Keydone.mdb", AccessFixture("Keydone-ipaddr.mdb")}, {8}, {}},
        {{"Keydone.mdb", AccessFixture("Keydone-nomac.mdb")}, {8}, {}},
        // XML
        {{"ClientConfig.xml", "<?xml version=\"1.0\"?>\r\n<!-- list -->\r\n<clientinfor><ClientConfig/></clientinfor>"},
         {6},
         {}},
        {{"kb.xml", "<KB><wks/></KB>"}, {12}, {}},
        {{"PXD.xml", "<pxd/>"}, {17}, {}},
        {{"LC.xml", "\xEF\xBB\xBF<LC><wks/></LC>"}, {18}, {}},
        {{"i8.xml", "<Collections><Computer><Name>PC01</Name></Computer></Collections>"}, {21}, {}},
        {{"nmenu.xml", "<NMenu Version=\"1.0\"><Computer Name=\"PC01\"/></NMenu>"}, {11}, {}},
        {{"db.xml", "<any><initiator><initiator><name value=\"PC01\"/></initiator></initiator></any>"}, {16}, {}},
        {{"kb.xml", "\xFF\xFE" + EncodeText("<?xml version=\"1.0\" encoding=\"UTF-16\"?><KB/>", TextEncoding::Utf16LE)},
         {12},
         {}},
        // INI
        {{"wks.ini", "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\nNetmask=255.255.255.0\r\n"}, {3}, {}},
        {{"export.ini", "[1]\r\nwksname=PC01\r\nMAC=00-1a-2b-3c-4d-5e\r\nIP=10.0.0.1\r\n"}, {4}, {}},
        {{"disklist.ini", "[PC01]\r\nMAC=00-1a-2b-3c-4d-5e\r\nIP=10.0.0.1\r\nMask=255.0.0.0\r\n"}, {4}, {}},
        {{"MZD.Ini",
          EncodeText("[设置]\r\nx=1\r\n[工作站__1]\r\nComName=PC01\r\nWksIP=10.0.0.1\r\nMAC=001A2B3C4D5E\r\n",
                     TextEncoding::Ansi)},
         {9},
         {}},
        {{"obm.conf", "[Global]\r\nx=1\r\n[001A2B3C4D5E]\r\nMac=001A2B3C4D5E\r\nWksName=PC01\r\nIPAddr=10.0.0.1\r\n"},
         {14},
         {}},
        {{"computer.ONC", kOncShape}, {15}, {}},
        {{"site.pc", kOncShape + "Mask=255.255.255.0\r\nDNS1=8.8.8.8\r\n"}, {29}, {}},
        {{"list.ini", kOncShape}, {}, {15, 29}}, // the two share a shape; the name says nothing
        {{"info.ini", "[00-1A-2B-3C-4D-5E]\r\nClientName=PC01\r\nClientIp=10.0.0.1\r\n[001a2b3c4d5f]\r\nPcName=PC02\r\n"
                      "PcIP=10.0.0.2\r\n"},
         {19},
         {}},
        // Text and JSON
        {{"list.txt", "ID,NAME,IP,MAC\r\n1,PC01,10.0.0.1,00-1A-2B-3C-4D-5E\r\n"}, {13}, {}},
        {{"export.txt", "1|PC01|00-1A-2B-3C-4D-5E|10.0.0.1|a|b|c|d|e|f|g\r\n"}, {20}, {}},
        {{"yun.txt", "PC01 10.0.0.1 00-1A-2B-3C-4D-5E\r\nPC02 10.0.0.2 00-1A-2B-3C-4D-5F\r\n"}, {27}, {}},
        {{"ipmac.txt", "\r\n10.0.0.1 00-1A-2B-3C-4D-5E\r\n00-1A-2B-3C-4D-5F 10.0.0.2\r\n"}, {26}, {}},
        {{"new.txt", kJsonNetwork}, {22}, {25}},
        {{"list.clt", kJsonPlain}, {25}, {22}},
        {{"list.txt", kJsonPlain}, {}, {22, 25}}, // nothing tells the two apart
    };
    TempDir dir(kAccessFolder);
    for (const Case& c : cases) {
        const std::map<int, Identification> verdicts = Verdicts(dir, c.source);
        std::vector<int> yes, unsure;
        for (const auto& [kind, verdict] : verdicts) (verdict == Identification::Yes ? yes : unsure).push_back(kind);
        EXPECT_EQ(yes, c.yes) << c.source.name << ": " << c.source.bytes.substr(0, 60);
        EXPECT_EQ(unsure, c.unsure) << c.source.name << ": " << c.source.bytes.substr(0, 60);
        // "yes" is a promise: the format's reader converts the file and saves the list.
        for (int kind : yes) {
            ReaderRun run;
            EXPECT_EQ(RunConversion(run.context, dir / c.source.name, *FindSourceFormat(kind)).status,
                      ConversionStatus::Completed)
                << c.source.name << " as " << kind;
        }
    }
}

TEST(Identification, FilesOfNoFormatOrCutShortAreNoEverywhere) {
    TempDir dir(kAccessFolder);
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
    };
    for (const Source& source : sources) EXPECT_TRUE(Verdicts(dir, source).empty()) << source.name;
    EXPECT_TRUE(IdentifySource(dir / "missing.ini").empty());
}
