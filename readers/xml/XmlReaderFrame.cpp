/*
 * Checks a root element's name and turns one workstation element into a computer name and a MAC
 * normalised with '-' separators, giving nothing for unusable elements.
 */
#include "XmlReaderFrame.h"

#include "MacAddress.h"
#include "Messages.h"
#include "TextUtil.h"

namespace clientlist {

void RequireRootName(const XmlNode& root, std::string_view name) {
    if (!root.NameIs(name)) throw WrongFormatError(Say<Msg::XmlWrongRoot>(root.Name(), name));
}

std::optional<WorkstationIdentity> ReadWorkstationIdentity(const XmlNode& element, std::string_view nameAttribute) {
    WorkstationIdentity identity;
    identity.computer = element.Attribute(nameAttribute);
    identity.mac = NormalizeMac(element.Attribute("MAC"), '-');
    // The test runs on the normalised form, so any spelling that NormalizeMac turns into kZeroMac
    // is rejected along with an empty name.
    if (identity.computer.empty() || SameText(identity.mac, kZeroMac)) return std::nullopt;
    return identity;
}

} // namespace clientlist
