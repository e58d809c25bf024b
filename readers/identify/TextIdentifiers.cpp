// Text sources are told apart by their first line: 信佑's header, 方格子's eleven "|" fields,
// 顺网云's "name ip mac", the IP MAC list's two words; JSON lists by their macList, the two
// JSON formats by the file's extension or the members only one of them reads.
#include "DelimitedText.h"
#include "IPv4.h"
#include "Identifiers.h"
#include "MacAddress.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

bool LooksLikeText(const SourceSample& sample) {
    return !sample.Head().empty() && !sample.IsSqlite() && !sample.IsAccess() && sample.XmlRoot().empty();
}

// The first line that is not empty, or "".
std::string_view FirstLine(const SourceSample& sample) {
    for (const std::string& line : sample.Lines())
        if (!Trim(line).empty()) return line;
    return {};
}

bool IsMac(std::string_view text) { return NormalizeMac(text, '-') != "00-00-00-00-00-00"; }
bool IsAddress(std::string_view text) { return ParseDottedIPv4(Trim(text)).has_value(); }

bool IsJsonMacList(const SourceSample& sample) {
    const std::string_view text = Trim(sample.Text());
    return !text.empty() && text.front() == '{' && text.find("\"macList\"") != std::string_view::npos;
}

} // namespace

Identification IdentifyXinYTxt(const SourceSample& sample) {
    if (!LooksLikeText(sample) || sample.Lines().empty()) return Identification::No;
    bool name = false, ip = false, mac = false;
    for (const std::string& field : SplitDelimited(sample.Lines().front(), ',')) {
        name = name || SameText(field, "NAME");
        ip = ip || SameText(field, "IP");
        mac = mac || SameText(field, "MAC");
    }
    return name && ip && mac ? Identification::Yes : Identification::No;
}

Identification IdentifyFgzTxt(const SourceSample& sample) {
    if (!LooksLikeText(sample)) return Identification::No;
    const std::vector<std::string> fields = SplitDelimited(FirstLine(sample), '|');
    return fields.size() > 10 && IsMac(fields[2]) ? Identification::Yes : Identification::No;
}

Identification IdentifySwyunTxt(const SourceSample& sample) {
    if (!LooksLikeText(sample)) return Identification::No;
    const std::vector<std::string> fields = SplitDelimited(FirstLine(sample), ' ');
    return fields.size() >= 3 && IsAddress(fields[1]) && IsMac(fields[2]) ? Identification::Yes : Identification::No;
}

Identification IdentifyIpMacTxt(const SourceSample& sample) {
    if (!LooksLikeText(sample)) return Identification::No;
    const std::vector<std::string> fields = SplitDelimited(Trim(FirstLine(sample)), ' ');
    const bool ipThenMac = fields.size() == 2 && IsAddress(fields[0]) && IsMac(fields[1]);
    const bool macThenIp = fields.size() == 2 && IsMac(fields[0]) && IsAddress(fields[1]);
    return ipThenMac || macThenIp ? Identification::Yes : Identification::No;
}

Identification IdentifySwpClt(const SourceSample& sample) {
    if (!LooksLikeText(sample) || !IsJsonMacList(sample)) return Identification::No;
    return sample.ExtensionIs(".clt") ? Identification::Yes : Identification::Unsure;
}

Identification IdentifyXy2Txt(const SourceSample& sample) {
    if (!LooksLikeText(sample) || !IsJsonMacList(sample) || sample.ExtensionIs(".clt")) {
        return LooksLikeText(sample) && IsJsonMacList(sample) ? Identification::Unsure : Identification::No;
    }
    // Its elements carry the network members the other format does not read.
    const std::string& text = sample.Text();
    const bool network = text.find("\"netMk\"") != std::string::npos || text.find("\"netGW\"") != std::string::npos ||
                         text.find("\"dns1\"") != std::string::npos;
    return network ? Identification::Yes : Identification::Unsure;
}

} // namespace clientlist
