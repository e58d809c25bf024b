// The INI facility reads a file line by line in pieces and recognises repeated sections by a
// hash of their names. These tests hold it to what reading the whole file at once gives.
#include "IniFile.h"
#include "IniReference.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <gtest/gtest.h>
#include <random>

using namespace clientlist;
using namespace clientlist::test;

TEST(IniFileWalk, NamesOfEqualHashAreStillTwoSections) {
    // "PC243163" and "PC852710" share the 32 hash bits the index keeps.
    const IniFile file = IniFile::FromBytes("[PC243163]\nx=1\n[PC852710]\nx=2\n[pc243163]\nx=3\n[PC852710]\n");
    EXPECT_EQ(WalkIniFile(file), "[PC243163]\nx=1\n[PC852710]\nx=2\n[pc243163]\nx=1\n[PC852710]\nx=2\n");
}

TEST(IniFileWalk, MatchesReadingTheWholeFile) {
    // Random files in both encodings, with lines long enough to cross the pieces the file is
    // read in, every kind of line break, repeated sections and bytes that decode to nothing.
    std::mt19937 random(2026); // fixed seed: the same files every run
    auto next = [&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); };
    const std::vector<std::string> pieces = {"网吧", "不上", "PC", "a", " ", "\t", "\"",
                                             "'",    ";",    "=",  "[", "]", "x y"};
    const std::vector<std::string> breaks = {"\r\n", "\n", "\r", "\n\n", "\r\r\n"};
    for (int round = 0; round < 60; ++round) {
        const bool utf16 = round % 3 == 0;
        std::string text;
        const int lines = 1 + static_cast<int>(next(400));
        for (int i = 0; i < lines; ++i) {
            switch (next(6)) {
            case 0: text += " [" + std::string(next(2) ? "S" : "s") + std::to_string(next(12)) + "] "; break;
            case 1: text += ";comment"; break;
            default: {
                text += "K" + std::to_string(next(8)) + (next(2) ? " = " : "=");
                const int length = next(40) == 0 ? 70000 + static_cast<int>(next(3000)) : static_cast<int>(next(12));
                for (int n = 0; n < length;) {
                    const std::string& piece = pieces[next(static_cast<uint32_t>(pieces.size()))];
                    text += piece;
                    n += static_cast<int>(piece.size());
                }
            }
            }
            text += breaks[next(static_cast<uint32_t>(breaks.size()))];
        }
        std::string bytes =
            utf16 ? "\xFF\xFE" + EncodeText(text, TextEncoding::Utf16LE) : EncodeText(text, TextEncoding::Ansi);
        // Bytes that form no character, some right before a line break.
        for (int k = 0; k < 5 && !bytes.empty(); ++k) {
            const size_t at = 2 + next(static_cast<uint32_t>(bytes.size()));
            if (at >= bytes.size()) continue;
            if (utf16 && at % 2 == 0) bytes.replace(at, 2, std::string("\x00\xD8", 2)); // a lone surrogate
            if (!utf16) bytes[at] = '\x81';
        }
        if (utf16 && next(2)) bytes += '\x41'; // an odd byte at the end
        ASSERT_EQ(WalkIniFile(IniFile::FromBytes(bytes)), WalkWholeIniText(bytes)) << "round " << round;
        if (round == 0) {
            TempDir dir; // the same through a file
            WriteFile(dir / "wks.ini", bytes);
            ASSERT_EQ(WalkIniFile(IniFile(dir / "wks.ini")), WalkWholeIniText(bytes));
        }
    }
}
