// db.xml of 遥志无盘: named parameters, each an element whose "value" attribute holds it. The
// DHCP settings apply to every initiator (workstation) wherever they stand in the file.
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"
#include "XmlNames.h"
#include "XmlReaderFrame.h"

namespace clientlist {

namespace {

// Children of node named name (ignoring the case of A to Z); comments and text never match.
template <typename Visit>
void ForEachChildNamed(const XmlNode& node, std::string_view name, Visit&& visit) {
    for (const XmlNode& child : node.ChildNodes())
        if (child.IsElement() && child.NameIs(name)) visit(child);
}

struct DhcpSettings {
    std::string mask, gateway, dns, secondDns;
};

// Values persist from block to block; the second DNS is appended at the end of every block.
DhcpSettings ReadSettings(XmlStream& stream, const ReaderContext& context) {
    DhcpSettings s;
    auto isSettingsGroup = [](const XmlNode& child) { return child.IsElement() && child.NameIs("param"); };
    stream.ForEachRootChild(
        [&](const XmlNode& group) {
            if (!group.HasChildNodes()) {
                s.mask = context.SubNetMask;
                s.gateway = context.GateWay;
                s.dns = context.ServerDns;
                return;
            }
            ForEachChildNamed(group, "param", [&](const XmlNode& block) {
                for (const XmlNode& element : block.ChildNodes()) {
                    if (!element.IsElement()) continue;
                    if (element.NameIs("dhcp_ip_mask")) {
                        s.mask = element.Attribute("value");
                        if (s.mask.empty()) s.mask = context.SubNetMask;
                    } else if (element.NameIs("dhcp_gateway")) {
                        s.gateway = element.Attribute("value");
                        if (s.gateway.empty()) s.gateway = context.GateWay;
                    } else if (element.NameIs("dhcp_dns_1")) {
                        s.dns = element.Attribute("value");
                    } else if (element.NameIs("dhcp_dns_2")) {
                        s.secondDns = element.Attribute("value");
                    }
                }
                if (!s.secondDns.empty()) s.dns += "," + s.secondDns;
                if (s.gateway.empty()) s.gateway = context.GateWay;
                if (s.dns.empty()) s.dns = context.ServerDns;
            });
        },
        isSettingsGroup);
    return s;
}

} // namespace

void LoadYZDB(ReaderContext& context, const std::string& path) {
    ConvertXmlFile(context, path, [&](XmlStream& stream, ClientListWriter& writer) {
        // The settings may follow the initiators: a first pass reads them, a second the rest.
        const DhcpSettings settings = ReadSettings(stream, context);
        XmlStream initiators(path);
        // An initiator without some element keeps the value of the one before it.
        std::string name, ip, mac;
        auto isInitiatorGroup = [](const XmlNode& child) { return child.NameIs(kYzInitiator); };
        initiators.ForEachGrandchild(isInitiatorGroup, [&](const XmlNode& initiator) {
            if (!initiator.IsElement() || !initiator.NameIs(kYzInitiator)) return;
            for (const XmlNode& element : initiator.ChildNodes()) {
                if (!element.IsElement()) continue;
                if (element.NameIs("name")) name = element.Attribute("value");
                else if (element.NameIs("ip")) ip = element.Attribute("value");
                else if (element.NameIs("mac")) mac = NormalizeMac(element.Attribute("value"), '-');
            }
            if (name.empty() || SameText(mac, kZeroMac)) return;
            ClientRecord record;
            record.mac = mac;
            record.ip = ip;
            record.computer = name;
            record.subnetmask = settings.mask;
            record.gateway = settings.gateway;
            record.dns = settings.dns;
            writer.WriteRecord(record);
        });
    });
}

} // namespace clientlist
