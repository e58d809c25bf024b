// The summary of a saved list: the count, and each kind of warning on the smallest list that shows it.
#include "ListSummary.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Builds one section keyed by the MAC with six keys. The default mask and gateway make a
// 192.168.0.x network that contains its gateway, so a case overrides them only to provoke a
// warning.
std::string Station(const std::string& mac, const std::string& ip, const std::string& computer,
                    const std::string& mask = "255.255.255.0", const std::string& gateway = "192.168.0.1") {
    return Section(mac, {"mac=" + mac, "ip=" + ip, "computer=" + computer, "subnetmask=" + mask, "gateway=" + gateway,
                         "dns=8.8.8.8"});
}

// Flattens each warning to "kind section" so a whole list compares as one vector. A warning with
// no section ends in a blank, as "no-mac " and "no-workstations " do.
std::vector<std::string> Kinds(const ListSummary& summary) {
    std::vector<std::string> kinds;
    for (const ListWarning& w : summary.warnings) kinds.push_back(w.kind + " " + w.section);
    return kinds;
}

} // namespace

TEST(ListSummary, EachWarningOnTheListThatShowsIt) {
    struct Case {
        const char* name;
        std::string list;
        size_t workstations;
        std::vector<std::string> kinds;
    };
    // Station A is shared by most cases, and the second station differs from it in one value only.
    const std::string a = Station("A", "192.168.0.11", "PC01");
    for (const Case& c : std::vector<Case>{
             {"a clean list", a + Station("B", "192.168.0.12", "PC02"), 2, {}},
             {"no workstation at all", "", 0, {"no-workstations "}},
             {"no MAC", a + Station("", "192.168.0.12", "PC02"), 2, {"no-mac "}},
             {"an address used twice", a + Station("B", "192.168.0.11", "PC02"), 2, {"duplicate-ip A"}},
             {"a name used twice, letter case aside",
              a + Station("B", "192.168.0.12", "pc01"),
              2,
              {"duplicate-computer A"}},
             {"no dotted address",
              Station("A", "192.168.0.300", "PC01") + Station("B", "3232235777", "PC02"),
              2,
              {"bad-ip A", "bad-ip B"}},
             {"no dotted mask and gateway",
              Station("A", "192.168.0.11", "PC01", "$FFFFFF00", "gw"),
              1,
              {"bad-subnetmask A", "bad-gateway A"}},
             {"a mask with holes", Station("A", "192.168.0.11", "PC01", "255.0.255.0"), 1, {"mask-not-contiguous A"}},
             {"a gateway in another subnet",
              Station("A", "192.168.0.11", "PC01", "255.255.255.0", "192.168.1.1"),
              1,
              {"gateway-outside-subnet A"}},
             {"empty values are no addresses to check", Station("A", "", "", "", ""), 1, {}},
         }) {
        const ListSummary summary = SummarizeClientList(c.list);
        EXPECT_EQ(summary.workstations, c.workstations) << c.name;
        EXPECT_EQ(Kinds(summary), c.kinds) << c.name;
    }
}

TEST(ListSummary, TextAndJson) {
    const ListSummary summary =
        SummarizeClientList(Station("A", "192.168.0.5", "PC\"1\"") + Station("B", "192.168.0.6", "pc\"1\""));
    // The duplicate-name warning is raised once, on the first section A, and names every section
    // that uses the name. The quotes in the name pass into the text unchanged; in the JSON below
    // they are escaped inside the text string.
    EXPECT_EQ(SummaryText(summary), "共 2 台客户机。\n警告：计算机名 PC\"1\" 被 2 台客户机使用：[A]、[B]");
    EXPECT_EQ(SummaryJson(summary),
              "{\"workstations\":2,\"warnings\":[{\"kind\":\"duplicate-computer\",\"section\":\"A\","
              "\"text\":\"计算机名 PC\\\"1\\\" 被 2 台客户机使用：[A]、[B]\"}]}");
}

TEST(ListSummary, FiftyThousandDistinctWorkstationsGiveNoWarning) {
    std::string list;
    for (int i = 0; i < 50000; ++i)
        list += Station("MAC" + std::to_string(i),
                        "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                            std::to_string(i % 256),
                        "PC" + std::to_string(i), "255.0.0.0", "10.0.0.1");
    const ListSummary summary = SummarizeClientList(list);
    EXPECT_EQ(summary.workstations, 50000u);
    EXPECT_TRUE(summary.warnings.empty());
}
