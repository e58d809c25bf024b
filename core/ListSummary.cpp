/*
 * Parses a Client.list's text into one record per section, keeping only its ip, computer,
 * subnetmask and gateway keys, and turns those records into a workstation count and a list of
 * warnings. Per-workstation warnings come first, in list order, followed by the duplicate-IP and
 * duplicate-computer ones. The file entry point decodes the bytes and reuses the text parser. The
 * two renderers only format a finished summary.
 */
#include "ListSummary.h"

#include "FileIO.h"
#include "IPv4.h"
#include "TextCodec.h"
#include "TextLines.h"
#include "TextUtil.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace clientlist {

namespace {

struct Workstation {
    std::string section, ip, computer, mask, gateway;
};

// Example: 0xFFFFFF00 inverts to 0xFF, and 0xFF & 0x100 is 0; 0xFF00FF00 gives 0x00FF00FF &
// 0x00FF0100, which is not 0. A zero mask and an all-ones mask both pass.
bool Contiguous(uint32_t mask) { return (~mask & (~mask + 1)) == 0; } // ones, then only zeros

// The first octet is held in the top byte, so 0xC0A80100 prints as 192.168.1.0.
std::string Dotted(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 255, (address >> 8) & 255,
                  address & 255);
    return text;
}

std::string Quoted(std::string_view section) { return "[" + std::string(section) + "]"; }

// Gives one warning for each non-empty value used by two or more workstations, listing every
// section that uses it. The order vector keeps the warnings in first-appearance order, which the
// unordered map alone would not.
void Duplicates(const std::vector<Workstation>& list, std::string Workstation::*field, bool ignoreCase,
                const char* kind, const char* what, ListSummary& summary) {
    std::unordered_map<std::string, std::vector<size_t>> users;
    std::vector<std::string> order; // values in the order they first appear
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& value = list[i].*field;
        if (value.empty()) continue;
        // With ignoreCase, values whose UpperCase forms match share one key, while the warning
        // text still shows the first user's own spelling.
        auto& sections = users[ignoreCase ? UpperCase(value) : value];
        if (sections.empty()) order.push_back(ignoreCase ? UpperCase(value) : value);
        sections.push_back(i);
    }
    for (const std::string& key : order) {
        const std::vector<size_t>& sections = users[key];
        if (sections.size() < 2) continue;
        std::string text = std::string(what) + " " + list[sections[0]].*field + " 被 " +
                           std::to_string(sections.size()) + " 台客户机使用：";
        for (size_t k = 0; k < sections.size(); ++k) text += (k ? "、" : "") + Quoted(list[sections[k]].section);
        summary.warnings.push_back({kind, list[sections[0]].section, text});
    }
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

ListSummary SummarizeClientList(std::string_view text) {
    std::vector<Workstation> list;
    ForEachLine(text, [&](std::string_view raw) {
        const std::string_view line = Trim(raw);
        // Blank lines and lines starting with ';' are skipped. A bracketed line, even "[]", opens
        // a new workstation.
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[' && line.back() == ']') {
            list.push_back({std::string(line.substr(1, line.size() - 2)), {}, {}, {}, {}});
            return;
        }
        const size_t eq = line.find('=');
        // Lines before the first section and lines without '=' are ignored. A repeated key
        // overwrites the earlier value, and unknown keys are dropped.
        if (list.empty() || eq == std::string_view::npos) return;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string value(Trim(line.substr(eq + 1)));
        Workstation& w = list.back();
        if (SameText(key, "ip")) w.ip = value;
        else if (SameText(key, "computer")) w.computer = value;
        else if (SameText(key, "subnetmask")) w.mask = value;
        else if (SameText(key, "gateway")) w.gateway = value;
    });

    ListSummary summary;
    summary.workstations = list.size();
    if (list.empty()) {
        summary.warnings.push_back({"no-workstations", "", "列表中没有客户机"});
        return summary;
    }
    for (const Workstation& w : list) {
        const std::string name = Quoted(w.section);
        // A section with an empty name is reported as lacking a MAC, and is named by its computer
        // when it has one.
        if (w.section.empty())
            summary.warnings.push_back(
                {"no-mac", w.section, "客户机" + (w.computer.empty() ? "" : " " + w.computer) + " 没有 MAC 地址"});
        const auto ip = ParseDottedIPv4(w.ip);
        const auto mask = ParseDottedIPv4(w.mask);
        const auto gateway = ParseDottedIPv4(w.gateway);
        if (!w.ip.empty() && !ip)
            summary.warnings.push_back({"bad-ip", w.section, name + " 的 IP 地址 " + w.ip + " 不是 IPv4 地址"});
        if (!w.mask.empty() && !mask)
            summary.warnings.push_back(
                {"bad-subnetmask", w.section, name + " 的子网掩码 " + w.mask + " 不是 IPv4 地址"});
        if (!w.gateway.empty() && !gateway)
            summary.warnings.push_back({"bad-gateway", w.section, name + " 的网关 " + w.gateway + " 不是 IPv4 地址"});
        if (mask && !Contiguous(*mask))
            summary.warnings.push_back({"mask-not-contiguous", w.section, name + " 的子网掩码 " + w.mask + " 不连续"});
        if (ip && mask && gateway && Contiguous(*mask) && (*ip & *mask) != (*gateway & *mask))
            summary.warnings.push_back(
                {"gateway-outside-subnet", w.section,
                 name + " 的网关 " + w.gateway + " 不在网段 " + Dotted(*ip & *mask) + "/" + w.mask + " 内"});
    }
    Duplicates(list, &Workstation::ip, false, "duplicate-ip", "IP 地址", summary);
    Duplicates(list, &Workstation::computer, true, "duplicate-computer", "计算机名", summary);
    return summary;
}

ListSummary SummarizeClientListFile(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    size_t bom = 0;
    const TextEncoding encoding = DetectByteOrderMark(bytes, bom);
    // The byte-order mark, if any, picks the encoding and is cut off before decoding. Invalid
    // bytes are replaced rather than rejected.
    return SummarizeClientList(DecodeText(std::string_view(bytes).substr(bom), encoding, InvalidBytes::Replace));
}

std::string SummaryText(const ListSummary& summary) {
    std::string text = "共 " + std::to_string(summary.workstations) + " 台客户机。";
    for (const ListWarning& warning : summary.warnings) text += "\n警告：" + warning.text;
    return text;
}

std::string SummaryJson(const ListSummary& summary) {
    std::string json = "{\"workstations\":" + std::to_string(summary.workstations) + ",\"warnings\":[";
    for (size_t i = 0; i < summary.warnings.size(); ++i) {
        const ListWarning& w = summary.warnings[i];
        // A comma precedes every warning except the first, and with no warnings the array is just
        // [].
        json += (i ? "," : "") + std::string("{\"kind\":") + JsonString(w.kind) +
                ",\"section\":" + JsonString(w.section) + ",\"text\":" + JsonString(w.text) + "}";
    }
    return json + "]}";
}

} // namespace clientlist
