/*
 * Checks how PathFromPastedText turns pasted text into a path. Blanks, tabs and line breaks around
 * the text are dropped, then one pair of double quotes enclosing all of it is removed; blanks
 * inside and a quote at only one end stay.
 */
#include "PastedPath.h"

#include <gtest/gtest.h>

using namespace clientlist;

namespace {

struct PastedCase {
    const char* name;
    std::string text;
    std::string path;
};
// Lets googletest name a failing case instead of printing its bytes.
void PrintTo(const PastedCase& c, std::ostream* out) { *out << c.name; }

class PastedPath : public testing::TestWithParam<PastedCase> {};

TEST_P(PastedPath, NamesTheFileInside) { EXPECT_EQ(PathFromPastedText(GetParam().text), GetParam().path); }

// The last argument names each instance after its case, so every name must be a distinct valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, PastedPath,
    testing::Values(PastedCase{"AsTyped", R"(D:\cafe\wks.ini)", R"(D:\cafe\wks.ini)"},
                    PastedCase{"CopiedAsPath", R"("D:\cafe 1\wks.ini")", R"(D:\cafe 1\wks.ini)"},
                    PastedCase{"TrailingBlank", "/srv/cafe/wks.ini ", "/srv/cafe/wks.ini"},
                    PastedCase{"LineBreaks", "\r\n/srv/cafe/wks.ini\r\n", "/srv/cafe/wks.ini"},
                    PastedCase{"QuotedWithBlanksAndTabsAround", " \t\"D:\\网吧\\wks.ini\"\n", "D:\\网吧\\wks.ini"},
                    PastedCase{"BlanksInsideTheNameStay", "D:\\cafe 1\\my wks.ini", "D:\\cafe 1\\my wks.ini"},
                    PastedCase{"BlanksInsideTheQuotesStay", "\" a.ini \"", " a.ini "},
                    PastedCase{"OnlyOnePairOfQuotesGoes", "\"\"a.ini\"\"", "\"a.ini\""},
                    PastedCase{"AQuoteAtOneEndOnlyStays", "\"a.ini", "\"a.ini"},
                    PastedCase{"ALoneQuoteStays", "\"", "\""}, PastedCase{"EmptyQuotesNameNothing", "\"\"", ""},
                    PastedCase{"OnlyBlanksNameNothing", " \r\n\t", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
