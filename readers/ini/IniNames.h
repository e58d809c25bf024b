// The section and key names of the INI formats, each written once: the readers read them, and
// the formats' identifications look for the same shapes. Keys match ignoring letter case.
#pragma once

#include <cstddef>
#include <string_view>

namespace clientlist {

// wks.ini of 锐起 and 网众: sections named by the MAC.
namespace wks_ini {
inline constexpr const char* kName = "WksName";
inline constexpr const char* kAddress = "IpAddr";
inline constexpr const char* kMask = "Netmask";
inline constexpr const char* kGateway = "Gateway";
} // namespace wks_ini

// The 网众 export (a "wksname" key names the workstation) and its disklist.ini (sections
// named by the computer).
namespace wz_ini {
inline constexpr const char* kName = "wksname";
inline constexpr const char* kMac = "MAC";
inline constexpr const char* kAddress = "IP";
inline constexpr const char* kMask = "Mask";
inline constexpr const char* kGateway = "Gateway";
} // namespace wz_ini

// MZD.Ini: workstation sections among others, known by the start of their name.
namespace mzd_ini {
inline constexpr std::string_view kWorkstationPrefix = "工作站__"; // no letters, so case plays no part
inline constexpr const char* kName = "ComName";
inline constexpr const char* kAddress = "WksIP";
inline constexpr const char* kMac = "MAC";
} // namespace mzd_ini

// obm.conf: workstation sections are those named as long as a MAC without separators.
namespace obm_conf {
inline constexpr size_t kBareMacLength = 12; // in UTF-16 units
inline constexpr const char* kMac = "Mac";
inline constexpr const char* kName = "WksName";
inline constexpr const char* kAddress = "IPAddr";
inline constexpr const char* kMask = "NetMask";
inline constexpr const char* kGateway = "GateWay";
inline constexpr const char* kPrimaryDns = "PriDNS";
inline constexpr const char* kSecondaryDns = "SecDNS";
} // namespace obm_conf

// computer.ONC of 云更新 and *.pc of 马蹄更新: sections named by the MAC; *.pc adds the network.
namespace onc_pc {
inline constexpr const char* kAddress = "IPAddr";
inline constexpr const char* kName = "Name";
inline constexpr const char* kMask = "Mask";
inline constexpr const char* kGateway = "Gateway";
inline constexpr const char* kDns1 = "DNS1";
inline constexpr const char* kDns2 = "DNS2";
inline constexpr std::string_view kOncFileName = "computer.ONC";
inline constexpr std::string_view kPcExtension = ".pc";
} // namespace onc_pc

// info.ini of 易梧桐: sections named by the MAC, with one of two spellings of name and address.
namespace info_ini {
inline constexpr const char* kClientName = "ClientName";
inline constexpr const char* kClientAddress = "ClientIp";
inline constexpr const char* kPcName = "PcName";
inline constexpr const char* kPcAddress = "PcIP";
} // namespace info_ini

} // namespace clientlist
