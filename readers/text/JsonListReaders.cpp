// JSON workstation lists: new 信佑 *.txt (own mask, gateway and DNS) and 顺无盘 *.clt (host
// values). Both hold {"macList": [{"mac": ..., "ip": ..., "pc": ...}, ...]} and merge into
// an earlier "Client.list".
#include "DebugOutput.h"
#include "ErrorPolicy.h"
#include "MacAddress.h"
#include "MacListScanner.h"
#include "Messages.h"
#include "Readers.h"
#include "TextFile.h"
#include "TextNames.h"
#include "TextUtil.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace clientlist {

namespace {

using Json = nlohmann::json;

// A member as text: strings as they are, null and absent as "", anything else as its JSON text.
std::string MemberText(const Json& element, const char* name) {
    if (!element.is_object()) return {};
    auto it = element.find(name);
    if (it == element.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

std::string MacText(const Json& element) {
    std::string mac = UpperCase(MemberText(element, kJsonMac));
    for (char& c : mac)
        if (c == ':') c = '-';
    return mac;
}

template <typename MakeRecord>
void ConvertMacList(ReaderContext& context, const std::string& path, TextFileEncoding encoding, MakeRecord makeRecord) {
    // Reading the file is outside the guard: a failure there reaches the driver.
    std::string text = ReadText(path, encoding);

    ClientListWriter writer = context.BeginConversion(path, /*clear=*/false);
    KeepOnError(context, writer, kFileErrorPrefix, [&] {
        try {
            // Only the first complete JSON value counts, comments allowed: the products'
            // files sometimes carry trailing bytes. The text is read twice: once to see that
            // it all parses and holds a macList, so that a text failing part-way writes
            // nothing, then to write the elements of its last macList.
            auto parse = [&](MacListScanner& scanner) {
                try {
                    Json::sax_parse(text, &scanner, Json::input_format_t::json, /*strict=*/false,
                                    /*ignore_comments=*/true);
                } catch (const Json::exception& error) {
                    throw std::runtime_error(Say<Msg::JsonNotValid>(error.what()));
                }
            };
            MacListScanner shape(nullptr, nullptr);
            parse(shape);
            if (!shape.TopIsObject() || shape.LastList() == MacListScanner::List::Missing)
                throw std::runtime_error(Say<Msg::JsonNoMacList>());
            if (shape.LastList() == MacListScanner::List::Object)
                throw std::runtime_error(Say<Msg::JsonMacListNotArray>());
            if (shape.LastList() != MacListScanner::List::Array) return; // null, a string, a number: nothing

            size_t list = 0;
            MacListScanner scanner([&] { ++list; },
                                   [&](const Json& element) {
                                       if (list != shape.ListCount()) return;
                                       const std::string mac = MacText(element);
                                       const std::string pc = MemberText(element, kJsonName);
                                       if (pc.empty() || SameText(mac, kZeroMac)) return;
                                       writer.WriteRecord(makeRecord(element, mac, pc));
                                   });
            parse(scanner);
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
                       return ClientRecord{mac,
                                           MemberText(e, kJsonAddress),
                                           pc,
                                           MemberText(e, kJsonMask),
                                           MemberText(e, kJsonGateway),
                                           MemberText(e, kJsonDns1) + "," + MemberText(e, kJsonDns2)};
                   });
}

void LoadSWPDB(ReaderContext& context, const std::string& path) {
    ConvertMacList(context, path, TextFileEncoding::Utf8,
                   [&](const Json& e, const std::string& mac, const std::string& pc) {
                       return context.WithHostValues(mac, MemberText(e, kJsonAddress), pc);
                   });
}

} // namespace clientlist
