// One workstation per line, fields split at a delimiter: 信佑 lists (comma, header line
// NAME/IP/MAC), 方格子 exports ("|", 11 or more fields) and 顺网云 lists (one blank).
#include "DebugOutput.h"
#include "DelimitedText.h"
#include "ErrorPolicy.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextFile.h"
#include "TextNames.h"
#include "TextUtil.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace clientlist {

namespace {

constexpr const char* kEmptyFileMessage = "指定的文件内容为空！";

std::optional<size_t> FindColumn(const std::vector<std::string>& header, const char* name) {
    auto it = std::find_if(header.begin(), header.end(), [&](const std::string& f) { return SameText(f, name); });
    if (it == header.end()) return std::nullopt;
    return static_cast<size_t>(it - header.begin());
}

// A field the line must have; a shorter line is an error that ends the conversion.
const std::string& RequiredField(const std::vector<std::string>& fields, size_t index) {
    if (index >= fields.size()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return fields[index];
}

// The file's lines, or nothing after telling the user that the file is empty.
std::optional<TextLines> ReadNonEmptyLines(ReaderContext& context, const std::string& path) {
    TextLines lines = ReadTextLines(path, TextFileEncoding::ByteOrderMarkOrAnsi);
    if (lines.empty()) {
        context.ShowReaderMessageBox(kEmptyFileMessage, "提示", MessageIcon::Error);
        return std::nullopt;
    }
    return lines;
}

} // namespace

void LoadXinYDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    const auto lines = ReadNonEmptyLines(context, path);
    if (!lines) return; // nothing saved: an earlier "Client.list" stays
    // Column numbers come from the header; names must match exactly but for letter case.
    const std::vector<std::string> header = SplitDelimited((*lines)[0], kXinYDelimiter);
    auto name = FindColumn(header, kXinYNameColumn);
    auto ip = FindColumn(header, kXinYAddressColumn);
    auto mac = FindColumn(header, kXinYMacColumn);
    if (name && ip && mac) {
        const size_t needed = std::max({*name, *ip, *mac}) + 1;
        for (size_t i = 1; i < lines->size(); ++i) {
            const std::vector<std::string> fields = SplitDelimited((*lines)[i], kXinYDelimiter);
            if (fields.size() < needed) continue;
            writer.WriteRecord(
                context.WithHostValues(NormalizeMac(fields[*mac], '-'), std::string(Trim(fields[*ip])), fields[*name]));
        }
    }
    context.Save(writer);
}

void LoadFGZtxt(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path, /*clear=*/false);
    for (std::string_view line : ReadTextLines(path, TextFileEncoding::ByteOrderMarkOrAnsi)) {
        const std::vector<std::string> fields = SplitDelimited(line, kFgzDelimiter);
        if (fields.size() < kFgzFewestFields) continue;
        std::string mac = NormalizeMac(fields[kFgzMacField], '-');
        if (SameText(mac, kZeroMac)) continue;
        writer.WriteRecord(context.WithHostValues(std::move(mac), fields[kFgzAddressField], fields[kFgzNameField]));
    }
    context.Save(writer);
}

void LoadSWYUNDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    const auto lines = ReadNonEmptyLines(context, path);
    if (!lines) return; // nothing saved: an earlier "Client.list" stays
    for (size_t i = 0; i < lines->size(); ++i) {
        DebugOutput(std::to_string(i));
        const std::vector<std::string> fields = SplitDelimited((*lines)[i], kSwyunDelimiter);
        // No field-count test: a short line (an empty one too) ends the conversion.
        const std::string& mac = RequiredField(fields, kSwyunMacField);
        writer.WriteRecord(context.WithHostValues(NormalizeMac(mac, '-'),
                                                  std::string(Trim(RequiredField(fields, kSwyunAddressField))),
                                                  RequiredField(fields, kSwyunNameField)));
    }
    context.Save(writer);
}

} // namespace clientlist
