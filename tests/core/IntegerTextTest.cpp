/*
 * Checks ParseInt32 and ParseInt64 against decimal and hexadecimal text, with '$' or 0x prefixes,
 * signs, leading blanks and values out of range. std::nullopt marks text that must be rejected.
 */
#include "IntegerText.h"

#include <gtest/gtest.h>

using namespace clientlist;

TEST(IntegerText, ThirtyTwoBitSyntaxAndRange) {
    struct Case {
        std::string text;
        std::optional<int32_t> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"0", 0},
             {"123", 123},
             {"  -42", -42},
             {"+7", 7},
             {"2147483647", 2147483647},
             {"-2147483648", INT32_MIN},
             {"2147483648", std::nullopt}, // decimal out of range
             {"-2147483649", std::nullopt},
             {"$FF", 255},
             {"0x10", 16},
             {"0XfF", 255},
             {"$FFFFFFFF", -1}, // hexadecimal wraps into the negative range
             {"$100000000", std::nullopt},
             {"-$10", -16},
             {"", std::nullopt},
             {"   ", std::nullopt},
             {"12 ", std::nullopt}, // trailing blank
             {"1.5", std::nullopt},
             {"abc", std::nullopt},
             {"-", std::nullopt},
             {"$", std::nullopt},
             {"\t5", std::nullopt}, // only blanks lead
             {"99999999999999999999999", std::nullopt},
         }) {
        // The text is printed between quotes on failure, so leading or trailing blanks stay
        // visible.
        EXPECT_EQ(ParseInt32(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(IntegerText, SixtyFourBitKeepsValuesAbove32Bits) {
    // 3232235976 is above INT32_MAX, so this case shows the 64-bit parser keeps values the 32-bit
    // table rejects.
    EXPECT_EQ(ParseInt64("3232235976"), 3232235976LL);
    EXPECT_EQ(ParseInt64("-1"), -1);
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    // As in the 32-bit table, an all-ones hexadecimal value wraps to -1 instead of being out of
    // range.
    EXPECT_EQ(ParseInt64("$FFFFFFFFFFFFFFFF"), -1);
    // The OrZero form yields 0 for text that does not parse, where ParseInt64 would give nullopt.
    EXPECT_EQ(ParseInt64OrZero("x"), 0);
}
