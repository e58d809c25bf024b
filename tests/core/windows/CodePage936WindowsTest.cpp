// The extras of code page 936 that the Linux build carries as a table (Cp936Extras.h), held
// against the system's own conversion over every double-byte pair.
#include "Cp936Extras.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace clientlist;

TEST(CodePage936OnWindows, TheExtrasTableAgreesWithTheSystemOverEveryPair) {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            wchar_t character = 0;
            ASSERT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, 2, &character, 1), 1)
                << std::hex << lead << trail << ": every pair is a character";
            const bool privateUse = character >= 0xE000 && character <= 0xF8FF;
            const auto extra = Cp936ExtraCharacter(static_cast<uint16_t>(lead << 8 | trail));
            EXPECT_EQ(extra.has_value(), privateUse) << std::hex << lead << trail;
            if (extra) EXPECT_EQ(static_cast<wchar_t>(*extra), character) << std::hex << lead << trail;
        }
    // (Windows also maps the single byte FF to U+F8F5; Wine leaves it unmapped, so it is
    // checked on Linux only.)
}
