// Code page 936 on a system whose GBK is not Windows': what only Windows maps.
#include "Cp936Extras.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

using namespace clientlist;

TEST(CodePageOnPosix, TheByteFFIsAPrivateUseCharacterAsOnWindows) {
    EXPECT_EQ(DecodeText("a\xFF"
                         "b",
                         TextEncoding::Ansi),
              "a\uF8F5b");
    EXPECT_EQ(EncodeText("a\uF8F5b", TextEncoding::Ansi), "a\xFF"
                                                          "b");
}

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
