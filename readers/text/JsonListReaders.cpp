// JSON workstation lists: new 信佑 *.txt (own mask, gateway and DNS) and 顺无盘 *.clt (host
// values). Both hold {"macList": [{"mac": ..., "ip": ..., "pc": ...}, ...]} and merge into
// an earlier "Client.list".
#include "DebugOutput.h"
#include "ErrorPolicy.h"
#include "GrowableBuffer.h"
#include "MacListScanner.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextFile.h"
#include "TextUtil.h"

#include <nlohmann/json.hpp>
#include <cstring>
#include <stdexcept>

namespace clientlist {

namespace {

using Json = nlohmann::json;

// The records of the list, kept compactly until the whole file has parsed: each field as
// its length and bytes.
class PendingRecords {
public:
    void Clear() { bytes_.clear(); }
    void Add(const ClientRecord& record) {
        for (const std::string* field : {&record.mac, &record.ip, &record.computer, &record.subnetmask, &record.gateway,
                                         &record.dns}) {
            const auto size = static_cast<uint32_t>(field->size());
            bytes_.append(std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
            bytes_.append(*field);
        }
    }
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        ClientRecord record;
        const std::string_view bytes = bytes_.view();
        for (size_t at = 0; at < bytes.size();) {
            for (std::string* field : {&record.mac, &record.ip, &record.computer, &record.subnetmask, &record.gateway,
                                       &record.dns}) {
                uint32_t size;
                std::memcpy(&size, bytes.data() + at, sizeof size);
                field->assign(bytes.substr(at + sizeof size, size));
                at += sizeof size + size;
            }
            visit(record);
        }
    }

private:
    GrowableBuffer bytes_; // grown in place: a long list is never copied to grow
};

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
    std::string text = ReadText(path, encoding);

    ClientListWriter writer = context.BeginConversion(path, /*clear=*/false);
    KeepOnError(context, writer, kFileErrorPrefix, [&] {
        try {
            // Only the first complete JSON value counts, comments allowed: the products'
            // files sometimes carry trailing bytes. Nothing is written unless it all parses.
            PendingRecords pending;
            MacListScanner scanner([&] { pending.Clear(); },
                                   [&](const Json& element) {
                                       const std::string mac = MacText(element);
                                       const std::string pc = MemberText(element, "pc");
                                       if (pc.empty() || SameText(mac, kZeroMac)) return;
                                       pending.Add(makeRecord(element, mac, pc));
                                   });
            Json::sax_parse(text, &scanner, Json::input_format_t::json, /*strict=*/false, /*ignore_comments=*/true);
            std::string().swap(text); // the records are out; the list may take its room
            if (!scanner.TopIsObject() || scanner.LastList() == MacListScanner::List::Missing)
                throw std::runtime_error("the file has no macList");
            if (scanner.LastList() == MacListScanner::List::Object) throw std::runtime_error("macList is not an array");
            if (scanner.LastList() != MacListScanner::List::Array) return; // null, a string, a number: nothing
            pending.ForEach([&](const ClientRecord& record) { writer.WriteRecord(record); });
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
        return context.WithHostValues(mac, MemberText(e, "ip"), pc);
    });
}

} // namespace clientlist
