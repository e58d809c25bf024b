// ClientConfig.xml of 网维无盘: each workstation is a "ClientConfig" element whose values are
// the texts of child elements, the addresses as 32-bit integers in decimal.
#include "IPv4.h"
#include "IntegerText.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"
#include "XmlNames.h"
#include "XmlReaderFrame.h"

namespace clientlist {

namespace {

// The low 32 bits of the text read as a 64-bit integer; a text that is no integer gives 0.0.0.0.
std::string AddressOf(const XmlNode& workstation, std::string_view element) {
    return IntToIPv4(static_cast<uint32_t>(ParseInt64OrZero(workstation.ChildText(element))));
}

} // namespace

void LoadiCafeDB(ReaderContext& context, const std::string& path) {
    ConvertXmlFile(context, path, [&](XmlStream& stream, ClientListWriter& writer) {
        RequireRootName(stream.Root(), kClientConfigXmlRoot);
        stream.ForEachRootChild([&](const XmlNode& workstation) {
            if (!workstation.NameIs("ClientConfig")) return;
            std::string rawMac = workstation.ChildText("Mac");
            if (SameText(rawMac, "000000000000")) return; // the product's mark for "no MAC"
            ClientRecord record;
            record.mac = NormalizeMac(UpperCase(rawMac), '-');
            record.ip = AddressOf(workstation, "IP");
            record.computer = workstation.ChildText("Name");
            record.subnetmask = AddressOf(workstation, "Mask");
            record.gateway = AddressOf(workstation, "Gateway");
            record.dns = AddressOf(workstation, "DNS1") + "," + AddressOf(workstation, "DNS2");
            writer.WriteRecord(record);
        });
    });
}

} // namespace clientlist
