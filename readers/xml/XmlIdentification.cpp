#include "XmlIdentification.h"

#include "TextUtil.h"
#include "XmlNames.h"
#include "XmlOutline.h"

namespace clientlist {

namespace {

const XmlRootTag& RootTag(const SourceSample& sample) {
    return sample.Shared<XmlRootTag>([](const SourceSample& s) { return ReadXmlRootTag(s); });
}

Identification RootIs(const SourceSample& sample, std::string_view root) {
    return YesIf(SameText(RootTag(sample).name, root));
}

// Whether the root carries the version the reader requires, as written (a reference in the
// value cannot be told without parsing, and does not count).
bool HasNMenuVersion(const XmlRootTag& root) {
    for (const auto& [name, value] : root.attributes)
        if (name == kNMenuVersionAttribute) return SameText(value, kNMenuVersion);
    return false;
}

} // namespace

Identification IdentifyClientConfigXml(const SourceSample& sample) { return RootIs(sample, kClientConfigXmlRoot); }
Identification IdentifyKbXml(const SourceSample& sample) { return RootIs(sample, kKbXmlRoot); }
Identification IdentifyPxdXml(const SourceSample& sample) { return RootIs(sample, kPxdXmlRoot); }
Identification IdentifyLcXml(const SourceSample& sample) { return RootIs(sample, kLcXmlRoot); }

Identification IdentifyI8Xml(const SourceSample& sample) {
    // Its binding takes the root by its exact name.
    return YesIf(RootTag(sample).name == kI8XmlRoot);
}

Identification IdentifyNmenu(const SourceSample& sample) {
    if (SameText(RootTag(sample).name, kNMenuXmlRoot))
        return YesIfComplete(sample.ExtensionIs(kNMenuXmlExtension) && HasNMenuVersion(RootTag(sample)));
    if (sample.SqliteAccepts(kNMenuDbQuery)) return YesIfComplete(sample.ExtensionIs(kNMenuDbExtension));
    return Identification::No;
}

Identification IdentifyYzDbXml(const SourceSample& sample) {
    // Any root, but not that of another format; its workstations are "initiator" elements.
    const std::string& root = RootTag(sample).name;
    if (root.empty()) return Identification::No;
    for (std::string_view other :
         {kClientConfigXmlRoot, kKbXmlRoot, kPxdXmlRoot, kLcXmlRoot, kNMenuXmlRoot, kI8XmlRoot})
        if (SameText(root, other)) return Identification::No;
    return YesIf(HasXmlElement(sample, kYzInitiator));
}

} // namespace clientlist
