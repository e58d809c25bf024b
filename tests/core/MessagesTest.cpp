// The table of the program's own messages: every text a person can read as Chinese.
#include "Messages.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <set>

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

// Walks every entry of kMessages. Each entry needs a text and a note of when it appears, and the
// text must be valid UTF-8 that passes NotChinese. Its placeholders must be numbered from {1}
// without gaps, it must have no blank at either end, and no two entries may share a text.
TEST(Messages, EveryTextOfTheTableIsChineseWithEnglishOnlyInBrackets) {
    std::set<std::string_view> texts;
    for (const MessageText& message : kMessages) {
        const int id = static_cast<int>(message.id);
        EXPECT_FALSE(message.text.empty()) << id;
        EXPECT_FALSE(message.when.empty()) << id << ": a note of when it appears";
        EXPECT_TRUE(IsValidUtf8(message.text)) << id;
        EXPECT_EQ(NotChinese(message.text), "") << id;
        // A negative count stands for placeholder numbers with a gap.
        EXPECT_GE(PlaceholderCount(message.text), 0) << id << ": {n} without all of {1} to {n-1}: " << message.text;
        // The EXPECT on emptiness above only records a failure, so this guard keeps front() and
        // back() off an empty string.
        if (message.text.empty()) continue;
        EXPECT_NE(message.text.front(), ' ') << id;
        EXPECT_NE(message.text.back(), ' ') << id;
        // set::insert gives false in .second when the text is already present, which marks a
        // duplicate.
        EXPECT_TRUE(texts.insert(message.text).second) << id << ": the same text twice: " << message.text;
    }
}

TEST(Messages, TheRuleFindsEnglishSentencesAndLetsBracketsAndNamesPass) {
    struct Case {
        const char* text;
        bool chinese;
    };
    // NotChinese returns the part that breaks the rule, and empty when the text passes. The cases
    // allow English inside parentheses and short names such as Access or --format KIND between
    // Chinese words. They reject English that runs on after the Chinese, and text whose only
    // Chinese stands in brackets.
    for (const Case& c : std::vector<Case>{
             {"the Access database cannot be opened", false},
             {"无法读取 (the Access database cannot be read)", true},
             {"无法打开文件“{1}” (cannot open)：{2}", true},
             {"macList is not an array", false},
             {"macList 不是数组 (macList is not an array)", true},
             {"请用 --format KIND 指定其中一种格式", true},
             {"Client.list 会超过 4 GiB，无法保存", true},
             {"请安装“Microsoft Access Database Engine 2016 Redistributable”", true},
             {"表已损坏：the table is damaged", false},                 // English after the Chinese words
             {"(只有括号里有中文) cannot be read", false},              // Chinese only inside brackets
             {"{1} needs a value", false},                              // a placeholder is no Chinese
             {"无法读取 Access 数据库 (x)：reading it stopped", false}, // three words outside brackets
         }) {
        EXPECT_EQ(NotChinese(c.text).empty(), c.chinese) << c.text << ": " << NotChinese(c.text);
    }
}

TEST(Messages, ValuesTakeTheirPlaceholdersInAnyOrder) {
    // This message puts its second value first, so values are placed by placeholder number, not by
    // their order in the text.
    EXPECT_EQ(Say<Msg::AccessColumnNotInTable>("Mac", "tClient"), "表“tClient”中没有列“Mac” (column not found)");
    EXPECT_EQ(Say<Msg::AccessTableDamagedRows>("tClient", "2", "5"),
              "表“tClient”已损坏 (damaged)：记录了 5 行，只能读出 2 行");
    // A value is put in as it is, braces and all; braces that are no placeholder stay.
    EXPECT_EQ(Say<Msg::FileCannotOpen>("C:\\{2}\\a.mdb", "拒绝访问。"),
              "无法打开文件“C:\\{2}\\a.mdb” (cannot open)：拒绝访问。");
    // Only {1} has a value. {0}, {2} with no value behind it, {x} and a lone brace all stay as
    // written.
    EXPECT_EQ(FillPlaceholders("{0}{1}{x}{2}{", {"a"}), "{0}a{x}{2}{");
    EXPECT_EQ(FillPlaceholders("", {}), "");
}
