/*
 * Tests the INI parser and the readers that turn INI workstation lists into "Client.list".
 * IniFile::FromBytes parses bytes held in memory and IniFile(path) reads a file; ReadSection,
 * ReadString, Value, ReadValues, ReadSections and ForEachSection then query the parsed sections.
 * The reader tests run each Load function, mostly through ConvertFile, which returns the written
 * list and any messages. They compare that list with blocks built by HostSection, Section and
 * CrLf, where the kHost constants stand for the host's own mask, gateway and DNS lines.
 */
#include "FileIO.h"
#include "IniFile.h"
#include "Readers.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace std::string_literals; // "...\0..."s keeps the NULs
using namespace clientlist::test;

// Each case gives raw bytes, the section and key to look up, and the value expected; "<default>"
// as the expected value means the lookup fell through to the default passed below.
TEST(IniFile, ProfileStringRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string section, key, expected;
    };
    // 3000 characters is past the 2047 limit, so the matching case expects only the first 2047 of
    // them.
    const std::string longValue(3000, 'x');
    // In the last case the value is 2046 x's followed by one character that UTF-16 stores as two
    // units, so 2048 units in all. The cut at 2047 keeps the first unit of the pair alone, and the
    // test expects that to come back as "?". In "[A]B] text" the name is "A]B", because it ends at
    // the last ']' and the text after it is dropped.
    for (const Case& c : std::vector<Case>{
             {"case of section and key", "[Sec]\r\nKey=v\r\n", "SEC", "kEY", "v"},
             {"blanks around names and values", "  [ Sec ]  \n\t Key \t=  v w  \n", "Sec", "Key", "v w"},
             {"double quotes removed", "[S]\nk=\"a b\"\n", "S", "k", "a b"},
             {"single quotes removed", "[S]\nk='PC 07'\n", "S", "k", "PC 07"},
             {"mismatched quotes kept", "[S]\nk='x\"\n", "S", "k", "'x\""},
             {"comment defines no key", "[S]\n ;k=1\n", "S", "k", "<default>"},
             {"empty value", "[S]\nk=\n", "S", "k", ""},
             {"absent key", "[S]\nj=1\n", "S", "k", "<default>"},
             {"absent section", "[T]\nk=1\n", "S", "k", "<default>"},
             {"first of repeated keys", "[S]\nk=1\nk=2\n", "S", "k", "1"},
             {"value cut to 2047", "[S]\nk=" + longValue + "\n", "S", "k", longValue.substr(0, 2047)},
             {"UTF-16 LE with mark", "\xFF\xFE" + EncodeText("[网]\r\nk=吧\r\n", TextEncoding::Utf16LE), "网", "k",
              "吧"},
             {"GBK without mark", "[S]\nk=\xCD\xF8\n", "S", "k", "网"},
             {"UTF-8 without mark is read as ANSI", "[S]\nk=网\n", "S", "k", "缃?"},
             {"'[' without ']' opens no section", "[S]\n[ABC\nk=1\n", "S", "k", "1"},
             {"a lone '[' opens no section", "[S]\n[\nk=1\n", "S", "k", "1"},
             {"a line without '=' is no key", "[S]\nk\n", "S", "k", "<default>"},
             {"nor does it hide a later key", "[S]\nk\nk=2\n", "S", "k", "2"},
             {"the name runs to the last ']'", "[A]B] text\nk=1\n", "A]B", "k", "1"},
             {"NUL ends a value", "[S]\nk=ab\0cd\n"s, "S", "k", "ab"},
             {"NUL ends a key", "[S]\nk\0x=1\n"s, "S", "k", "1"},
             {"NUL ends a section name", "[S\0T]\nk=1\n"s, "S", "k", "1"},
             {"VT, FF and SUB are blanks", "[S]\x1A\n\x0Bk\x0C=\x1A v\x0B\n\x1A", "S", "k", "v"},
             {"other control characters are kept", "[S]\nk=\x01v\x02\n", "S", "k", "\x01v\x02"},
             {"the cut keeps half a surrogate pair",
              "\xFF\xFE" + EncodeText("[S]\nk=" + std::string(2046, 'x') + "\xF0\x9F\x98\x80\n", TextEncoding::Utf16LE),
              "S", "k", std::string(2046, 'x') + "?"},
         }) {
        // No file on disk is involved; the same parsing applies as for a file read from a path.
        IniFile file = IniFile::FromBytes(c.bytes);
        // Section and key are matched without regard to case, so "SEC" and "kEY" find "[Sec]" and
        // "Key".
        EXPECT_EQ(file.ReadSection(c.section).ReadString(c.key, "<default>"), c.expected) << c.name;
    }
}

TEST(IniFile, SectionsValuesAndMissingFiles) {
    // "k=" before any section belongs to no named section. "[]" and "[ ]" both open the unnamed
    // section. "[A]" and "[a]" are one name written two ways, yet each appears in the list of
    // sections.
    IniFile file =
        IniFile::FromBytes("k=before any section\n[A]\nx=1\ny = '2'\nflag\nempty=\n[b]\n[]\nu=1\n[ ]\n[a]\nz=3\n");
    EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"A", "b", "a"})); // "[]" and "[ ]" are not listed
    // "a" finds the first section named A. Its keys are x, y, flag and empty; z=3 from the later
    // "[a]" is not merged in.
    const IniSection a = file.ReadSection("a");
    // Quotes are stripped here too ("y=2"), and "flag", having no "=", does not appear.
    EXPECT_EQ(a.ReadValues(), (std::vector<std::string>{"x=1", "y=2", "empty="}));
    // Value matches keys without regard to case, like ReadString.
    EXPECT_EQ(a.Value("Y"), "2");
    // Value has no default parameter: a missing key gives an empty string.
    EXPECT_EQ(a.Value("missing"), "");
    EXPECT_FALSE(file.ReadSection("A").ValueExists("FLAG")); // a line without "=" is no key
    // An empty value still counts as a key that exists.
    EXPECT_TRUE(file.ReadSection("A").ValueExists("EMPTY"));
    EXPECT_FALSE(file.ReadSection("b").ValueExists("u")); // u belongs to the unnamed section
    // UTF-16 LE without a mark is ANSI text whose names end at their first NUL: nothing is named.
    EXPECT_TRUE(IniFile::FromBytes("[\0S\0]\0\n\0k\0=\0v\0"s).ReadSections().empty());
    // "[b]" is followed directly by "[]", so b holds no keys at all.
    EXPECT_FALSE(file.ReadSection("b").ValueExists("x"));

    // A walk hands every section over, a repeated name with its first section's keys.
    std::vector<std::string> walked;
    // The walk goes in file order and reports the second "a" with the keys of the first A section.
    // That is why it shows x=1 and never z=3.
    file.ForEachSection([&](std::string_view name, const IniSection& keys) {
        walked.push_back(std::string(name) + ":" + keys.ReadString("x", "-") + keys.ReadString("z", "-"));
    });
    // "b:--" because b has neither x nor z, so both lookups return the "-" default.
    EXPECT_EQ(walked, (std::vector<std::string>{"A:1-", "b:--", "a:1-"}));

    // "/tmp" is a directory, and opening it behaves like a missing file: no sections, and every
    // lookup returns its default.
    for (const std::string path : {"/nonexistent/wks.ini", "/tmp"}) { // missing, or no file
        IniFile missing(path);
        EXPECT_TRUE(missing.ReadSections().empty()) << path;
        EXPECT_EQ(missing.ReadSection("A").ReadString("x", "d"), "d") << path;
    }
}

// Sections are named by MACs written with dashes, colons or no separator, and each comes out
// uppercase with dashes. "[Options]" is no MAC, so it is written as all zeros, and "IPADDR" is
// found despite its case. "[001A2B3C4D5F]" and "[00:1A:2B:3C:4D:5F]" name the same MAC: the list
// holds one entry for it, with the later section's name. The file's Dns key is ignored and every
// entry gets the host's DNS.
TEST(RichReader, SectionsByMacWithHostDns) {
    TempDir dir;
    WriteFile(dir / "wks.ini", "[00-1a-2b-3c-4d-5e]\r\nWksName= PC01\r\nIpAddr=192.168.0.101\r\n"
                               "Netmask=255.255.255.0\r\nGateway=192.168.0.1\r\nDns=1.2.3.4\r\n"
                               "[Options]\r\nIPADDR=10.0.0.5\r\n"
                               "[001A2B3C4D5F]\r\nWksName=old\r\n"
                               "[00:1A:2B:3C:4D:5F]\r\nWksName='PC 07'\r\n");
    ReaderRun run;
    // The list is written next to the source file, as "Client.list" in the same directory.
    LoadRichDB(run.context, dir / "wks.ini");
    // Saved reports that the list was written.
    EXPECT_TRUE(run.context.Saved());
    EXPECT_EQ(ReadFile(dir / "Client.list"), CrLf({"[00-1A-2B-3C-4D-5E]",
                                                   "mac=00-1A-2B-3C-4D-5E",
                                                   "ip=192.168.0.101",
                                                   "computer=PC01",
                                                   "subnetmask=255.255.255.0",
                                                   "gateway=192.168.0.1",
                                                   "dns=10.9.9.53",
                                                   "",
                                                   "[00-00-00-00-00-00]",
                                                   "mac=00-00-00-00-00-00",
                                                   "ip=10.0.0.5",
                                                   "computer=",
                                                   "subnetmask=",
                                                   "gateway=",
                                                   "dns=10.9.9.53",
                                                   "",
                                                   "[00-1A-2B-3C-4D-5F]",
                                                   "mac=00-1A-2B-3C-4D-5F",
                                                   "ip=",
                                                   "computer=PC 07",
                                                   "subnetmask=",
                                                   "gateway=",
                                                   "dns=10.9.9.53",
                                                   ""}));

    // A file without sections empties "Client.list".
    WriteFile(dir / "wks.ini", "; only a comment\r\n");
    // The same context is used again, and the second load replaces the earlier list instead of
    // adding to it.
    LoadRichDB(run.context, dir / "wks.ini");
    EXPECT_EQ(ReadFile(dir / "Client.list"), "");
}

// A wksname key in any section, in any case, selects the export layout. In that layout sections
// without wksname are skipped, as "[3]" is. Otherwise the section name is the computer name: PC03
// has no MAC and is skipped, while PC04's bad MAC is written as zeros. PC02's empty Mask and
// absent Gateway both fall back to the host's values. In the second case the empty wksname in
// "[x]" picks the export layout, so nothing is written.
TEST(WzReaders, LayoutChosenByAnyWksNameKey) {
    struct Case {
        const char* name;
        std::string source;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"export layout: sections named anyhow, wksname in any case, nameless skipped",
              "[1]\r\nwksname=PC01\r\nMAC=00-1a-2b-3c-4d-5e\r\nIP= 192.168.0.11 \r\nMask=255.0.0.0\r\n"
              "[2]\r\nWKSNAME=PC02\r\nmac=001A2B3C4D5F\r\nip=192.168.0.12\r\n"
              "[3]\r\nMAC=00-1A-2B-3C-4D-60\r\nIP=192.168.0.13\r\n",
              HostSection("00-1A-2B-3C-4D-5E", "192.168.0.11", "PC01") +
                  HostSection("00-1A-2B-3C-4D-5F", "192.168.0.12", "PC02")},
             {"an empty wksname still selects the export layout",
              "[PC01]\r\nMAC=00-1A-2B-3C-4D-5E\r\nIP=192.168.0.11\r\n[x]\r\nWksName=\r\n", ""},
             {"computer-named layout: own mask and gateway, host values when empty or absent",
              "[PC01]\r\nMAC=00:1A:2B:3C:4D:5E\r\nIP=192.168.0.21\r\nMask= 255.255.0.0 \r\nGateway=192.168.0.1\r\n"
              "[PC02]\r\nMAC=001A2B3C4D5F\r\nIP=192.168.0.22\r\nMask=\r\n"
              "[PC03]\r\nIP=192.168.0.23\r\n"
              "[PC04]\r\nMAC=bad\r\nIP=192.168.0.24\r\n",
              Section("00-1A-2B-3C-4D-5E", {"mac=00-1A-2B-3C-4D-5E", "ip=192.168.0.21", "computer=PC01",
                                            "subnetmask=255.255.0.0", "gateway=192.168.0.1", kHostDns}) +
                  HostSection("00-1A-2B-3C-4D-5F", "192.168.0.22", "PC02") +
                  HostSection("00-00-00-00-00-00", "192.168.0.24", "PC04")},
             {"an empty file empties the list", "", ""},
         }) {
        // The file name passed here names the source file the reader is given.
        ConversionResult r = ConvertFile(LoadWZDB, "disklist.ini", c.source);
        EXPECT_EQ(r.clientList, c.expected) << c.name;
        // None of these inputs makes the reader show a message, not even the skipped sections.
        EXPECT_TRUE(r.messages.empty()) << c.name;
    }
}

// Only sections with the workstation prefix and a double underscore are kept. The first section
// has another prefix and "_002" has a single underscore, so both are left out. 003 has an empty
// ComName, 004 no WksIP and 005 no MAC, and all three are skipped. 006 shows that keys match in
// any case and that a bad MAC becomes zeros.
TEST(MzdReader, WorkstationSectionsOfAGbkFile) {
    const std::string source =
        EncodeText("[服务器__000]\r\nComName=SERVER\r\nWksIP=192.168.0.1\r\nMAC=00-1A-2B-3C-4D-00\r\n"
                   "[工作站__001]\r\nComName=收银台\r\nWksIP= 192.168.0.101\r\nMAC=00-1a-2b-3c-4d-5e\r\n"
                   "[工作站_002]\r\nComName=PC002\r\nWksIP=192.168.0.102\r\nMAC=00-1A-2B-3C-4D-02\r\n"
                   "[工作站__003]\r\nComName=\r\nWksIP=192.168.0.103\r\nMAC=00-1A-2B-3C-4D-03\r\n"
                   "[工作站__004]\r\nComName=PC004\r\nMAC=00-1A-2B-3C-4D-04\r\n"
                   "[工作站__005]\r\nComName=PC005\r\nWksIP=192.168.0.105\r\n"
                   "[工作站__006]\r\ncomname=PC006\r\nwksip=192.168.0.106\r\nmac=xyz\r\n",
                   TextEncoding::Ansi);
    ConversionResult r = ConvertFile(LoadMZDDB, "MZD.Ini", source);
    // The earlier list has no byte-order mark, so the new one is written in the ANSI code page too.
    EXPECT_EQ(r.clientList, EncodeText(HostSection("00-1A-2B-3C-4D-5E", "192.168.0.101", "收银台") +
                                           HostSection("00-00-00-00-00-00", "192.168.0.106", "PC006"),
                                       TextEncoding::Ansi));
}

// Each section uses ClientName/ClientIp when a ClientName key exists and PcName/PcIP otherwise. In
// 60, an empty ClientName still chooses the Client keys, so the section is skipped. 61 has
// CLIENTNAME but no ClientIp. 62 has neither key set. "[General]" and the all-zero MAC are skipped
// here, unlike in the Rich reader.
TEST(EwtReader, KeySetChosenPerSection) {
    ConversionResult r = ConvertFile(LoadEWTDb, "info.ini",
                                     "[00-1A-2B-3C-4D-5E]\r\nClientName=PC01\r\nClientIp=10.0.0.11\r\n"
                                     "[001a2b3c4d5f]\r\nPcName=PC02\r\nPcIP= 10.0.0.12\r\n"
                                     "[00-1A-2B-3C-4D-60]\r\nClientName=\r\nPcName=PC03\r\nPcIP=10.0.0.13\r\n"
                                     "[00-1A-2B-3C-4D-61]\r\nCLIENTNAME=PC04\r\nPcIP=10.0.0.14\r\n"
                                     "[00-1A-2B-3C-4D-62]\r\nName=PC05\r\nIP=10.0.0.15\r\n"
                                     "[General]\r\nClientName=PC06\r\nClientIp=10.0.0.16\r\n"
                                     "[00-00-00-00-00-00]\r\nPcName=PC07\r\nPcIP=10.0.0.17\r\n"
                                     "[00-1A-2B-3C-4D-63]\r\nClientName\r\nPcName=PC08\r\nPcIP=10.0.0.18\r\n");
    // "ClientName" without "=" is no key: the section uses the PcName keys.
    EXPECT_EQ(r.clientList, HostSection("00-1A-2B-3C-4D-5E", "10.0.0.11", "PC01") +
                                HostSection("00-1A-2B-3C-4D-5F", "10.0.0.12", "PC02") +
                                HostSection("00-1A-2B-3C-4D-63", "10.0.0.18", "PC08"));
}

// A workstation needs a 12-character section name, a 12-character Mac, a WksName and an IPAddr. A
// mask or gateway key that is absent takes the host's value, while one that is present but empty
// stays empty. SecDNS alone is dropped and the host DNS is used instead.
TEST(ObmReader, TwelveCharacterRulesAndAbsentVersusEmptyDefaults) {
    const std::string full = "Mac=001A2B3C4D5E\r\nWksName=PC01\r\nIPAddr=192.168.1.21\r\n";
    struct Case {
        const char* name;
        std::string section;
        std::string expected; // the workstation's lines after "computer=", or "" when skipped
    };
    for (const Case& c : std::vector<Case>{
             {"all keys",
              full + "NetMask=255.255.255.0\r\nGateWay=192.168.1.1\r\nPriDNS=192.168.1.1\r\nSecDNS=8.8.8.8\r\n",
              CrLf({"subnetmask=255.255.255.0", "gateway=192.168.1.1", "dns=192.168.1.1,8.8.8.8"})},
             {"absent mask and gateway take the host's", full + "PriDNS=1.1.1.1\r\n",
              CrLf({kHostMask, kHostGateway, "dns=1.1.1.1"})},
             {"empty mask and gateway stay empty", full + "NetMask=\r\nGateWay=\r\n",
              CrLf({"subnetmask=", "gateway=", kHostDns})},
             {"mask and gateway lines without '=' are no keys", full + "NetMask\r\nGateWay\r\n",
              CrLf({kHostMask, kHostGateway, kHostDns})},
             {"secondary without primary is dropped", full + "SecDNS=8.8.8.8\r\n",
              CrLf({kHostMask, kHostGateway, kHostDns})},
             {"17-character Mac skipped", "Mac=00-1A-2B-3C-4D-5E\r\nWksName=PC01\r\nIPAddr=192.168.1.21\r\n", ""},
             {"no WksName skipped", "Mac=001A2B3C4D5E\r\nIPAddr=192.168.1.21\r\n", ""},
             {"no IPAddr skipped", "Mac=001A2B3C4D5E\r\nWksName=PC01\r\n", ""},
         }) {
        // Each case becomes one section named "[001A2B3C4D5E]" with its own key lines after the
        // header.
        ConversionResult r = ConvertFile(LoadOBMDb, "obm.conf", "[001A2B3C4D5E]\r\n" + c.section);
        std::string expected;
        // An empty expectation means the section was skipped, so the whole list must come out
        // empty.
        if (!c.expected.empty())
            expected = CrLf({"[00-1A-2B-3C-4D-5E]", "mac=00-1A-2B-3C-4D-5E", "ip=192.168.1.21", "computer=PC01"}) +
                       c.expected + "\r\n";
        EXPECT_EQ(r.clientList, expected) << c.name;
    }

    // Only the length of the section name counts; a 12-character Mac that is no MAC gives zeros.
    ConversionResult r = ConvertFile(LoadOBMDb, "obm.conf",
                                     "[Settings]\r\nMac=001A2B3C4D5E\r\nWksName=S\r\nIPAddr=1.1.1.1\r\n"
                                     "[WORKSTATION1]\r\nMac=00000000000G\r\nWksName=W\r\nIPAddr=2.2.2.2\r\n"
                                     "[网吧收银台工作站一二三]\r\nMac=001A2B3C4D5F\r\nWksName=C\r\nIPAddr=3.3.3.3\r\n");
    // "[Settings]" has 8 characters and the name of "C" has 11, so both are skipped. Only
    // "[WORKSTATION1]" is written, and its Mac contains 'G', so it gets zeros.
    EXPECT_EQ(r.clientList, Section("00-00-00-00-00-00", {"mac=00-00-00-00-00-00", "ip=2.2.2.2", "computer=W",
                                                          kHostMask, kHostGateway, kHostDns}));
}

// Both readers write every section, and "[Config]", which is no MAC, is written as zeros.
TEST(YgxAndMtReaders, EverySectionWritten) {
    const std::string source = "[00-1A-2B-3C-4D-5E]\r\nIPAddr= 192.168.0.31\r\nName=PC31\r\n"
                               "Mask=255.255.255.0\r\nGateway=192.168.0.1\r\nDNS1=1.1.1.1\r\nDNS2=8.8.8.8\r\n"
                               "[001a2b3c4d5f]\r\nIPAddr=192.168.0.32\r\nMask=\r\nDNS1=1.1.1.1\r\n"
                               "[Config]\r\nIPAddr=192.168.0.33\r\nName=PC33\r\n";
    // This reader writes the host's mask, gateway and DNS whatever the file holds, and a missing
    // Name gives an empty computer name.
    ConversionResult ygx = ConvertFile(LoadYGXDB, "computer.ONC", source);
    EXPECT_EQ(ygx.clientList, HostSection("00-1A-2B-3C-4D-5E", "192.168.0.31", "PC31") +
                                  HostSection("00-1A-2B-3C-4D-5F", "192.168.0.32", "") +
                                  HostSection("00-00-00-00-00-00", "192.168.0.33", "PC33"));

    ConversionResult mt = ConvertFile(LoadMTDB, "site.pc", source);
    EXPECT_EQ(mt.clientList,
              Section("00-1A-2B-3C-4D-5E", {"mac=00-1A-2B-3C-4D-5E", "ip=192.168.0.31", "computer=PC31",
                                            "subnetmask=255.255.255.0", "gateway=192.168.0.1", "dns=1.1.1.1,8.8.8.8"}) +
                  Section("00-1A-2B-3C-4D-5F", {"mac=00-1A-2B-3C-4D-5F", "ip=192.168.0.32",
                                                "computer=", "subnetmask=", kHostGateway, "dns=1.1.1.1,"}) +
                  Section("00-00-00-00-00-00", {"mac=00-00-00-00-00-00", "ip=192.168.0.33", "computer=PC33", kHostMask,
                                                kHostGateway, "dns=,"}));
}

TEST(IniReaders, UnwritableListEscalatesAndKeepsNothingHalfDone) {
    // Every INI reader escalates: a directory in the way of "Client.list" ends the run with an
    // error for the driver, and no reader shows a message of its own.
    for (ReaderFunction reader : {LoadRichDB, LoadWZDB, LoadMZDDB, LoadEWTDb, LoadOBMDb, LoadYGXDB, LoadMTDB}) {
        TempDir dir;
        WriteFile(dir / "source.ini", "[00-1A-2B-3C-4D-5E]\r\nName=PC\r\n");
        // A directory at the list's path makes writing the list fail.
        std::filesystem::create_directory(NativePath(dir / "Client.list"));
        ReaderRun run;
        // Any exception passes; only the escalation itself is checked.
        EXPECT_ANY_THROW(reader(run.context, dir / "source.ini"));
        EXPECT_TRUE(run.ui.messages.empty());
        // The failed write must not be recorded as saved.
        EXPECT_FALSE(run.context.Saved());
    }
}

TEST(IniFile, SectionsWithManyKeys) {
    // Past a few keys lookups go through an index; the rules stay the same.
    std::string bytes = "[Big]\r\n";
    for (int i = 0; i < 40; ++i) bytes += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
    // K3 and K20 repeat earlier keys in another case, and "[big]" repeats the section name in
    // another case.
    bytes += "K3=repeated\r\nK20=repeated\r\n[big]\r\nk1=second section\r\n";
    IniFile file = IniFile::FromBytes(bytes);
    const IniSection big = file.ReadSection("BIG");
    // The first "k3=v3" wins over the later "K3=repeated" even when the lookup goes through the
    // index.
    EXPECT_EQ(big.ReadString("K3", ""), "v3");
    EXPECT_EQ(big.ReadString("k20", ""), "v20");
    EXPECT_EQ(big.ReadString("k39", ""), "v39");
    EXPECT_EQ(big.ReadString("k40", "absent"), "absent");
    // 40 entries and not 42: ReadValues lists each key once, so the repeated K3 and K20 add
    // nothing.
    EXPECT_EQ(big.ReadValues().size(), 40u);
    EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"Big", "big"}));
}
