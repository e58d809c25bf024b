/*
 * Tests each product reader that turns a client database (mostly XML, one SQLite file) into the
 * "Client.list" text, through ConvertFile from the test support. A case gives the source bytes and
 * the expected list, "<unchanged>", or "<raised>" when the error reaches the driver.
 * ExpectConversions adds the shared rules: a raised error leaves the list as it was, and only an
 * unchanged outcome may come with messages. ExpectMalformedFileKeepsList checks the common
 * read-error message. Record and HostSection build expected sections keyed by MAC, and the last
 * test covers the typed Collections binding that writes through XmlDocument.
 */
#include "I8.h"
#include "Readers.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

struct Case {
    const char* name;
    std::string source;
    std::string expected; // the new "Client.list", "<unchanged>", or "<raised>" for the driver's error
};

// Runs each case through ConvertFile with the given file name, since some readers check the name
// or its extension as well as the content.
void ExpectConversions(ReaderFunction reader, const std::string& fileName, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        ConversionResult r = ConvertFile(reader, fileName, c.source);
        // A raised case is compared only through the flag. The next check then makes sure that the
        // list it left behind was not rewritten.
        EXPECT_EQ(r.raised ? "<raised>" : r.clientList, c.expected) << c.name;
        if (c.expected == "<raised>") {
            EXPECT_EQ(r.clientList, "<unchanged>") << c.name;
        }
        // This holds for raised cases too, so an error that reaches the driver must not also
        // appear as a message. Only cases that keep the list may show one.
        if (c.expected != "<unchanged>") {
            EXPECT_TRUE(r.messages.empty()) << c.name;
        }
    }
}

// A file that is not well-formed shows the read error and keeps the earlier list.
void ExpectMalformedFileKeepsList(ReaderFunction reader, const std::string& fileName) {
    // The tag mismatch is the same one checked in the XML layer tests. Each reader must put that
    // layer's message after its own prefix and keep the earlier list.
    ConversionResult r = ConvertFile(reader, fileName, "<KB><wks></KB>");
    EXPECT_EQ(r.clientList, "<unchanged>");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "读取数据库文件异常：XML 格式错误，在第 1 行 (not well-formed XML)：Opening and ending "
                             "tag mismatch: wks line 1 and KB");
}

// Builds one section keyed by the MAC, with its six keys in this fixed order; the expected text
// depends on that order.
std::string Record(const std::string& mac, const std::string& ip, const std::string& computer, const std::string& mask,
                   const std::string& gateway, const std::string& dns) {
    return Section(mac, {"mac=" + mac, "ip=" + ip, "computer=" + computer, "subnetmask=" + mask, "gateway=" + gateway,
                         "dns=" + dns});
}

} // namespace

TEST(KbReader, GroupsWorkstationsAndRoot) {
    const std::string wks = "<wks><w cName=\"PC01\" MAC=\"001A2B3C4D5E\" clientIP=\"10.0.0.1\"/></wks>";
    ExpectConversions(
        LoadKBDB, "kb.xml",
        {
            {"groups after the workstations, any-case names, skipped workstations",
             "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<kb>\r\n <WKS>\r\n"
             "  <w cName=\"PC01\" MAC=\"00:1a:2b:3c:4d:5e\" clientIP=\"192.168.0.11\"/>\r\n"
             "  <!-- retired -->\r\n"
             "  <w cName=\"PC02\" MAC=\"000000000000\" clientIP=\"192.168.0.12\"/>\r\n"
             "  <w cName=\"\" MAC=\"00-1A-2B-3C-4D-60\" clientIP=\"192.168.0.13\"/>\r\n"
             "  <w cName=\"PC04\" mac=\"00-1A-2B-3C-4D-61\" clientIP=\"192.168.0.14\"/>\r\n"
             "  <w cName=\"PC05\" MAC=\"00-1A-2B-3C-4D-62\"><nested/></w>\r\n"
             " </WKS>\r\n"
             " <NETGROUP><g gateway=\"\" dns1=\"\" dns2=\"8.8.8.8\"/><g gateway=\"1.1.1.1\"/></NETGROUP>\r\n"
             " <areaGroup><a subMask=\"255.255.255.0\"/></areaGroup>\r\n</kb>\r\n",
             Record("00-1A-2B-3C-4D-5E", "192.168.0.11", "PC01", "255.255.255.0", "10.9.9.1", ",8.8.8.8") +
                 Record("00-1A-2B-3C-4D-62", "", "PC05", "255.255.255.0", "10.9.9.1", ",8.8.8.8")},
            {"no groups: empty settings", "<KB>" + wks + "</KB>",
             Record("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01", "", "", "")},
            {"both DNS servers",
             "<KB><netGroup><g gateway=\"10.0.0.254\" dns1=\"1.1.1.1\" dns2=\"2.2.2.2\"/></netGroup>" + wks + "</KB>",
             Record("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01", "", "10.0.0.254", "1.1.1.1,2.2.2.2")},
            {"a later empty group gives the host's values",
             "<KB><netGroup><g gateway=\"10.0.0.254\" dns1=\"1.1.1.1\"/></netGroup>" + wks +
                 "<netGroup/><areaGroup/></KB>",
             HostSection("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01")},
            {"root of another product", "<LC>" + wks + "</LC>", "<raised>"},
            {"empty file", "", "<raised>"},
            {"root without workstations empties the list", "<KB><wks/></KB>", ""},
            {"a group's first child that is no element", "<KB><netGroup><!--x--></netGroup>" + wks + "</KB>",
             "<unchanged>"},
        });
    // Runs last, after the table, so a malformed file is also checked against the shared
    // read-error message.
    ExpectMalformedFileKeepsList(LoadKBDB, "kb.xml");
}

TEST(LcAndPxdReaders, HostSettingsAndTheirOwnNames) {
    // In the first case, PC02 uses attribute names that this reader ignores, and the second wks
    // block repeats PC01's MAC in another form. The later entry wins, and its IP keeps its spaces,
    // so one host section remains.
    ExpectConversions(
        LoadLCDB, "LC.xml",
        {
            {"LC.xml",
             "<lc><wks><w cName=\"PC01\" MAC=\"00-1a-2b-3c-4d-5e\" clientIP=\"10.0.0.1\"/>"
             "<w ComName=\"PC02\" MAC=\"00-1A-2B-3C-4D-5F\" WksIP=\"10.0.0.2\"/></wks>"
             "<wks><w cName=\"PC01\" MAC=\"001A2B3C4D5E\" clientIP=\" 10.0.0.3 \"/></wks></lc>",
             HostSection("00-1A-2B-3C-4D-5E", " 10.0.0.3 ", "PC01")},
            {"PXD root", "<PXD/>", "<raised>"},
            {"GBK declared, Chinese names (written back in the ANSI code page)",
             EncodeText("<?xml version=\"1.0\" encoding=\"GBK\"?><LC><wks><w cName=\"收银台\" MAC=\"001A2B3C4D5E\" "
                        "clientIP=\"10.0.0.1\"/></wks></LC>",
                        TextEncoding::Ansi),
             EncodeText(HostSection("00-1A-2B-3C-4D-5E", "10.0.0.1", "收银台"), TextEncoding::Ansi)},
        });
    // This reader reads the ComName and WksIP attributes instead and skips the cName/clientIP
    // entry; the workstation element's name may be Wks or wks.
    ExpectConversions(
        LoadS9DB, "PXD.xml",
        {
            {"PXD.xml",
             "<PXD><Wks><w ComName=\"PC02\" MAC=\"00-1A-2B-3C-4D-5F\" WksIP=\"10.0.0.2\"/>"
             "<w cName=\"PC01\" MAC=\"00-1a-2b-3c-4d-5e\" clientIP=\"10.0.0.1\"/></Wks></PXD>",
             HostSection("00-1A-2B-3C-4D-5F", "10.0.0.2", "PC02")},
            {"UTF-16 with mark",
             "\xFF\xFE" +
                 EncodeText("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<PXD>\r\n <wks>\r\n"
                            "  <w ComName=\"网吧01\" MAC=\"001A2B3C4D5E\" WksIP=\"10.0.0.1\"/>\r\n </wks>\r\n</PXD>",
                            TextEncoding::Utf16LE),
             EncodeText(HostSection("00-1A-2B-3C-4D-5E", "10.0.0.1", "网吧01"), TextEncoding::Ansi)},
        });
    ExpectMalformedFileKeepsList(LoadLCDB, "LC.xml");
}

TEST(FgzReader, NMenuXml) {
    const std::string computers =
        "<Computer Name=\"PC01\" MAC=\"00-1a-2b-3c-4d-5e\" IP=\"10.0.0.1\" Netmask=\"255.0.0.0\" "
        "Gateway=\"10.0.0.254\"/><!-- c --><computer Name=\"PC02\" MAC=\"001A2B3C4D5F\" IP=\"10.0.0.2\"/>"
        "<Computer Name=\"\" MAC=\"001A2B3C4D60\"/><Computer Name=\"PC04\" MAC=\"bad\"/>";
    ExpectConversions(LoadFGZDb, "nmenu.xml",
                      {
                          {"version 1.0", "<nmenu Version=\"1.0\">" + computers + "</nmenu>",
                           Record("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01", "255.0.0.0", "10.0.0.254", "10.9.9.53") +
                               Record("00-1A-2B-3C-4D-5F", "10.0.0.2", "PC02", "", "", "10.9.9.53")},
                          {"another version", "<NMenu Version=\"1.0 \">" + computers + "</NMenu>", "<raised>"},
                          {"no version", "<NMenu>" + computers + "</NMenu>", "<raised>"},
                      });
    // The extension is matched regardless of case, and a root without computers empties the list.
    ExpectConversions(LoadFGZDb, "NMENU.XML", {{"upper-case extension", "<NMenu Version=\"1.0\"/>", ""}});
    ExpectConversions(LoadFGZDb, "nmenu.txt", {{"other extension", "<NMenu Version=\"1.0\"/>", "<raised>"}});
    ExpectMalformedFileKeepsList(LoadFGZDb, "nmenu.xml");
}

TEST(FgzReader, NMenuDb) {
    TempDir dir;
    // Four rows cover a dashed lower-case MAC, a colon MAC with trailing text, a NULL MAC and an
    // empty MAC.
    MakeSqliteFile(dir / "nmenu.db", "CREATE TABLE C_Computer(Name, IP, MAC, Other);"
                                     "INSERT INTO C_Computer VALUES('PC01','10.0.0.1','00-1a-2b-3c-4d-5e','x');"
                                     "INSERT INTO C_Computer VALUES('PC02','10.0.0.2','00:1a:2b:3c:4d:5f-extra','x');"
                                     "INSERT INTO C_Computer VALUES('PC03','10.0.0.3',NULL,'x');"
                                     "INSERT INTO C_Computer VALUES('PC04','10.0.0.4','','x');");
    // The earlier list must be replaced wholly, not merged.
    WriteFile(dir / "Client.list", kEarlierList);
    ReaderRun run;
    LoadFGZDb(run.context, dir / "nmenu.db");
    // The colon MAC keeps its colons, is upper-cased and loses everything past its 17 characters.
    // The NULL row gives nothing, while the empty-string row is kept with an empty key.
    EXPECT_EQ(ReadFile(dir / "Client.list"), HostSection("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01") +
                                                 HostSection("00:1A:2B:3C:4D:5F", "10.0.0.2", "PC02") +
                                                 HostSection("", "10.0.0.4", "PC04"));

    MakeSqliteFile(dir / "other.db", "CREATE TABLE t(x);");
    ReaderRun missingTable;
    // Without the C_Computer table the reader shows one connection message and saves nothing.
    LoadFGZDb(missingTable.context, dir / "other.db");
    ASSERT_EQ(missingTable.ui.Texts().size(), 1u);
    EXPECT_EQ(missingTable.ui.Texts()[0], "连接数据库异常：no such table: C_Computer");
    EXPECT_FALSE(missingTable.context.Saved());
}

TEST(ICafeReader, IntegerAddressesFromChildElements) {
    auto config = [](const std::string& children) { return "<ClientConfig>" + children + "</ClientConfig>"; };
    ExpectConversions(
        LoadiCafeDB, "ClientConfig.xml",
        {
            {"all values, and the workstations without a MAC",
             "<clientinfor>" +
                 config("<Mac>001a2b3c4d5e</Mac><IP>3232235777</IP><Name>PC01</Name><Mask>$FFFFFF00</Mask>"
                        "<Gateway>-1</Gateway><DNS1>0x08080808</DNS1><DNS2>134744072</DNS2>") +
                 config("<Mac>000000000000</Mac><Name>none</Name>") +
                 config("<Mac>00-00-00-00-00-00</Mac><Name>zero</Name>") +
                 config("<mac>001A2B3C4D5F</mac><IP>not a number</IP>") + "<Other/></clientinfor>",
             Record("00-1A-2B-3C-4D-5E", "192.168.1.1", "PC01", "255.255.255.0", "255.255.255.255", "8.8.8.8,8.8.8.8") +
                 Record("00-00-00-00-00-00", "0.0.0.0", "", "0.0.0.0", "0.0.0.0", "0.0.0.0,0.0.0.0")},
            {"nested content in a value", "<ClientInfor>" + config("<Name><b>x</b></Name>") + "</ClientInfor>",
             "<unchanged>"},
            {"another root", "<ClientConfig/>", "<raised>"},
        });
}

TEST(YzReader, SettingsCarriedAcrossBlocksAndInitiators) {
    // Each setting is an element named after the setting, with its value in a value attribute.
    auto param = [](const std::string& name, const std::string& value) {
        return "<" + name + " value=\"" + value + "\"/>";
    };
    // Settings missing from an initiator carry over from the one before. So PC03 takes PC02's MAC
    // and replaces PC02's record, and both take PC01's IP. The entries with an empty name or the
    // MAC "bad" give no record.
    const std::string initiators = "<initiator>"
                                   "<initiator>" +
                                   param("name", "PC01") + param("ip", "10.0.0.1") + param("mac", "00-1a-2b-3c-4d-5e") +
                                   "</initiator>"
                                   "<initiator>" +
                                   param("NAME", "PC02") + param("MAC", "001A2B3C4D5F") +
                                   "</initiator>" // ip carried over
                                   "<initiator>" +
                                   param("name", "PC03") +
                                   "</initiator>" // mac carried over
                                   "<initiator>" +
                                   param("name", "") + param("mac", "001A2B3C4D60") +
                                   "</initiator>"
                                   "<initiator>" +
                                   param("name", "PC05") + param("mac", "bad") +
                                   "</initiator>"
                                   "<other/></initiator>";
    ExpectConversions(
        LoadYZDB, "db.xml",
        {
            {"two blocks after the initiators: the second DNS appended per block",
             "<any>" + initiators + "<param><param>" + param("dhcp_ip_mask", "255.255.255.0") +
                 param("dhcp_dns_1", "1.1.1.1") + param("DHCP_DNS_2", "2.2.2.2") + "</param><!-- c --><param>" +
                 param("dhcp_gateway", "") + "</param></param></any>",
             Record("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01", "255.255.255.0", "10.9.9.1", "1.1.1.1,2.2.2.2,2.2.2.2") +
                 Record("00-1A-2B-3C-4D-5F", "10.0.0.1", "PC03", "255.255.255.0", "10.9.9.1",
                        "1.1.1.1,2.2.2.2,2.2.2.2")},
            {"only the second DNS",
             "<db><param><param>" + param("dhcp_dns_2", "2.2.2.2") + "</param></param>" + initiators + "</db>",
             Record("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01", "", "10.9.9.1", ",2.2.2.2") +
                 Record("00-1A-2B-3C-4D-5F", "10.0.0.1", "PC03", "", "10.9.9.1", ",2.2.2.2")},
            {"an empty settings group gives the host's values", "<db><param/>" + initiators + "</db>",
             HostSection("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01") +
                 HostSection("00-1A-2B-3C-4D-5F", "10.0.0.1", "PC03")},
            {"no settings and a first initiator without mac",
             "<db><initiator><initiator>" + param("name", "PC01") + param("Value", "x") +
                 "</initiator></initiator></db>",
             Record("", "", "PC01", "", "", "")},
            {"another product's file empties the list", "<config><item/></config>", ""},
        });
}

TEST(I8XmlReader, MergesIntoTheEarlierList) {
    const std::string earlier = Section("00-1A-2B-3C-4D-5E", {"mac=00-1A-2B-3C-4D-5E", "ip=old", "extra=kept"}) +
                                Section("AA-BB-CC-DD-EE-FF", {"mac=AA-BB-CC-DD-EE-FF"});
    // This reader merges by MAC into the list given as the last argument instead of starting from
    // an empty one.
    ConversionResult r =
        ConvertFile(LoadI8XMLDb, "i8.xml",
                    "<Collections>"
                    "<Computer Name=\"PC01\"><MacAddr>00:1a:2b:3c:4d:5e</MacAddr><NetAddr>10.0.0.1</NetAddr>"
                    "<Gateway>10.0.0.254</Gateway><Status>x</Status></Computer>"
                    "<computer Name=\"lower\"><MacAddr>00-1A-2B-3C-4D-99</MacAddr></computer>"
                    "<Computer><Name>child, not attribute</Name><NetAddr>10.0.0.2</NetAddr></Computer>"
                    "<Computer Name=\"PC03\"><MacAddr>bad</MacAddr></Computer>"
                    "</Collections>",
                    earlier);
    EXPECT_FALSE(r.raised);
    // The matching section keeps its extra key, gets the new IP and has computer plus the host's
    // mask, gateway and DNS appended. The Gateway element is not used. The lower-case computer
    // element and the entry without a Name attribute add nothing, and the MAC "bad" becomes all
    // zeros.
    EXPECT_EQ(r.clientList, Section("00-1A-2B-3C-4D-5E", {"mac=00-1A-2B-3C-4D-5E", "ip=10.0.0.1", "extra=kept",
                                                          "computer=PC01", kHostMask, kHostGateway, kHostDns}) +
                                Section("AA-BB-CC-DD-EE-FF", {"mac=AA-BB-CC-DD-EE-FF"}) +
                                HostSection("00-00-00-00-00-00", "", "PC03"));

    // A lower-case root, an element inside MacAddr, an unclosed root and an empty file must each
    // raise and leave the list as it was.
    for (const char* wrong :
         {"<collections/>", "<Collections><Computer><MacAddr><b/></MacAddr></Computer></Collections>", "<Collections>",
          ""}) {
        ConversionResult failed = ConvertFile(LoadI8XMLDb, "i8.xml", wrong, earlier);
        EXPECT_TRUE(failed.raised) << wrong;
        EXPECT_EQ(failed.clientList, "<unchanged>") << wrong;
    }
}

TEST(I8Binding, ReadsAndWritesTheTwelveProperties) {
    XmlDocument document = XmlDocument::CreateEmpty();
    // Binding an empty document creates the Collections root and returns the typed list of
    // computers over it.
    auto computers = i8::BindCollectionsRoot(document);
    EXPECT_EQ(document.DocumentElement().Name(), "Collections");
    auto second = computers->Add();
    second->SetName("PC02");
    second->SetCahceSize(512);
    // Insert(0) puts the new computer before the one added first, so the indexes below are 0 for
    // first and 1 for second.
    auto first = computers->Insert(0);
    first->SetMacAddr("00-1A-2B-3C-4D-5E");
    first->SetMacAddr("00-1A-2B-3C-4D-5F"); // replaces, no second element
    first->SetDescription("a < b");
    ASSERT_EQ(computers->Count(), 2);
    EXPECT_EQ(computers->Computer(0)->GetMacAddr(), "00-1A-2B-3C-4D-5F");
    EXPECT_EQ(computers->Computer(0)->GetDescription(), "a < b");
    EXPECT_EQ(computers->Computer(1)->GetName(), "PC02");
    EXPECT_EQ(computers->Computer(1)->GetCahceSize(), 512);
    EXPECT_EQ(computers->Computer(1)->GetIOTimeout(), 0);
    // The first computer holds two child elements, MacAddr and Description, which confirms that
    // the second SetMacAddr replaced the first.
    EXPECT_EQ(document.DocumentElement().ChildNodes()[0].ChildNodes().size(), 2u);
    // Remove returns the index the computer had; Delete then removes by index, leaving none.
    EXPECT_EQ(computers->Remove(*computers->Computer(0)), 0);
    computers->Delete(0);
    EXPECT_EQ(computers->Count(), 0);
    EXPECT_THROW(computers->Computer(0), std::out_of_range);
}
