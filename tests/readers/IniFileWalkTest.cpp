// The INI facility reads a file line by line in pieces and recognises repeated sections by a
// hash of their names. These tests hold it to what reading the whole file at once gives.
#include "IniFile.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "TextLines.h"
#include "TextUtil.h"

#include <gtest/gtest.h>
#include <random>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Every visit of a walk, as text: the name, then each key=value of the keys handed over.
std::string Walk(const IniFile& file) {
    std::string walked;
    file.ForEachSection([&](std::string_view name, const IniSection& keys) {
        walked.append("[").append(name).append("]\n");
        for (const std::string& entry : keys.ReadValues()) walked.append(entry).append("\n");
    });
    return walked;
}

// The same from the whole decoded text, the plainest way: a list of sections, looked up by name.
std::string WalkWholeText(const std::string& bytes) {
    const bool utf16 = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    const std::string text = utf16 ? DecodeText(std::string_view(bytes).substr(2), TextEncoding::Utf16LE, InvalidBytes::Replace)
                                   : DecodeText(bytes, TextEncoding::Ansi);
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
    ForEachLine(text, [&](std::string_view raw) {
        std::string_view line = trim(raw);
        if (line.empty() || line[0] == ';') return;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            sections.push_back({std::string(trim(line.substr(1, close == line.npos ? line.npos : close - 1))), {}});
            return;
        }
        if (sections.empty()) return;
        const size_t eq = line.find('=');
        const std::string_view key = trim(line.substr(0, eq));
        std::string_view value = eq == line.npos ? std::string_view() : trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        value = Utf16Prefix(value, 2047);
        auto& keys = sections.back().second;
        for (const std::string& entry : keys)
            if (SameText(std::string_view(entry).substr(0, entry.find('=')), key)) return;
        keys.push_back(std::string(key) + "=" + std::string(value));
    });
    std::string walked;
    for (const auto& [name, ignored] : sections) {
        walked += "[" + name + "]\n";
        for (const auto& [first, keys] : sections) {
            if (!SameText(first, name)) continue;
            for (const std::string& entry : keys) walked += entry + "\n";
            break;
        }
    }
    return walked;
}

} // namespace

TEST(IniFileWalk, NamesOfEqualHashAreStillTwoSections) {
    // "PC243163" and "PC852710" share the 32 hash bits the index keeps.
    const IniFile file = IniFile::FromBytes("[PC243163]\nx=1\n[PC852710]\nx=2\n[pc243163]\nx=3\n[PC852710]\n");
    EXPECT_EQ(Walk(file), "[PC243163]\nx=1\n[PC852710]\nx=2\n[pc243163]\nx=1\n[PC852710]\nx=2\n");
}

TEST(IniFileWalk, MatchesReadingTheWholeFile) {
    // Random files in both encodings, with lines long enough to cross the pieces the file is
    // read in, every kind of line break, repeated sections and bytes that decode to nothing.
    std::mt19937 random(2026); // fixed seed: the same files every run
    auto next = [&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); };
    const std::vector<std::string> pieces = {"网吧", "不上", "PC", "a", " ", "\t", "\"", "'", ";", "=", "[", "]", "x y"};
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
        std::string bytes = utf16 ? "\xFF\xFE" + EncodeText(text, TextEncoding::Utf16LE) : EncodeText(text, TextEncoding::Ansi);
        // Bytes that form no character, some right before a line break.
        for (int k = 0; k < 5 && !bytes.empty(); ++k) {
            const size_t at = 2 + next(static_cast<uint32_t>(bytes.size()));
            if (at >= bytes.size()) continue;
            if (utf16 && at % 2 == 0) bytes.replace(at, 2, std::string("\x00\xD8", 2)); // a lone surrogate
            if (!utf16) bytes[at] = '\x81';
        }
        if (utf16 && next(2)) bytes += '\x41'; // an odd byte at the end
        ASSERT_EQ(Walk(IniFile::FromBytes(bytes)), WalkWholeText(bytes)) << "round " << round;
        if (round == 0) {
            TempDir dir; // the same through a file
            WriteFile(dir / "wks.ini", bytes);
            ASSERT_EQ(Walk(IniFile(dir / "wks.ini")), WalkWholeText(bytes));
        }
    }
}
