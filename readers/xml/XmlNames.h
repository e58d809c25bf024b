// The names by which the XML formats are known, each written once: the readers require them,
// and the formats' identifications look for them in a file.
#pragma once

#include <string_view>

namespace clientlist {

// Root elements, compared ignoring the case of A to Z, except i8.xml's, which its binding
// takes by its exact name.
inline constexpr std::string_view kClientConfigXmlRoot = "ClientInfor"; // ClientConfig.xml of 网维无盘
inline constexpr std::string_view kKbXmlRoot = "KB";                    // kb.xml of 快吧
inline constexpr std::string_view kLcXmlRoot = "LC";                    // LC.xml of 绿茶
inline constexpr std::string_view kPxdXmlRoot = "PXD";                  // PXD.xml of 盛九
inline constexpr std::string_view kI8XmlRoot = "Collections";           // i8.xml of i8

// 方格子's nmenu.xml (its root names the version it must have) or its SQLite nmenu.db; the
// extension of the file says which.
inline constexpr std::string_view kNMenuXmlRoot = "NMenu";
inline constexpr std::string_view kNMenuVersionAttribute = "Version";
inline constexpr std::string_view kNMenuVersion = "1.0"; // compared ignoring case
inline constexpr std::string_view kNMenuXmlExtension = ".xml";
inline constexpr std::string_view kNMenuDbExtension = ".db";
inline constexpr const char* kNMenuDbQuery = "SELECT Name, IP, MAC FROM C_Computer";

// db.xml of 遥志无盘 takes any root; its workstations are "initiator" elements in "initiator" groups.
inline constexpr std::string_view kYzInitiator = "initiator";

} // namespace clientlist
