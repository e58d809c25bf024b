// The INI facility read side by side with the Windows profile functions (as Wine implements
// them) on tricky and generated files: the same section names in the same order, and for each
// the same keys with the same values, as TIniFile's ReadSections and ReadSectionValues see them.
#include "FileIO.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "TextUtil.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <random>

using namespace clientlist;
using namespace std::string_literals; // "...\0..."s keeps the NULs
using namespace clientlist::test;

namespace {

// NUL-separated strings of a profile function's buffer.
std::vector<std::string> SplitNulList(const std::wstring& buffer, DWORD length) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (buffer[i] != L'\0') continue;
        items.push_back(windows::Narrow(std::wstring_view(buffer).substr(start, i - start)));
        start = i + 1;
    }
    return items;
}

// What the profile functions give: each section name, then "key=value" for its keys (each
// name once, as a lookup by name sees the first).
std::string ThroughProfileFunctions(const std::string& path) {
    const std::wstring file = windows::Wide(path);
    std::wstring buffer(1 << 20, L'\0');
    const DWORD namesLength =
        GetPrivateProfileSectionNamesW(buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    std::string result;
    for (const std::string& section : SplitNulList(buffer, namesLength)) {
        result += "[" + section + "]\n";
        const std::wstring wideSection = windows::Wide(section);
        std::wstring keys(1 << 20, L'\0');
        const DWORD keysLength = GetPrivateProfileStringW(wideSection.c_str(), nullptr, L"", keys.data(),
                                                          static_cast<DWORD>(keys.size()), file.c_str());
        std::vector<std::string> seen;
        for (const std::string& key : SplitNulList(keys, keysLength)) {
            bool repeated = false;
            for (const std::string& earlier : seen) repeated = repeated || SameText(earlier, key);
            if (repeated) continue;
            seen.push_back(key);
            wchar_t value[2048];
            GetPrivateProfileStringW(wideSection.c_str(), windows::Wide(key).c_str(), L"", value, 2048, file.c_str());
            result += key + "=" + windows::Narrow(value) + "\n";
        }
    }
    return result;
}

std::string ThroughTheFacility(const std::string& path) {
    std::string result;
    IniFile(path).ForEachSection([&](std::string_view name, const IniSection& keys) {
        result.append("[").append(name).append("]\n");
        for (const std::string& entry : keys.ReadValues()) result.append(entry).append("\n");
    });
    return result;
}

// One file's text (UTF-8) made of the pieces that trouble INI readers.
std::string GeneratedFile(std::mt19937& random) {
    auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    const std::vector<std::string> names = {"S1", "s1", "网吧", "A]B", " sp ", "x", "网"};
    const std::vector<std::string> keys = {"k", "K", "Key 2", "网", "mac", "\x0Bk\x0C"};
    const std::vector<std::string> values = {"v",
                                             "\"q v\"",
                                             "'single'",
                                             "'mixed\"",
                                             " padded ",
                                             "\x1Av\x1A",
                                             "a=b",
                                             "[x]",
                                             ";not comment",
                                             "吧",
                                             std::string(2100, 'L'),
                                             ""};
    const std::vector<std::string> breaks = {"\r\n", "\n", "\r"};
    std::string text;
    const int lines = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < lines; ++i) {
        switch (random() % 9) {
        case 0: text += "[" + pick(names) + "]"; break;
        case 1: text += " [" + pick(names) + "] trailing"; break;
        case 2: text += "[" + pick(names); break;                   // no closing bracket
        case 3: text += pick({"flag", "bare word", "网吧"}); break; // no "=" (names no key has: see below)
        case 4: text += ";" + pick(keys) + "=" + pick(values); break;
        case 5: text += "[]"; break;
        default: text += pick(keys) + (random() % 2 ? " = " : "=") + pick(values);
        }
        text += pick(breaks);
    }
    return text;
}

} // namespace

TEST(IniProfileCrossCheck, TrickyFilesReadAsWindowsReadsThem) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"bracket without its end", "[S]\r\nk=1\r\n[ABC\r\nj=2\r\n[\r\nm=3\r\n"},
        {"lines without '='", "[S]\r\nflag\r\nk=1\r\nk\r\n"},
        {"name to the last ']'", "[A]B]\r\nk=1\r\n[C]]\r\nk=2\r\n"},
        {"unnamed sections", "[]\r\nk=1\r\n[ ]\r\nk=2\r\n[S]\r\nk=3\r\n"},
        {"blanks and control characters", "\x0B[S]\x1A\r\n\x0Ck\x0B=\x1A v \x0C\r\nc=\x01x\x02\r\n\x1A"},
        {"quotes", "[S]\r\na=\"x\"\r\nb='y'\r\nc='z\"\r\nd=\"\r\ne=''\r\n"},
        {"NUL in names and values", "[S\0T]\r\nk\0x=1\r\nv=ab\0cd\r\n"s},
        {"repeated sections and keys", "[S]\r\nk=1\r\nk=2\r\n[T]\r\n[s]\r\nk=3\r\nj=4\r\n"},
        {"long value", "[S]\r\nk=" + std::string(3000, 'x') + "\r\n"},
        {"GBK names and values", "[\xCD\xF8\xB0\xC9]\r\n\xCD\xF8=\xB0\xC9\r\n"},
        {"UTF-16 LE with its mark", "\xFF\xFE" + EncodeText("[网吧]\r\nk=吧\r\n", TextEncoding::Utf16LE)},
        {"UTF-16 LE without a mark", "[\0S\0]\0\r\0\n\0k\0=\0v\0"s},
        {"keys before any section", "k=0\r\n[S]\r\nk=1\r\n"},
        {"comments", "[S]\r\n;k=1\r\n  ;j=2\r\nk=3\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir / "case.ini";
        WriteFile(path, c.bytes);
        EXPECT_EQ(ThroughTheFacility(path), ThroughProfileFunctions(path)) << c.name;
    }
}

TEST(IniProfileCrossCheck, GeneratedFilesReadAsWindowsReadsThem) {
    std::mt19937 random(20261212);
    TempDir dir;
    const std::string path = dir / "generated.ini";
    for (int round = 0; round < 300; ++round) {
        const std::string generated = GeneratedFile(random);
        const std::string text = round % 5 == 4 ? "\xFF\xFE" + EncodeText(generated, TextEncoding::Utf16LE)
                                                : EncodeText(generated, TextEncoding::Ansi);
        WriteFile(path, text);
        ASSERT_EQ(ThroughTheFacility(path), ThroughProfileFunctions(path))
            << "round " << round << ": " << testing::PrintToString(text);
    }
}

// Where the facility reads otherwise than Windows (as Wine implements it), on purpose:
// - A line without "=" is no key, so a later "k=v" is the key of that name; Wine's profile
//   functions keep such a line as a key without a value that hides the later one.
TEST(IniProfileCrossCheck, ALineWithoutEqualsHidesNoLaterKey) {
    TempDir dir;
    WriteFile(dir / "bare.ini", "[S]\r\nk\r\nk=2\r\n");
    EXPECT_EQ(ThroughTheFacility(dir / "bare.ini"), "[S]\nk=2\n");
}

// - A lead byte of the code page right before a line break: the facility reads it as "?" and
//   keeps the line break; Wine's conversion takes the break as the pair's second byte and
//   joins the two lines.
TEST(IniProfileCrossCheck, AStrayLeadByteKeepsTheLineBreakAfterIt) {
    TempDir dir;
    WriteFile(dir / "stray.ini", "[S]\r\nk=\x91\r\n[T]\r\nj=1\r\n");
    EXPECT_EQ(ThroughTheFacility(dir / "stray.ini"), "[S]\nk=?\n[T]\nj=1\n");
}

// - A UTF-8 byte-order mark: Windows reads such a file as UTF-8; the source products' files are
//   read in the ANSI code page whatever they begin with, and so are they here.
TEST(IniProfileCrossCheck, AUtf8MarkIsReadAsAnsiText) {
    TempDir dir;
    WriteFile(dir / "bom.ini", "\xEF\xBB\xBF[S]\r\nk=\xE7\xBD\x91\r\n");
    EXPECT_EQ(ThroughTheFacility(dir / "bom.ini"), ""); // its first line starts with 锘?, not "["
    EXPECT_EQ(ThroughProfileFunctions(dir / "bom.ini"), "[S]\nk=网\n");
}
