#include "IniFile.h"
#include "Readers.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

TEST(IniFile, ProfileStringRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string section, key, expected;
    };
    const std::string longValue(3000, 'x');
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
             {"UTF-16 LE with mark", "\xFF\xFE" + EncodeText("[网]\r\nk=吧\r\n", TextEncoding::Utf16LE), "网", "k", "吧"},
             {"GBK without mark", "[S]\nk=\xCD\xF8\n", "S", "k", "网"},
             {"UTF-8 without mark is read as ANSI", "[S]\nk=网\n", "S", "k", "缃?"},
         }) {
        IniFile file = IniFile::FromBytes(c.bytes);
        EXPECT_EQ(file.ReadString(c.section, c.key, "<default>"), c.expected) << c.name;
    }
}

TEST(IniFile, SectionsValuesAndMissingFiles) {
    IniFile file = IniFile::FromBytes("k=before any section\n[A]\nx=1\ny = '2'\nflag\n[b]\n[a]\nz=3\n");
    EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"A", "b", "a"}));
    std::vector<std::string> values = file.ReadSectionValues("a");
    EXPECT_EQ(values, (std::vector<std::string>{"x=1", "y=2", "flag="}));
    EXPECT_EQ(ValueOf(values, "Y"), "2");
    EXPECT_EQ(ValueOf(values, "missing"), "");
    EXPECT_TRUE(file.ValueExists("A", "FLAG"));
    EXPECT_FALSE(file.ValueExists("b", "x"));

    IniFile missing("/nonexistent/wks.ini");
    EXPECT_TRUE(missing.ReadSections().empty());
    EXPECT_EQ(missing.ReadString("A", "x", "d"), "d");
}

TEST(RichReader, SectionsByMacWithHostDns) {
    TempDir dir;
    WriteFile(dir / "wks.ini", "[00-1a-2b-3c-4d-5e]\r\nWksName= PC01\r\nIpAddr=192.168.0.101\r\n"
                               "Netmask=255.255.255.0\r\nGateway=192.168.0.1\r\nDns=1.2.3.4\r\n"
                               "[Options]\r\nIPADDR=10.0.0.5\r\n"
                               "[001A2B3C4D5F]\r\nWksName=old\r\n"
                               "[00:1A:2B:3C:4D:5F]\r\nWksName='PC 07'\r\n");
    ReaderRun run;
    LoadRichDB(run.context, dir / "wks.ini");
    EXPECT_TRUE(run.context.Saved());
    EXPECT_EQ(ReadFile(dir / "Client.list"),
              CrLf({"[00-1A-2B-3C-4D-5E]", "mac=00-1A-2B-3C-4D-5E", "ip=192.168.0.101", "computer=PC01",
                    "subnetmask=255.255.255.0", "gateway=192.168.0.1", "dns=10.9.9.53", "",
                    "[00-00-00-00-00-00]", "mac=00-00-00-00-00-00", "ip=10.0.0.5", "computer=", "subnetmask=",
                    "gateway=", "dns=10.9.9.53", "",
                    "[00-1A-2B-3C-4D-5F]", "mac=00-1A-2B-3C-4D-5F", "ip=", "computer=PC 07", "subnetmask=",
                    "gateway=", "dns=10.9.9.53", ""}));

    // A file without sections empties "Client.list".
    WriteFile(dir / "wks.ini", "; only a comment\r\n");
    LoadRichDB(run.context, dir / "wks.ini");
    EXPECT_EQ(ReadFile(dir / "Client.list"), "");
}
