/*
 * Checks the table of source formats that drives conversion. Every row must carry a reader, an
 * identify function, a caption and at least one filter pair. Kinds 1 to 29 each appear exactly
 * once, though rows are not in kind order, and lookups of 0 or 30 yield nullptr. FilterPairs
 * returns description and file-name pairs for a row.
 */
#include "SourceCatalogue.h"

#include <gtest/gtest.h>
#include <set>

using namespace clientlist;

TEST(SourceCatalogue, EveryRowIsComplete) {
    for (const SourceFormat& row : SourceCatalogue()) {
        EXPECT_NE(row.reader, nullptr) << int(row.kind);
        EXPECT_NE(row.identify, nullptr) << int(row.kind);
        EXPECT_NE(std::string(row.caption), "") << int(row.kind);
        EXPECT_FALSE(FilterPairs(row).empty()) << int(row.kind);
    }
}

// Row order differs from kind order, with row 10 holding kind 1 and row 28 holding kind 26, so
// rows must be found by kind and not by index.
TEST(SourceCatalogue, TwentyNineRowsEachKindOnce) {
    auto rows = SourceCatalogue();
    ASSERT_EQ(rows.size(), size_t{kMaxSourceKind});
    std::set<int> kinds;
    for (const auto& row : rows) kinds.insert(row.kind);
    EXPECT_EQ(kinds.size(), 29u);
    EXPECT_EQ(*kinds.begin(), 1);
    EXPECT_EQ(*kinds.rbegin(), 29);
    EXPECT_EQ(std::string(rows[0].caption), "ClientConfig.xml(网维无盘数据库)");
    EXPECT_EQ(rows[10].kind, 1);
    EXPECT_EQ(rows[28].kind, 26);
    EXPECT_EQ(FindSourceFormat(0), nullptr);
    EXPECT_EQ(FindSourceFormat(30), nullptr);
}

// Kind 11 yields its two pairs in a fixed order, the xml pair before the db pair.
TEST(SourceCatalogue, FilterPairs) {
    auto twoPairs = FilterPairs(*FindSourceFormat(11));
    ASSERT_EQ(twoPairs.size(), 2u);
    EXPECT_EQ(twoPairs[0], std::make_pair(std::string("方格子数据库xml"), std::string("nmenu.xml")));
    EXPECT_EQ(twoPairs[1], std::make_pair(std::string("方格子数据库db"), std::string("nmenu.db")));
    auto wz = FilterPairs(*FindSourceFormat(4));
    ASSERT_EQ(wz.size(), 2u);
    EXPECT_EQ(wz[1].second, "disklist.ini");
    EXPECT_EQ(FilterPairs(*FindSourceFormat(1)).size(), 1u);
}
