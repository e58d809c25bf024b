// XML sources are told apart by their root element; db.xml accepts any root and is known
// by its "initiator" elements; nmenu is XML or SQLite, and its reader wants the extension
// that says which.
#include "Identifiers.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

Identification RootIs(const SourceSample& sample, std::string_view root) {
    return SameText(sample.XmlRoot(), root) ? Identification::Yes : Identification::No;
}

} // namespace

Identification IdentifyClientConfigXml(const SourceSample& sample) { return RootIs(sample, "ClientInfor"); }
Identification IdentifyKbXml(const SourceSample& sample) { return RootIs(sample, "KB"); }
Identification IdentifyPxdXml(const SourceSample& sample) { return RootIs(sample, "PXD"); }
Identification IdentifyLcXml(const SourceSample& sample) { return RootIs(sample, "LC"); }

Identification IdentifyI8Xml(const SourceSample& sample) {
    // Its binding takes the root by its exact name.
    return sample.XmlRoot() == "Collections" ? Identification::Yes : Identification::No;
}

Identification IdentifyNmenu(const SourceSample& sample) {
    if (SameText(sample.XmlRoot(), "NMenu"))
        return sample.ExtensionIs(".xml") ? Identification::Yes : Identification::Unsure;
    if (sample.IsSqlite() && sample.SqliteTableHas("C_Computer", {"Name", "IP", "MAC"}))
        return sample.ExtensionIs(".db") ? Identification::Yes : Identification::Unsure;
    return Identification::No;
}

Identification IdentifyYzDbXml(const SourceSample& sample) {
    const std::string& root = sample.XmlRoot();
    if (root.empty()) return Identification::No;
    for (std::string_view other : {"ClientInfor", "KB", "PXD", "LC", "NMenu", "Collections"})
        if (SameText(root, other)) return Identification::No;
    return UpperCase(sample.Text()).find("<INITIATOR") != std::string::npos ? Identification::Yes : Identification::No;
}

} // namespace clientlist
