/*
 * Tests the text and JSON readers. DecodeTextLines is checked first for encodings and line breaks.
 * Each reader then goes through ConvertFile, which runs it on a source.txt over a given earlier
 * list and returns the resulting list, the UI messages and whether it raised. Some readers replace
 * the list and others append their sections after the earlier one, as the expected texts show. A
 * failure either shows a message or raises, and in both cases the earlier list must remain.
 */
#include "ErrorPolicy.h"
#include "Readers.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Short alias for the shared earlier list used in the expected texts.
const std::string& kEarlier = kEarlierList;
using Outcome = ConversionResult;

// earlier defaults to kEarlier; pass an empty string to see a reader's own output alone.
Outcome Convert(ReaderFunction reader, const std::string& source, const std::string& earlier = kEarlier) {
    return ConvertFile(reader, "source.txt", source, earlier);
}

} // namespace

// CR, LF and CRLF each end a line, and a final break adds no empty line. A CR followed by CRLF
// counts as two breaks, so "a\r\r\nb" gives a, an empty line, then b. Text after a NUL is dropped.
TEST(TextFile, EncodingsAndLineBreaks) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        TextFileEncoding encoding;
        Lines expected;
    };
    // Without a mark the bytes are read as GBK, while EF BB BF, FF FE and FE FF select UTF-8,
    // UTF-16LE and UTF-16BE.
    for (const Case& c : std::vector<Case>{
             {"", TextFileEncoding::ByteOrderMarkOrAnsi, {}},
             {"\r\n", TextFileEncoding::ByteOrderMarkOrAnsi, {""}},
             {"a\r\nb\rc\nd", TextFileEncoding::ByteOrderMarkOrAnsi, {"a", "b", "c", "d"}},
             {"a\n\nb\n", TextFileEncoding::ByteOrderMarkOrAnsi, {"a", "", "b"}},
             {"a\r\r\nb\n\rc\r", TextFileEncoding::ByteOrderMarkOrAnsi, {"a", "", "b", "", "c"}},
             {"\ra\rb\rc", TextFileEncoding::ByteOrderMarkOrAnsi, {"", "a", "b", "c"}},         // old Mac line ends
             {std::string("a\nb\0c\nd", 7), TextFileEncoding::ByteOrderMarkOrAnsi, {"a", "b"}}, // NUL ends the text
             {"\xCD\xF8\xB0\xC9", TextFileEncoding::ByteOrderMarkOrAnsi, {"网吧"}},             // GBK without a mark
             {"\xEF\xBB\xBF网吧", TextFileEncoding::ByteOrderMarkOrAnsi, {"网吧"}},
             {"\xFF\xFE" + EncodeText("a\r\n网", TextEncoding::Utf16LE),
              TextFileEncoding::ByteOrderMarkOrAnsi,
              {"a", "网"}},
             {"\xFE\xFF" + EncodeText("a\n网", TextEncoding::Utf16BE),
              TextFileEncoding::ByteOrderMarkOrAnsi,
              {"a", "网"}},
             {"\xEF\xBB\xBF网吧", TextFileEncoding::Utf8, {"网吧"}},
             {"网吧", TextFileEncoding::Utf8, {"网吧"}},
             {"\xFF\xFEx", TextFileEncoding::Utf8, {"??x"}}, // no UTF-16 when UTF-8 is named
         }) {
        // When Utf8 is named, FF FE is not a mark but two invalid bytes, and each one becomes ?.
        Lines lines;
        for (std::string_view line : DecodeTextLines(c.bytes, c.encoding)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.expected) << c.bytes;
    }
}

// The header line names the columns in any order and case, and values are trimmed. A blank before
// a header name leaves the list empty. A quoted field may hold a comma, and lines with too few
// fields are skipped. Every bad MAC shares the 00-00-00-00-00-00 section, where the later row B
// wins.
TEST(XinYReader, HeaderDecidesTheColumns) {
    struct Case {
        const char* name;
        std::string source;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"example", "NAME,IP,MAC\r\nPC01, 192.168.1.11 ,00:1a:2b:3c:4d:5e\r\n",
              HostSection("00-1A-2B-3C-4D-5E", "192.168.1.11", "PC01")},
             {"other order, lower case", "mac,name,ip\n001A2B3C4D5E,PC02,10.0.0.2\n",
              HostSection("00-1A-2B-3C-4D-5E", "10.0.0.2", "PC02")},
             {"blank before a header name", "NAME, IP,MAC\nPC01,10.0.0.1,001A2B3C4D5E\n", ""},
             {"short line skipped", "NAME,IP,MAC\nPC01,10.0.0.1\n\"PC,01\",10.0.0.2,001A2B3C4D5E\n",
              HostSection("00-1A-2B-3C-4D-5E", "10.0.0.2", "PC,01")},
             {"only a line break", "\r\n", ""},
             {"bad MAC goes to the zero section", "NAME,IP,MAC\nA,1.1.1.1,xx\nB,2.2.2.2,yy\n",
              HostSection("00-00-00-00-00-00", "2.2.2.2", "B")},
         }) {
        // XinY replaces the earlier list: no expected text here contains kEarlier.
        Outcome o = Convert(LoadXinYDb, c.source);
        EXPECT_TRUE(o.messages.empty()) << c.name;
        EXPECT_EQ(o.clientList, c.expected) << c.name;
    }
}

// XinY and SWYUN show a message for an empty file and keep the list, while FGZ shows none and
// writes the earlier content back.
TEST(TextReaders, EmptyFileMessageLeavesTheEarlierList) {
    for (ReaderFunction reader : {LoadXinYDb, LoadSWYUNDb}) {
        Outcome o = Convert(reader, "");
        EXPECT_EQ(o.messages, std::vector<std::string>{"指定的文件内容为空！"});
        EXPECT_EQ(o.clientList, "<unchanged>");
    }
    Outcome fgz = Convert(LoadFGZtxt, "");
    EXPECT_TRUE(fgz.messages.empty());
    EXPECT_EQ(fgz.clientList, "<unchanged>"); // rewritten with its earlier content
}

// Lines with eleven |-separated fields and a usable MAC become sections appended after the earlier
// list; the ten-field line and the line with an empty MAC are dropped.
TEST(FgzExportReader, ElevenFieldsAndAValidMacMergeIntoTheEarlierList) {
    const std::string eleven = "0|PC01|00-1a-2b-3c-4d-5e|10.0.0.1|4|5|6|7|8|9|10\n";
    const std::string ten = "0|PC02|00-1a-2b-3c-4d-5f|10.0.0.2|4|5|6|7|8|9\n";
    const std::string badMac = "0|PC03||10.0.0.3|4|5|6|7|8|9|10\n";
    Outcome o = Convert(LoadFGZtxt, eleven + ten + badMac);
    EXPECT_EQ(o.clientList, kEarlier + HostSection("00-1A-2B-3C-4D-5E", "10.0.0.1", "PC01"));
}

// Fields are split at blanks. The double blank in the PC02 line gives an empty ip and the zero-MAC
// section. An empty line, a lone line break or a two-field line raises instead, and then nothing
// is written.
TEST(SwyunReader, BlankDelimitedLinesAndTheShortLineError) {
    Outcome ok = Convert(LoadSWYUNDb, "PC01 192.168.0.8 00-1A-2B-3C-4D-5E\nPC02  192.168.0.9\n");
    EXPECT_EQ(ok.clientList,
              HostSection("00-1A-2B-3C-4D-5E", "192.168.0.8", "PC01") + HostSection("00-00-00-00-00-00", "", "PC02"));
    for (const std::string& bad : {std::string("PC01 192.168.0.8 001A2B3C4D5E\n\nPC02 1.1.1.1 001A2B3C4D5F\n"),
                                   std::string("\r\n"), std::string("PC01 192.168.0.8\n")}) {
        Outcome o = Convert(LoadSWYUNDb, bad);
        EXPECT_TRUE(o.raised) << bad;
        EXPECT_EQ(o.clientList, "<unchanged>") << bad;
    }
}

// XY2 and SWP read the same JSON. Elements are appended after the earlier list, and text after the
// closing brace is ignored. dns is dns1 and dns2 joined by a comma, and non-string values are
// written as their JSON text. A missing MAC gives the [] section, while the element with an empty
// pc and the one with the all-zero MAC give no section.
TEST(JsonReaders, NewXinYAndShunWuPan) {
    const std::string element = R"({"mac":"00:1a:2b:3c:4d:5e","ip":"192.168.0.21","pc":"PC21","netMk":"255.255.255.0",)"
                                R"("netGW":"192.168.0.1","dns1":"114.114.114.114"})";
    const std::string doc = R"({"macList":[)" + element +
                            R"(,{"mac":"001a2b3c4d5f","pc":""},{"mac":"00:00:00:00:00:00","pc":"zero"},)"
                            R"({"pc":"no mac","ip":7,"netMk":true,"dns1":null,"dns2":"8.8.8.8"}]} trailing text)";
    Outcome xy = Convert(LoadXY2DB, doc);
    EXPECT_TRUE(xy.messages.empty());
    EXPECT_EQ(xy.clientList,
              kEarlier + CrLf({"[00-1A-2B-3C-4D-5E]", "mac=00-1A-2B-3C-4D-5E", "ip=192.168.0.21", "computer=PC21",
                               "subnetmask=255.255.255.0", "gateway=192.168.0.1", "dns=114.114.114.114,", "", "[]",
                               "mac=", "ip=7", "computer=no mac", "subnetmask=true", "gateway=", "dns=,8.8.8.8", ""}));
    // A UTF-8 mark before the JSON is skipped and the name is written as GBK bytes; the MAC stays
    // as bare upper-case digits.
    Outcome swp = Convert(LoadSWPDB, "\xEF\xBB\xBF"
                                     R"({"macList":[{"mac":"001a2b3c4d60","ip":"1.1.1.1","pc":"网吧01"}]})");
    EXPECT_EQ(swp.clientList, kEarlier + HostSection("001A2B3C4D60", "1.1.1.1",
                                                     "\xCD\xF8\xB0\xC9"
                                                     "01"));
}

// Malformed JSON, a missing macList, or an object for macList each show one message with the
// read-error prefix. A null, a string, or an empty list followed by a comment show nothing. None
// of these raises, and the list stays.
TEST(JsonReaders, ErrorsKeepWhatWasThere) {
    struct Case {
        std::string source;
        bool message;
    };
    for (const Case& c : std::vector<Case>{{"not json", true},
                                           {R"({"other":[]})", true},
                                           {R"({"macList":{"a":1}})", true},
                                           {R"({"macList":null})", false},
                                           {R"({"macList":"text"})", false},
                                           {R"({"macList":[] /* comment */})", false}}) {
        for (ReaderFunction reader : {LoadXY2DB, LoadSWPDB}) {
            Outcome o = Convert(reader, c.source);
            EXPECT_FALSE(o.raised);
            EXPECT_EQ(o.clientList, "<unchanged>") << c.source;
            ASSERT_EQ(o.messages.size(), c.message ? 1u : 0u) << c.source;
            if (c.message) {
                // rfind at position 0 checks that the message starts with the prefix.
                EXPECT_EQ(o.messages[0].rfind("读取数据库文件异常：", 0), 0u);
            }
        }
    }
}

// Each line holds an ip and a MAC in either order, and the rest of the line after the ip is taken
// as the MAC, so PC13 stays in it. Names are ZQ- plus a three-digit line number, and the empty
// line takes a number too while yielding an empty section.
TEST(IPMacReader, EitherOrderNumberedNamesAndMerging) {
    std::string lines = "192.168.0.11 00:1a:2b:3c:4d:5e\n"
                        "00-1a-2b-3c-4d-5f   192.168.0.12\n"
                        "\n"
                        "192.168.0.13 00-1A-2B-3C-4D-61 PC13\n";
    Outcome o = Convert(LoadIPMacTxt, lines);
    EXPECT_EQ(o.clientList, kEarlier + HostSection("00-1A-2B-3C-4D-5E", "192.168.0.11", "ZQ-001") +
                                HostSection("00-1A-2B-3C-4D-5F", "192.168.0.12", "ZQ-002") +
                                HostSection("", "", "ZQ-003") +
                                HostSection("00-1A-2B-3C-4D-61 PC13", "192.168.0.13", "ZQ-004"));
    std::string thousand;
    // A thousand lines show that the number grows past three digits to ZQ-1000 while ZQ-007 keeps
    // its padding, and that the token 1000 is accepted as a MAC as it stands.
    for (int i = 1; i <= 1000; ++i) thousand += "10.0.0.1 " + std::to_string(i) + "\n";
    // An empty earlier list leaves only this run's sections.
    Outcome big = Convert(LoadIPMacTxt, thousand, "");
    EXPECT_NE(big.clientList.find("[1000]\r\nmac=1000\r\nip=10.0.0.1\r\ncomputer=ZQ-1000\r\n"), std::string::npos);
    EXPECT_NE(big.clientList.find("computer=ZQ-007\r\n"), std::string::npos);
}

// SWP reads macList one element at a time yet must act as if it parsed the whole document. The
// last macList wins, and a later null cancels an earlier list. Nested values are written as JSON
// text, and a fault after good elements writes nothing. A macList inside another member, or a
// top-level array, counts as missing.
TEST(JsonReaders, ListsReadElementByElementBehaveAsWholeDocuments) {
    const std::string pc1 = R"({"mac":"001a2b3c4d01","pc":"PC1","ip":{"v":[1,2]}})";
    const std::string pc2 = R"({"mac":"001a2b3c4d02","pc":"PC2"})";
    struct Case {
        std::string source;
        std::string expected; // after the earlier list, or "<unchanged>"
        size_t messages;
    };
    for (const Case& c : std::vector<Case>{
             // A later "macList" replaces an earlier one, as in the document's object.
             {R"({"macList":[)" + pc1 + R"(],"x":1,"macList":[)" + pc2 + "]}", HostSection("001A2B3C4D02", "", "PC2"),
              0},
             {R"({"macList":[)" + pc1 + R"(],"macList":null})", "<unchanged>", 0},
             // A nested value is written as its JSON text.
             {R"({"macList":[)" + pc1 + "]}", HostSection("001A2B3C4D01", R"({"v":[1,2]})", "PC1"), 0},
             // A fault after some elements: nothing of the list is written.
             {R"({"macList":[)" + pc1 + "," + pc2 + ",{]}", "<unchanged>", 1},
             // Only the top object's own member counts.
             {R"({"a":{"macList":[)" + pc1 + "]}}", "<unchanged>", 1},
             {"[" + pc1 + "]", "<unchanged>", 1},
         }) {
        // There is one message for a fault or a missing list, and none for a null list.
        Outcome o = Convert(LoadSWPDB, c.source);
        EXPECT_EQ(o.clientList, c.expected == "<unchanged>" ? c.expected : kEarlier + c.expected) << c.source;
        EXPECT_EQ(o.messages.size(), c.messages) << c.source;
    }
}
