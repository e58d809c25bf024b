/*
 * Covers MacAddress.h and IPv4.h. NormalizeMac takes twelve hex digits with either no separators
 * or five of one kind, '-' or ':', at any positions; other input becomes the all-zero address in
 * the caller's separator. ParseMac and FormatMac are tested too, as are the two byte orders in
 * which a 32-bit value is printed as IPv4.
 */
#include "IPv4.h"
#include "MacAddress.h"

#include <gtest/gtest.h>

using namespace clientlist;

TEST(NormalizeMac, AcceptedAndRejectedNotations) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // This all-zero address in the '-' form is what every rejected input becomes.
    const std::string zero = "00-00-00-00-00-00";
    for (const Case& c : std::vector<Case>{
             {"001a2b3c4d5e", "00-1A-2B-3C-4D-5E"},
             {"00-1a-2b-3c-4d-5e", "00-1A-2B-3C-4D-5E"},
             {"00:1A:2B:3C:4D:5E", "00-1A-2B-3C-4D-5E"},
             {"-001A2B3C4D5E----", "00-1A-2B-3C-4D-5E"}, // separators may stand anywhere
             {"00-1A-2B-3C-4D:5E", zero},                // mixed separators
             {"00-1A-2B-3C4D5E", zero},                  // 3 dashes
             {"001A2B3C4D5E6", zero},                    // 13 digits
             {"001A2B3C4D", zero},                       // 10 digits
             {" 001a2b3c4d5e", zero},                    // leading blank
             {"00 1A 2B 3C 4D 5E", zero},                // blanks as separators
             {"", zero},
             {"0G1A2B3C4D5E", zero},      // not hex
             {"00１A2B3C4D5E", zero},     // full-width digit (non-ASCII)
             {"001A2B3C4D5E001A2", zero}, // 17 digits
         }) {
        EXPECT_EQ(NormalizeMac(c.input, '-'), c.expected) << '"' << c.input << '"';
    }
}

TEST(NormalizeMac, UsesTheCallersSeparator) {
    EXPECT_EQ(NormalizeMac("00-1a-2b-3c-4d-5e", ':'), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(NormalizeMac("junk", ':'), "00:00:00:00:00:00");
}

TEST(ParseMac, PairsDigitsInOrderOfAppearance) {
    MacBytes bytes{};
    // Digits are paired in the order they appear, wherever the dashes stand, so "0-01A..." still
    // yields 00 as its first byte.
    ASSERT_TRUE(ParseMac("0-01A2B3C4D5E----", bytes));
    EXPECT_EQ(FormatMac(bytes, '-'), "00-1A-2B-3C-4D-5E");
    // Six separators are rejected even though the twelve digits are all there.
    EXPECT_FALSE(ParseMac("00-1A-2B-3C-4D-5E-", bytes)); // 6 dashes, 18 characters
}

TEST(IPv4, BothByteOrders) {
    const uint32_t value = (192u << 24) | (168u << 16) | (1u << 8) | 101u;
    EXPECT_EQ(IntToIPv4(value), "192.168.1.101");
    EXPECT_EQ(NetIntToIPv4(value), "101.1.168.192");
    EXPECT_EQ(IntToIPv4(0), "0.0.0.0");
    EXPECT_EQ(NetIntToIPv4(0), "0.0.0.0");
    EXPECT_EQ(IntToIPv4(static_cast<uint32_t>(-1)), "255.255.255.255");
    // The top byte, 200, sets the sign bit, so as an int32 the value is negative. Reading from the
    // lowest byte still gives 192, 168, 0, 200.
    EXPECT_EQ(NetIntToIPv4((200u << 24) | (168u << 8) | 192u), "192.168.0.200"); // negative as int32
}
