// Text sources are told apart by their lines: 信佑's header, 方格子's "|" lines, 顺网云's
// "name address MAC" on every line, the IP MAC list's two words. The lines are looked at in
// the file's bytes (the delimiters, quotation marks and the ASCII texts compared are
// characters of their own in every ANSI code page). JSON lists are known by their macList;
// the two JSON formats by the file's extension, the encoding only one of them reads, or the
// members only one of them reads.
#include "TextIdentification.h"

#include "DelimitedText.h"
#include "IPv4.h"
#include "JsonListOutline.h"
#include "MacAddress.h"
#include "TextNames.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

constexpr std::string_view kSwpExtension = ".clt";

// A list of lines: neither a database nor markup nor a JSON object.
bool LooksLikeLines(const SourceSample& sample) {
    return !sample.IsSqlite() && !sample.IsAccess() && sample.FirstCharacter() != '<' && sample.FirstCharacter() != '{';
}

bool LooksLikeJsonObject(const SourceSample& sample) {
    return !sample.IsSqlite() && !sample.IsAccess() && sample.FirstCharacter() == '{';
}

bool IsMac(std::string_view text) { return NormalizeMac(text, '-') != kZeroMac; }
bool IsAddress(std::string_view text) { return ParseDottedIPv4(Trim(text)).has_value(); }

// Whether the line splits into at least that many fields; counted without splitting where no
// quotation mark can change the count.
bool HasFields(std::string_view line, char delimiter, size_t fields) {
    if (line.empty()) return fields == 0; // an empty line has no field at all
    if (line.find('"') != std::string_view::npos) return SplitDelimited(line, delimiter).size() >= fields;
    size_t count = 1;
    for (size_t at = line.find(delimiter); at != std::string_view::npos && count < fields;
         at = line.find(delimiter, at + 1))
        ++count;
    return count >= fields;
}

// Visits the lines until visit returns false.
void ForEachLine(const SourceSample& sample, const SourceSample::PieceVisitor& visit) {
    sample.ForEachTextLine(SourceSample::TextReading::ByMark, visit);
}

const JsonListOutline& Outline(const SourceSample& sample) {
    return sample.Shared<JsonListOutline>([](const SourceSample& s) { return OutlineJsonList(s); });
}

bool IsUtf16(const SourceSample& sample) {
    const TextEncoding encoding = sample.EncodingOf(SourceSample::TextReading::ByMark);
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

// Both JSON formats: no when the text holds no macList, unsure when its list cannot be read.
std::optional<Identification> JsonListMiss(const SourceSample& sample) {
    if (!LooksLikeJsonObject(sample)) return Identification::No;
    const JsonListOutline& outline = Outline(sample);
    if (!outline.object || outline.list == MacListScanner::List::Missing) return Identification::No;
    if (!outline.complete || outline.list != MacListScanner::List::Array) return Identification::Unsure;
    return std::nullopt;
}

} // namespace

Identification IdentifyXinYTxt(const SourceSample& sample) {
    if (!LooksLikeLines(sample)) return Identification::No;
    bool name = false, ip = false, mac = false;
    ForEachLine(sample, [&](std::string_view header) { // the first line names the columns
        for (const std::string& field : SplitDelimited(header, kXinYDelimiter)) {
            name = name || SameText(field, kXinYNameColumn);
            ip = ip || SameText(field, kXinYAddressColumn);
            mac = mac || SameText(field, kXinYMacColumn);
        }
        return false;
    });
    return YesIf(name && ip && mac);
}

Identification IdentifyFgzTxt(const SourceSample& sample) {
    if (!LooksLikeLines(sample)) return Identification::No;
    // The reader passes over lines with fewer fields; one with a MAC where it takes it shows the format.
    bool shown = false;
    ForEachLine(sample, [&](std::string_view line) {
        if (!HasFields(line, kFgzDelimiter, kFgzFewestFields)) return true;
        const std::vector<std::string> fields = SplitDelimited(line, kFgzDelimiter);
        shown = fields.size() >= kFgzFewestFields && IsMac(fields[kFgzMacField]);
        return !shown;
    });
    return YesIf(shown);
}

Identification IdentifySwyunTxt(const SourceSample& sample) {
    if (!LooksLikeLines(sample)) return Identification::No;
    constexpr size_t kFields = kSwyunMacField + 1;
    // The first line shows the format; the reader then stops with an error at any line
    // without all three fields, an empty one too.
    bool shown = false, complete = true, first = true;
    ForEachLine(sample, [&](std::string_view line) {
        if (first) {
            first = false;
            const std::vector<std::string> fields = SplitDelimited(line, kSwyunDelimiter);
            shown = fields.size() >= kFields && IsAddress(fields[kSwyunAddressField]) && IsMac(fields[kSwyunMacField]);
            return shown;
        }
        complete = HasFields(line, kSwyunDelimiter, kFields);
        return complete;
    });
    if (!shown) return Identification::No;
    return YesIfComplete(complete);
}

Identification IdentifyIpMacTxt(const SourceSample& sample) {
    if (!LooksLikeLines(sample)) return Identification::No;
    bool shown = false;
    ForEachLine(sample, [&](std::string_view line) {
        if (Trim(line).empty()) return true;
        const std::vector<std::string> fields = SplitDelimited(Trim(line), ' ');
        shown = fields.size() == 2 &&
                ((IsAddress(fields[0]) && IsMac(fields[1])) || (IsMac(fields[0]) && IsAddress(fields[1])));
        return false; // the first line with something on it decides
    });
    return YesIf(shown);
}

Identification IdentifySwpClt(const SourceSample& sample) {
    if (const std::optional<Identification> miss = JsonListMiss(sample)) return *miss;
    // Its reader reads UTF-8 only: UTF-16 it cannot parse, and other text comes out garbled.
    if (IsUtf16(sample)) return Identification::No;
    if (!Outline(sample).utf8) return Identification::Unsure;
    return sample.ExtensionIs(kSwpExtension) ? Identification::Yes : Identification::Unsure;
}

Identification IdentifyXy2Txt(const SourceSample& sample) {
    if (const std::optional<Identification> miss = JsonListMiss(sample)) return *miss;
    if (IsUtf16(sample) || !Outline(sample).utf8) return Identification::Yes; // the other reads UTF-8 only
    if (sample.ExtensionIs(kSwpExtension)) return Identification::Unsure;
    // Its elements carry the network members the other format does not read.
    return Outline(sample).networkMembers ? Identification::Yes : Identification::Unsure;
}

} // namespace clientlist
