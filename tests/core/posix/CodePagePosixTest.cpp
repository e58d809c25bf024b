// Code page 936 on a system whose GBK is not Windows': what only Windows maps.
#include "Cp936Extras.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

using namespace clientlist;

// The single byte FF decodes to U+F8F5 and encodes back to FF, the mapping the Windows-side check
// leaves to this build.
TEST(CodePageOnPosix, TheByteFFIsAPrivateUseCharacterAsOnWindows) {
    EXPECT_EQ(DecodeText("a\xFF"
                         "b",
                         TextEncoding::Ansi),
              "a\uF8F5b");
    EXPECT_EQ(EncodeText("a\uF8F5b", TextEncoding::Ansi), "a\xFF"
                                                          "b");
}

// Looks up every lead byte 81 to FE with every trail 40 to FE in the extras table. Each pair it
// maps must map back to the same pair, and the count of mapped pairs is fixed, so an added or lost
// entry shows.
TEST(CodePageOnPosix, ExtrasAreOneToOne) {
    int pairs = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const auto character = Cp936ExtraCharacter(static_cast<uint16_t>(lead << 8 | trail));
            if (!character) continue;
            ++pairs;
            EXPECT_EQ(Cp936ExtraBytes(*character), static_cast<uint16_t>(lead << 8 | trail));
        }
    EXPECT_EQ(pairs, 2149);
}

namespace {

// One instance per lead byte, so a failure names its row.
class CodePage936Row : public testing::TestWithParam<unsigned> {};

} // namespace

// Every pair of a lead byte's row is a character (as on Windows) and that character is
// written back as the same pair.
TEST_P(CodePage936Row, EveryPairIsACharacterWrittenBackAsItself) {
    const unsigned lead = GetParam();
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        // Trail 7F is skipped because it is no trail byte; LeadByteBeforeDelete below shows 81 7F
        // decoding as ? followed by DEL.
        if (trail == 0x7F) continue;
        const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
        const std::string text = DecodeText(pair, TextEncoding::Ansi);
        // One UTF-16 unit means the pair became a single BMP character and was neither split nor
        // widened.
        EXPECT_EQ(Utf16Length(text), 1u) << std::hex << lead << trail;
        EXPECT_NE(text, "?") << std::hex << lead << trail;
        EXPECT_EQ(EncodeText(text, TextEncoding::Ansi), pair) << std::hex << lead << trail;
    }
}

// testing::Range excludes its end, so the rows run from 0x81 to 0xFE, 126 of them.
INSTANTIATE_TEST_SUITE_P(LeadBytes, CodePage936Row, testing::Range(0x81u, 0xFFu));

TEST(CodePageOnPosix, EveryPairAndByteReadsAsWhenCheckedAgainstWindows) {
    // A fingerprint (FNV-1a) of the text of every pair and of every byte from 80 on alone, one
    // a line, taken when the extras were held against Windows itself: a change to the table,
    // or to the system's GBK beneath it, shows here.
    std::string all;
    // The pairs give 126 × 190 = 23,940 lines and the single bytes 80 to FF give 128 more. The
    // byte total also depends on how many UTF-8 bytes each character takes.
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            all += DecodeText(std::string{static_cast<char>(lead), static_cast<char>(trail)}, TextEncoding::Ansi);
            all += '\n';
        }
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        all += DecodeText(std::string(1, static_cast<char>(byte)), TextEncoding::Ansi);
        all += '\n';
    }
    // FNV-1a over 64 bits: start from the offset basis, then for each byte xor it in and multiply
    // by the prime.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : all) hash = (hash ^ c) * 1099511628211ull;
    EXPECT_EQ(all.size(), 95863u);
    EXPECT_EQ(hash, 0x3b85940258131994ull);
}

namespace {

struct Bytes {
    const char* what;
    std::string from, to;
};

class Cp936Decoding : public testing::TestWithParam<Bytes> {};
class Cp936Encoding : public testing::TestWithParam<Bytes> {};

// Names each instance after its what field.
std::string RowName(const testing::TestParamInfo<Bytes>& info) { return info.param.what; }

} // namespace

TEST_P(Cp936Decoding, AsWindowsReadsIt) { EXPECT_EQ(DecodeText(GetParam().from, TextEncoding::Ansi), GetParam().to); }
TEST_P(Cp936Encoding, AsWindowsWritesIt) { EXPECT_EQ(EncodeText(GetParam().from, TextEncoding::Ansi), GetParam().to); }

// A lead byte without a valid trail becomes ? and the next byte is read afresh. In 81 CD F8, CD
// serves as a trail, so 81 CD forms one character and the F8 left alone becomes ?.
INSTANTIATE_TEST_SUITE_P(
    Edges, Cp936Decoding,
    testing::Values(Bytes{"LeadByteAtTheEnd", "ab\x81", "ab?"},
                    Bytes{"LeadByteBeforeADigit",
                          "\x81"
                          "0",
                          "?0"},
                    Bytes{"LeadByteBeforeDelete", "\x81\x7F", "?\x7F"},
                    Bytes{"LeadByteBeforeFF", "\x81\xFF", "?\uF8F5"},
                    Bytes{"ALeadByteTakesALeadByteAsItsTrail", "\x81\xCD\xF8", "\u4F42?"},
                    Bytes{"Euro", "\x80", "\u20AC"},
                    Bytes{"LongAsciiRunThenAPair", "0123456789abcdef\xCD\xF8", "0123456789abcdef网"},
                    Bytes{"PairsBetweenAscii", "\xCA\xD5\xD2\xF8\xCC\xA8-12\r\n", "收银台-12\r\n"}),
    RowName);

// Invalid UTF-8 is replaced by stretch: a character beyond the BMP or an invalid stretch of four
// gives two question marks, and a cut-off sequence or an encoded surrogate gives one. U+0101 has
// the pair A8 A1, while Hangul U+AC00 has no pair and becomes ?.
INSTANTIATE_TEST_SUITE_P(
    Edges, Cp936Encoding,
    testing::Values(Bytes{"BeyondTheBmpIsTwoQuestionMarks",
                          "a\xF0\x9F\x98\x80"
                          "b",
                          "a??b"},
                    Bytes{"AnInvalidStretchOfFourIsTwo", "\xF5\x80\x80\x80", "??"},
                    Bytes{"AnInvalidStretchOfTwoIsOne",
                          "\xE4\xB8"
                          "A",
                          "?A"},
                    Bytes{"ASurrogateIsOne", "\xED\xA0\x80", "?"}, Bytes{"ACharacterGbkLacks", "\u0101", "\xA8\xA1"},
                    Bytes{"Hangul", "\uAC00", "?"}, Bytes{"Euro", "\u20AC", "\x80"},
                    Bytes{"LongAsciiRunThenACharacter", "0123456789abcdef网", "0123456789abcdef\xCD\xF8"}),
    RowName);
