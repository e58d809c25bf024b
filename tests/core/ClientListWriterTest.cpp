/*
 * Exercises ClientListWriter. It opens with a source path, takes its output path beside that
 * source, carries over or clears an earlier list there, takes edits through WriteRecord and
 * WriteValue, and renders or saves the result. Calls go in the order Open, then an optional Clear,
 * then edits, then Save or Render. The tests check several things: where the output goes, its
 * exact bytes, how an earlier file's byte order mark and encoding carry over, how a merge is
 * parsed, case-insensitive lookups, and failures in Open and Save. A last test checks that the
 * writer renders the same as a plain ReferenceList over tens of thousands of random edits.
 */
#include "ClientListWriter.h"
#include "FileIO.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "TextUtil.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Mask, gateway and DNS are fixed so a test varies only mac, ip and name. The brace order is mac,
// ip, computer, subnetmask, gateway, dns, the same order RecordLines reads back.
ClientRecord Pc(const std::string& mac, const std::string& ip, const std::string& name) {
    return {mac, ip, name, "255.255.255.0", "192.168.1.1", "192.168.1.1"};
}

// These are the lines one record must become: a header named by the mac, six keys in this order,
// and a trailing empty string that CrLf turns into the blank line closing each section.
std::vector<std::string> RecordLines(const ClientRecord& r) {
    return {"[" + r.mac + "]",
            "mac=" + r.mac,
            "ip=" + r.ip,
            "computer=" + r.computer,
            "subnetmask=" + r.subnetmask,
            "gateway=" + r.gateway,
            "dns=" + r.dns,
            ""};
}

// The raw bytes are read back so tests can compare encoding, byte order mark and line ends, not
// only the text.
std::string SaveAndRead(ClientListWriter& writer) {
    writer.Save();
    return ReadFile(writer.OutputPath());
}

} // namespace

// The directory part is kept with its trailing separator and the file name is replaced, so a bare
// name gives just Client.list. The root keeps its "/".
TEST(ClientListWriter, OutputGoesNextToTheSource) {
    EXPECT_EQ(ClientListWriter::OutputPathFor("csx.dat"), "Client.list");
    EXPECT_EQ(ClientListWriter::OutputPathFor("sub/csx.dat"), "sub/Client.list");
    EXPECT_EQ(ClientListWriter::OutputPathFor("/srv/cafe/wks/csx.dat"), "/srv/cafe/wks/Client.list");
    EXPECT_EQ(ClientListWriter::DirectoryPart("/csx.dat"), "/");
}

// No earlier list exists here, so Clear leaves an empty writer. The expected text has no byte
// order mark and is plain bytes, the default for a new file.
TEST(ClientListWriter, NewFileIsAnsiWithCrLfAndABlankLineAfterEachSection) {
    TempDir dir;
    ClientListWriter writer;
    writer.Open(dir / "csx.dat");
    writer.Clear();
    ClientRecord a = Pc("00-1A-2B-3C-4D-5E", "192.168.1.101", "PC001");
    ClientRecord b = Pc("00-1A-2B-3C-4D-5F", "192.168.1.102", "PC002");
    writer.WriteRecord(a);
    writer.WriteRecord(b);
    std::vector<std::string> lines = RecordLines(a);
    for (auto& l : RecordLines(b)) lines.push_back(l);
    EXPECT_EQ(SaveAndRead(writer), CrLf(lines));
}

TEST(ClientListWriter, ChineseNamesAreGbkAndUnrepresentableCharactersBecomeQuestionMarks) {
    TempDir dir;
    ClientListWriter writer;
    writer.Open(dir / "csx.dat");
    // 网吧, an accented letter and an emoji GBK lacks: one "?" per UTF-16 unit, as Windows writes them
    writer.WriteValue("S", "computer", "网吧\xC3\xA9\xF0\x9F\x98\x80x");
    // No earlier file and no Clear: WriteValue alone creates section S, and even a section made
    // this way ends with a blank line.
    EXPECT_EQ(SaveAndRead(writer), "[S]\r\ncomputer=\xCD\xF8\xB0\xC9\xA8\xA6??x\r\n\r\n");
}

// The earlier file decides only the leading mark of an empty save. A UTF-8 mark followed by text
// keeps just the mark, the UTF-16 marks come back alone, and a file without a mark gives zero
// bytes.
TEST(ClientListWriter, EmptyWriterSavesAnEmptyFileOrOnlyTheEarlierByteOrderMark) {
    struct Case {
        std::string earlier;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{"", ""},
                                           {"[A]\r\nx=1\r\n", ""},
                                           {"\xEF\xBB\xBF[A]", "\xEF\xBB\xBF"},
                                           {"\xFF\xFE", "\xFF\xFE"},
                                           {"\xFE\xFF", "\xFE\xFF"}}) {
        TempDir dir;
        WriteFile(dir / "Client.list", c.earlier);
        ClientListWriter writer;
        // Only the source's folder matters; the source file itself need not exist for Open.
        writer.Open(dir / "src.db");
        writer.Clear();
        EXPECT_EQ(SaveAndRead(writer), c.expected) << "earlier file: " << c.earlier;
    }
}

// The earlier list is written with each mark and encoding in turn, then cleared. The new section,
// with a Chinese name, must be saved under the same mark and encoding, so Clear drops sections but
// not the encoding.
TEST(ClientListWriter, EncodingOfAnEarlierFileCarriesOverEvenWhenCleared) {
    struct Case {
        const char* name;
        std::string bom;
        TextEncoding encoding;
    };
    for (const Case& c : std::vector<Case>{{"utf8", "\xEF\xBB\xBF", TextEncoding::Utf8},
                                           {"utf16le", "\xFF\xFE", TextEncoding::Utf16LE},
                                           {"utf16be", "\xFE\xFF", TextEncoding::Utf16BE},
                                           {"ansi", "", TextEncoding::Ansi}}) {
        TempDir dir;
        WriteFile(dir / "Client.list", c.bom + EncodeText("[OLD]\r\nmac=OLD\r\n", c.encoding));
        ClientListWriter writer;
        writer.Open(dir / "src.db");
        writer.Clear();
        writer.WriteValue("电脑", "ip", "1.2.3.4");
        EXPECT_EQ(SaveAndRead(writer), c.bom + EncodeText("[电脑]\r\nip=1.2.3.4\r\n\r\n", c.encoding)) << c.name;
    }
}

TEST(ClientListWriter, MergeDropsCommentsAndLooseTextAndTrimsAroundTheEqualsSign) {
    TempDir dir;
    WriteFile(dir / "Client.list", "stray line before any section\r\n"
                                   "; a comment\r\n"
                                   "  [00-11]  \n"
                                   "  mac =  00-11 \r"
                                   "\r\n"
                                   "ip= 1.1.1.1\r\n"
                                   "no equals sign here\r\n"
                                   "[B]\r\n"
                                   "k=v\r\n"
                                   "[00-11]\r\n"
                                   "ip=2.2.2.2\r\n");
    ClientListWriter writer;
    writer.Open(dir / "src.txt");
    writer.WriteValue("00-11", "ip", "9.9.9.9"); // goes to the first of the repeated sections
    writer.WriteValue("NEW", "mac", " padded ");
    // Traced: the stray line and the ";" comment vanish. The padded header and "  mac =  00-11 "
    // are trimmed, and blank lines inside a section drop. A lone "\r" also ends a line. The line
    // without "=" stays inside its section. The second [00-11] remains a separate section. A value
    // given to WriteValue keeps its spaces.
    EXPECT_EQ(SaveAndRead(writer), CrLf({"[00-11]", "mac=00-11", "ip=9.9.9.9", "no equals sign here", "", "[B]", "k=v",
                                         "", "[00-11]", "ip=2.2.2.2", "", "[NEW]", "mac= padded ", ""}));
}

// Sections are matched ignoring case and keep the spelling they were first written with, "aa-bb".
// A key rewritten under another spelling takes the new spelling in its old place, so "IP=3" and
// "Computer=later" replace the lowercase lines. A new key like extra goes last.
TEST(ClientListWriter, LookupsIgnoreCaseAndKeepFirstCaseAndOrder) {
    TempDir dir;
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    writer.WriteRecord({"aa-bb", "1", "first", "m", "g", "d"});
    writer.WriteRecord({"00-00", "2", "other", "m", "g", "d"});
    writer.WriteValue("AA-BB", "IP", "3");
    writer.WriteValue("Aa-Bb", "extra", "x");
    writer.WriteValue("AA-BB", "Computer", "later");
    EXPECT_EQ(SaveAndRead(writer),
              CrLf({"[aa-bb]", "mac=aa-bb", "IP=3", "Computer=later", "subnetmask=m", "gateway=g", "dns=d", "extra=x",
                    "", "[00-00]", "mac=00-00", "ip=2", "computer=other", "subnetmask=m", "gateway=g", "dns=d", ""}));
}

// Forty keys sit in one section before the lookups, which differ in case from the stored keys.
TEST(ClientListWriter, LargeSectionsStayCorrectOnceIndexed) {
    TempDir dir;
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    for (int i = 0; i < 40; ++i) writer.WriteValue("S", "k" + std::to_string(i), "v");
    writer.WriteValue("s", "K3", "changed");
    writer.WriteValue("s", "K39", "changed");
    writer.WriteValue("s", "k40", "new");
    std::string text = writer.Render();
    // Searching with "\r\n" on both sides matches only whole lines, so "K3=changed" cannot be
    // found inside a longer key such as K39.
    EXPECT_NE(text.find("\r\nK3=changed\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nK39=changed\r\nk40=new\r\n"), std::string::npos);
    // Lowercase "k3=" being gone shows the line was replaced, not duplicated. It cannot match k30
    // to k38, whose lines read "k30=" and so on.
    EXPECT_EQ(text.find("k3="), std::string::npos);
}

// Open reads the earlier list at once, so text that cannot be decoded throws from Open rather than
// from Save. Here 0xFF after a UTF-8 mark is never valid UTF-8.
TEST(ClientListWriter, UndecodableEarlierFileFailsOpen) {
    TempDir dir;
    WriteFile(dir / "Client.list", "\xEF\xBB\xBF[A]\xFF\xFE\r\n");
    ClientListWriter writer;
    EXPECT_THROW(writer.Open(dir / "src.db"), TextDecodeError);
    WriteFile(dir / "Client.list", "\xFF\xFE[\x00"); // odd number of UTF-16 bytes
    EXPECT_THROW(writer.Open(dir / "src.db"), TextDecodeError);
}

TEST(ClientListWriter, FailedRenameLeavesNoTemporary) {
    TempDir dir;
    // A non-empty directory named Client.list sits where the list must go, so the save cannot put
    // a file there.
    std::filesystem::create_directories(NativePath(dir / "Client.list/inside"));
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    writer.WriteValue("A", "k", "v");
    EXPECT_THROW(writer.Save(), FileError);
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(NativePath(dir.path()))) ++entries;
    // The one entry is that directory: nothing else the failed save wrote is left in the folder.
    EXPECT_EQ(entries, 1u);
}

// Open does not reject a missing folder; the failure appears only when Save writes, as FileError.
TEST(ClientListWriter, MissingDirectoryFailsSave) {
    ClientListWriter writer;
    writer.Open("/nonexistent-dir-for-test/src.db");
    EXPECT_THROW(writer.Save(), FileError);
}

namespace {

// The plainest possible list: what the writer must behave like, however it stores sections.
struct ReferenceList {
    // Sections in first-seen order, each holding its lines already joined as "key=value".
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;

    // Same rules as the writer: the first section whose name matches ignoring case keeps its first
    // spelling. A key matching an existing line replaces the whole line, so the new spelling wins;
    // otherwise the line is appended.
    void WriteValue(const std::string& section, const std::string& key, const std::string& value) {
        auto same = [](std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); };
        auto s = std::find_if(sections.begin(), sections.end(), [&](const auto& e) { return same(e.first, section); });
        if (s == sections.end()) s = sections.insert(sections.end(), {section, {}});
        for (std::string& line : s->second)
            if (same(line.substr(0, line.find('=')), key)) {
                line = key + "=" + value;
                return;
            }
        s->second.push_back(key + "=" + value);
    }
    // Header, lines, then a blank line, all ended by CRLF, with no byte order mark, matching what
    // a writer with no earlier file renders.
    std::string Render() const {
        std::string text;
        for (const auto& [name, lines] : sections) {
            text += "[" + name + "]\r\n";
            for (const std::string& line : lines) text += line + "\r\n";
            text += "\r\n";
        }
        return text;
    }
};

} // namespace

// Rewriting record A in place keeps its six lines in order even as values grow, shrink or become
// empty, and B after it is untouched.
TEST(ClientListWriter, RecordsRewrittenKeepTheirShape) {
    TempDir dir;
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    writer.WriteRecord({"A", "1", "c1", "m", "g", "d"});
    writer.WriteRecord({"B", "9", "other", "m", "g", "d"});
    writer.WriteRecord({"A", "10.0.0.2", "c2", "255.0.0.0", "", "d"}); // longer and shorter values
    EXPECT_EQ(writer.Render(),
              CrLf({"[A]", "mac=A", "ip=10.0.0.2", "computer=c2", "subnetmask=255.0.0.0", "gateway=", "dns=d", "",
                    "[B]", "mac=B", "ip=9", "computer=other", "subnetmask=m", "gateway=g", "dns=d", ""}));
    writer.WriteValue("a", "IP", "3"); // another spelling: the line takes it
    writer.WriteValue("A", "extra", "x");
    EXPECT_EQ(writer.Render(),
              CrLf({"[A]", "mac=A", "IP=3", "computer=c2", "subnetmask=255.0.0.0", "gateway=", "dns=d", "extra=x", "",
                    "[B]", "mac=B", "ip=9", "computer=other", "subnetmask=m", "gateway=g", "dns=d", ""}));
}

TEST(ClientListWriter, BehavesLikeThePlainListUnderManyEdits) {
    // Edits of earlier sections with values that change length move sections around; enough
    // of them to compact the storage several times, and keys enough to outgrow small sections.
    TempDir dir;
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    ReferenceList reference;
    std::mt19937 random(12345); // fixed seed: the same edits every run
    // Values run from 0 to bound-1, from the seeded generator, so every run draws the same
    // sequence.
    auto next = [&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); };
    auto randomValue = [&] {
        // The base value is one letter repeated 0 to 59 times.
        std::string value(next(60), static_cast<char>('a' + next(26)));
        // Each special case below comes up about once in sixty draws.
        switch (next(60)) {
        case 0: return "网吧" + value;             // multi-byte text across the 64 KiB save pieces
        case 1: return value + "\nline\r\nbreaks"; // kept as they are, never taken for lines
        case 2: return std::string("nul\0inside", 10);
        case 3: return std::string(300 + next(200), 'L');        // longer than a one-byte length
        case 4: return std::string("\xFD\xFE\xFF", 1 + next(3)); // bytes that could pass for a reference
        default:
            // Most records repeat a few values (the host's), from a pool larger than the
            // writer shares.
            if (next(2)) return "255.255." + std::to_string(next(300));
            return value;
        }
    };
    const char* recordKeys[] = {"mac", "ip", "computer", "subnetmask", "gateway", "dns"};
    for (int i = 0; i < 60000; ++i) {
        // 400 base names. About a third are upper-cased with "x" added, so "PC-12" also appears as
        // "PC-12x", a different section.
        std::string section = "PC-" + std::to_string(next(400));
        if (next(3) == 0) section = UpperCase(section) + "x";
        // About one edit in four is a whole record. The reference receives the same six keys
        // through WriteValue, so the two must render alike.
        if (next(4) == 0) {
            // Whole records, kept compactly until written to in another way.
            ClientRecord record{section, randomValue(), randomValue(), randomValue(), randomValue(), randomValue()};
            writer.WriteRecord(record);
            const std::string values[] = {record.mac,        record.ip,      record.computer,
                                          record.subnetmask, record.gateway, record.dns};
            for (int k = 0; k < 6; ++k) reference.WriteValue(section, recordKeys[k], values[k]);
            continue;
        }
        // Mostly six keys k0 to k5, in either case of "k", and one time in ten up to k29, enough
        // to grow sections past a few keys.
        std::string key = (next(2) ? "k" : "K") + std::to_string(next(next(10) == 0 ? 30 : 6));
        // One key in five is a record key, half of them upper-cased, so plain edits also land on
        // lines a record wrote.
        if (next(5) == 0) key = next(2) ? recordKeys[next(6)] : UpperCase(recordKeys[next(6)]);
        const std::string value = randomValue();
        writer.WriteValue(section, key, value);
        reference.WriteValue(section, key, value);
        // A check every 500 edits places the first divergence close to the edit that caused it,
        // and ASSERT stops the loop there.
        if (i % 500 == 0) {
            ASSERT_EQ(writer.Render(), reference.Render()) << "after edit " << i;
        }
    }
    ASSERT_EQ(writer.Render(), reference.Render());
    // Saving twice also checks that a second Save of the same writer writes the same bytes.
    EXPECT_EQ(SaveAndRead(writer), writer.RenderBytes());
    // No earlier file exists, so the saved bytes must be the reference text encoded as ANSI.
    EXPECT_EQ(SaveAndRead(writer), EncodeText(reference.Render(), TextEncoding::Ansi));
}
