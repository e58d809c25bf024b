// kb.xml of 快吧, LC.xml of 绿茶 and PXD.xml of 盛九: workstations are the children of "wks"
// elements, with the name, MAC and IP in attributes. kb.xml also carries group settings
// (gateway and DNS in a netGroup, the mask in an areaGroup) for all its workstations.
#include "Readers.h"
#include "XmlNames.h"
#include "XmlReaderFrame.h"

namespace clientlist {

namespace {

struct NetworkSettings {
    std::string subnetmask, gateway, dns;
};

// Writes each element child of each "wks" child of the root. A child that is no element (a
// comment, a processing instruction, text) is passed over.
void WriteWorkstations(XmlStream& stream, ClientListWriter& writer, std::string_view nameAttribute,
                       std::string_view ipAttribute, const NetworkSettings& settings) {
    auto isWorkstationGroup = [](const XmlNode& child) { return child.NameIs("wks"); };
    stream.ForEachGrandchild(isWorkstationGroup, [&](const XmlNode& element) {
        if (!element.IsElement()) return;
        std::optional<WorkstationIdentity> identity = ReadWorkstationIdentity(element, nameAttribute);
        if (!identity) return;
        ClientRecord record;
        record.mac = identity->mac;
        record.ip = element.Attribute(ipAttribute);
        record.computer = identity->computer;
        record.subnetmask = settings.subnetmask;
        record.gateway = settings.gateway;
        record.dns = settings.dns;
        writer.WriteRecord(record);
    });
}

// The last netGroup decides gateway and DNS, the last areaGroup the mask; the host fills in
// what a present group leaves empty, and a missing group leaves its values empty.
NetworkSettings ReadKbGroups(XmlStream& stream, const ReaderContext& context) {
    NetworkSettings settings;
    stream.ForEachRootChild(
        [&](const XmlNode& child) {
            if (child.NameIs("netGroup")) {
                XmlNode first = child.FirstChild();
                if (first.IsNull()) {
                    settings.gateway = context.GateWay;
                    settings.dns = context.ServerDns;
                    return;
                }
                settings.gateway = first.Attribute("gateway");
                settings.dns = first.Attribute("dns1");
                std::string second = first.Attribute("dns2");
                if (!second.empty()) settings.dns += "," + second; // a leading comma when dns1 is empty
                if (settings.gateway.empty()) settings.gateway = context.GateWay;
                if (settings.dns.empty()) settings.dns = context.ServerDns;
            } else if (child.NameIs("areaGroup")) {
                XmlNode first = child.FirstChild();
                settings.subnetmask = first.IsNull() ? "" : first.Attribute("subMask");
                if (settings.subnetmask.empty()) settings.subnetmask = context.SubNetMask;
            }
        },
        [](const XmlNode& child) { return child.NameIs("netGroup") || child.NameIs("areaGroup"); });
    return settings;
}

NetworkSettings HostSettings(const ReaderContext& context) {
    return {context.SubNetMask, context.GateWay, context.ServerDns};
}

} // namespace

void LoadKBDB(ReaderContext& context, const std::string& path) {
    ConvertXmlFile(context, path, [&](XmlStream& stream, ClientListWriter& writer) {
        RequireRootName(stream.Root(), kKbXmlRoot);
        // The groups may follow the workstations: a first pass reads them, a second the rest.
        const NetworkSettings settings = ReadKbGroups(stream, context);
        XmlStream workstations(path);
        WriteWorkstations(workstations, writer, "cName", "clientIP", settings);
    });
}

void LoadLCDB(ReaderContext& context, const std::string& path) {
    ConvertXmlFile(context, path, [&](XmlStream& stream, ClientListWriter& writer) {
        RequireRootName(stream.Root(), kLcXmlRoot);
        WriteWorkstations(stream, writer, "cName", "clientIP", HostSettings(context));
    });
}

void LoadS9DB(ReaderContext& context, const std::string& path) {
    ConvertXmlFile(context, path, [&](XmlStream& stream, ClientListWriter& writer) {
        RequireRootName(stream.Root(), kPxdXmlRoot);
        WriteWorkstations(stream, writer, "ComName", "WksIP", HostSettings(context));
    });
}

} // namespace clientlist
