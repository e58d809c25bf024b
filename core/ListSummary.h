// What a person should know about a saved "Client.list" before the new product boots the
// café with it: how many workstations it holds, and what looks wrong (no MAC, an address or
// name used twice, values that are no IPv4 address, a mask with holes, a gateway outside the
// workstation's subnet, no workstation at all).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

struct ListWarning {
    std::string kind;    // for scripts: "no-mac", "duplicate-ip", "duplicate-computer", "bad-ip",
                         // "bad-subnetmask", "bad-gateway", "mask-not-contiguous",
                         // "gateway-outside-subnet", "no-workstations"
    std::string section; // the workstation's section name ("" for the whole list)
    std::string text;    // for people, in Chinese
};

struct ListSummary {
    size_t workstations = 0;
    std::vector<ListWarning> warnings;
};

// Checks the list's text (already decoded); each section is one workstation.
ListSummary SummarizeClientList(std::string_view text);

// The same for the saved file; FileError or TextDecodeError when it cannot be read.
ListSummary SummarizeClientListFile(const std::string& path);

// "共 N 台客户机。" and a line per warning.
std::string SummaryText(const ListSummary& summary);

// {"workstations": N, "warnings": [{"kind": ..., "section": ..., "text": ...}, ...]}
std::string SummaryJson(const ListSummary& summary);

} // namespace clientlist
