// The code page a CLIENTLIST_CODEPAGE setting names, and what text in it decodes to: the same
// number and the same text on every platform.
#include "CodePage.h"

#include <gtest/gtest.h>

using namespace clientlist;

namespace {

struct Setting {
    const char* name;
    unsigned codePage;
    std::string bytes, text; // bytes in that code page, and their text
};

class CodePageSetting : public testing::TestWithParam<Setting> {};

} // namespace

TEST_P(CodePageSetting, NamesOneCodePageThatDecodesAlikeEverywhere) {
    const Setting& s = GetParam();
    ASSERT_EQ(CodePageFromName(s.name), s.codePage);
    if (s.codePage == 0) return;
    ASSERT_TRUE(CodePageIsAvailable(s.codePage));
    EXPECT_EQ(DecodeCodePage(s.bytes, s.codePage), s.text);
    EXPECT_EQ(EncodeCodePage(s.text, s.codePage), s.bytes);
}

// 81 40 is 丂, a character of GBK that GB2312 lacks: "GB2312" reads it as the products'
// platform does, as code page 936.
INSTANTIATE_TEST_SUITE_P(
    Settings, CodePageSetting,
    testing::Values(Setting{"GB2312", 936, "\x81\x40\xCD\xF8", "丂网"}, Setting{"gbk", 936, "\x81\x40\xCD\xF8", "丂网"},
                    Setting{"936", 936, "\x81\x40", "丂"}, Setting{"cp936", 936, "\xAA\xA1", "\uE000"},
                    Setting{"BIG5", 950, "\xA4\xA4", "中"}, Setting{"WINDOWS-1252", 1252, "\xE9", "é"},
                    Setting{"UTF-8", 65001, "\xC3\xA9", "é"}, Setting{"EUC-JP", 0, "", ""}, Setting{"CP", 0, "", ""},
                    Setting{"", 0, "", ""}),
    [](const testing::TestParamInfo<Setting>& info) {
        std::string name = std::to_string(info.index) + "_";
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });
