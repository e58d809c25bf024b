#include "TextCodec.h"

#include <gtest/gtest.h>

using namespace clientlist;

TEST(TextCodec, DetectsByteOrderMarks) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        size_t bom;
    };
    for (const Case& c : std::vector<Case>{{"\xEF\xBB\xBFx", TextEncoding::Utf8, 3},
                                           {"\xFF\xFEx", TextEncoding::Utf16LE, 2},
                                           {"\xFE\xFFx", TextEncoding::Utf16BE, 2},
                                           {"\xEF\xBBx", TextEncoding::Ansi, 0},
                                           {"", TextEncoding::Ansi, 0}}) {
        size_t bom = 99;
        EXPECT_EQ(DetectByteOrderMark(c.bytes, bom), c.encoding);
        EXPECT_EQ(bom, c.bom);
    }
}

TEST(TextCodec, RoundTripsEachEncoding) {
    const std::string text = "网吧 PC-01 é";
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE})
        EXPECT_EQ(DecodeText(EncodeText(text, e), e), text);
    EXPECT_EQ(EncodeText("网吧", TextEncoding::Utf16LE), std::string("\x51\x7F\x27\x54", 4));
    EXPECT_EQ(EncodeText("网吧", TextEncoding::Ansi), "\xCD\xF8\xB0\xC9");
    EXPECT_EQ(DecodeText("\xCD\xF8\xB0\xC9", TextEncoding::Ansi), "网吧");
}

TEST(TextCodec, InvalidInput) {
    EXPECT_THROW(DecodeText("\xC3", TextEncoding::Utf8), TextDecodeError);
    EXPECT_THROW(DecodeText(std::string("\x00\xD8", 2), TextEncoding::Utf16LE), TextDecodeError); // lone surrogate
    EXPECT_THROW(DecodeText("abc", TextEncoding::Utf16BE), TextDecodeError);                      // odd length
    EXPECT_EQ(DecodeText("a\x81\nb", TextEncoding::Ansi), "a?\nb"); // a lead byte without its pair
}

TEST(TextCodec, InvalidUtf8BecomesQuestionMarksWithoutSwallowingWhatFollows) {
    struct Case {
        std::string bytes, expected;
    };
    for (const Case& c : std::vector<Case>{
             {"\xE4\nX", "?\nX"},       // a cut-off sequence before a line break
             {"\xE4\xB8\r\n", "?\r\n"}, // two bytes of three, then CR LF
             {"a\xFF"
              "b",
              "a?b"},                     // a byte that starts nothing
             {"\xE4\xB8\xAD\xE4", "中?"}, // cut off at the very end
         }) {
        EXPECT_EQ(DecodeText(c.bytes, TextEncoding::Utf8, InvalidBytes::Replace), c.expected) << c.bytes;
    }
}

TEST(TextCodec, CountsUtf16Units) {
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("网吧"), 2u);
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);
    EXPECT_EQ(Utf16Prefix("a网b", 2), "a网");
    EXPECT_EQ(Utf16Prefix("a\xF0\x9F\x98\x80", 2), "a"); // never splits a surrogate pair
}

TEST(TextCodec, CodePage936AsWindowsMapsIt) {
    // The ends of the user-defined areas and of the scattered pairs: private-use characters
    // both ways, where other GBKs have nothing.
    const std::string bytes = "\xAA\xA1\xAF\xFE\xF8\xA1\xFE\xFE\xA1\x40\xA7\xA0\xA2\xAB\xFE\xA0";
    const std::string text = "\uE000\uE233\uE234\uE4C5\uE4C6\uE765\uE766\uE864";
    EXPECT_EQ(DecodeText(bytes, TextEncoding::Ansi), text);
    EXPECT_EQ(EncodeText(text, TextEncoding::Ansi), bytes);
    EXPECT_EQ(DecodeText("\x80", TextEncoding::Ansi), "\u20AC");
}

TEST(TextCodec, InvalidUtf8IsEncodedAsQuestionMarksWithoutSwallowingWhatFollows) {
    // Text from a source database need not be valid UTF-8; what follows a broken sequence stays.
    EXPECT_EQ(EncodeText("a\xE4\nb", TextEncoding::Ansi), "a?\nb");
    EXPECT_EQ(EncodeText("\xF0\x9F\n\xE4\xB8\xAD", TextEncoding::Ansi), "?\n\xD6\xD0");
}
