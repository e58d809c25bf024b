// The statements and column names of the Access readers, each written once: the readers use
// them, and the formats' identifications ask the file the same questions.
#pragma once

namespace clientlist {

// Data.mdb of 网维's disk edition and i8desk.mdb of i8: one statement each.
inline constexpr const char* kDataMdbQuery = "SELECT Name,Ip,Mac FROM Computer";
inline constexpr const char* kI8DeskQuery = "SELECT Name,IP,MAC,Mark,NetGate,DNS,DNS2 FROM tClient";

// Keydone.mdb of 奇东锐腾: a workstation table whose columns differ between versions (each
// looked up before it is read), and a table of network-wide settings as name/value rows.
namespace keydone {
inline constexpr const char* kWorkstationsQuery = "SELECT * FROM T_Wks "; // the trailing blank as sent
inline constexpr const char* kMac = "Q_Mac";
inline constexpr const char* kAliasName = "Q_AliasName";
inline constexpr const char* kWksName = "Q_WksName"; // the workstation number
inline constexpr const char* kIPAddr = "Q_IPAddr";
inline constexpr const char* kIp = "Ip";
inline constexpr const char* kNetmask = "Q_Netmask";

inline constexpr const char* kSettingsQuery = "SELECT * FROM T_Global";
inline constexpr const char* kSettingName = "Q_Identify";
inline constexpr const char* kSettingValue = "Q_Value";
inline constexpr const char* kPrefixSetting = "IPAddrPrefix";
inline constexpr const char* kNetMaskSetting = "NetMask";
inline constexpr const char* kSegmentSetting = "StartIPSegment";
inline constexpr const char* kOffsetSetting = "IPOffset";
} // namespace keydone

} // namespace clientlist
