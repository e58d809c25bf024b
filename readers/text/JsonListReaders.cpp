// JSON workstation lists: new 信佑 *.txt (own mask, gateway and DNS) and 顺无盘 *.clt (host
// values). Both hold {"macList": [{"mac": ..., "ip": ..., "pc": ...}, ...]} and merge into
// an earlier "Client.list".
#include "DebugOutput.h"
#include "ErrorPolicy.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextFile.h"
#include "TextUtil.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace clientlist {

namespace {

using Json = nlohmann::json;

// Parses the first complete JSON value of the text, comments allowed; what follows it is
// ignored, as the products' files sometimes carry trailing bytes.
Json ParseLeniently(const std::string& text) {
    Json document;
    nlohmann::detail::json_sax_dom_parser<Json> builder(document, /*allow_exceptions=*/true);
    Json::sax_parse(text, &builder, Json::input_format_t::json, /*strict=*/false, /*ignore_comments=*/true);
    return document;
}

// A member as text: strings as they are, null and absent as "", anything else as its JSON text.
std::string MemberText(const Json& element, const char* name) {
    if (!element.is_object()) return {};
    auto it = element.find(name);
    if (it == element.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

std::string MacText(const Json& element) {
    std::string mac = UpperCase(MemberText(element, "mac"));
    for (char& c : mac)
        if (c == ':') c = '-';
    return mac;
}

template <typename MakeRecord>
void ConvertMacList(ReaderContext& context, const std::string& path, TextFileEncoding encoding, MakeRecord makeRecord) {
    // Reading the file is outside the guard: a failure there reaches the driver.
    std::string text;
    for (std::string_view line : ReadTextLines(path, encoding)) text.append(line).append("\r\n");

    ClientListWriter writer = context.BeginConversion(path, /*clear=*/false);
    KeepOnError(context, writer, kFileErrorPrefix, [&] {
        try {
            const Json document = ParseLeniently(text);
            if (!document.is_object() || !document.contains("macList"))
                throw std::runtime_error("the file has no macList");
            const Json& list = document["macList"];
            if (list.is_object()) throw std::runtime_error("macList is not an array");
            if (!list.is_array()) return; // null, a string, a number: nothing to convert
            for (const Json& element : list) {
                const std::string mac = MacText(element);
                const std::string pc = MemberText(element, "pc");
                if (pc.empty() || SameText(mac, kZeroMac)) continue;
                writer.WriteRecord(makeRecord(element, mac, pc));
            }
        } catch (const std::exception& error) {
            DebugOutput(error.what());
            throw;
        }
    });
}

} // namespace

void LoadXY2DB(ReaderContext& context, const std::string& path) {
    ConvertMacList(context, path, TextFileEncoding::ByteOrderMarkOrAnsi,
                   [](const Json& e, const std::string& mac, const std::string& pc) {
                       return ClientRecord{mac, MemberText(e, "ip"), pc, MemberText(e, "netMk"), MemberText(e, "netGW"),
                                           MemberText(e, "dns1") + "," + MemberText(e, "dns2")};
                   });
}

void LoadSWPDB(ReaderContext& context, const std::string& path) {
    ConvertMacList(context, path, TextFileEncoding::Utf8, [&](const Json& e, const std::string& mac, const std::string& pc) {
        return ClientRecord{mac, MemberText(e, "ip"), pc, context.SubNetMask, context.GateWay, context.ServerDns};
    });
}

} // namespace clientlist
