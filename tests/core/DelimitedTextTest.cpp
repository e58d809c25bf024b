#include "DelimitedText.h"

#include <gtest/gtest.h>

using namespace clientlist;

TEST(SplitDelimited, Rules) {
    using Fields = std::vector<std::string>;
    struct Case {
        std::string line;
        char delimiter;
        Fields expected;
    };
    for (const Case& c : std::vector<Case>{
             {"", ',', {}}, // empty line: no fields
             {"a,b,c", ',', {"a", "b", "c"}},
             {" a , b ", ',', {" a ", " b "}}, // blanks stay
             {",a", ',', {"", "a"}},           // leading delimiter
             {"a,", ',', {"a", ""}},           // trailing delimiter
             {"a,,b", ',', {"a", "", "b"}},    // empty field between
             {",", ',', {"", ""}},
             {"\"PC,01\",10.0.0.2", ',', {"PC,01", "10.0.0.2"}}, // quoted delimiter
             {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}}, // doubled quotes
             {"\"open,to end", ',', {"open,to end"}},            // unclosed quote
             {"\"ab\"cd,e", ',', {"ab", "cd", "e"}},             // text after the closing quote
             {"\"a\",", ',', {"a", ""}},
             {"x\"y\",z", ',', {"x\"y\"", "z"}}, // a quote inside a field is plain
             {"PC01  192.168.0.8", ' ', {"PC01", "", "192.168.0.8"}},
             {"a|b|c", '|', {"a", "b", "c"}},
             {"a,b", '|', {"a,b"}},
         }) {
        EXPECT_EQ(SplitDelimited(c.line, c.delimiter), c.expected) << c.line;
    }
}
