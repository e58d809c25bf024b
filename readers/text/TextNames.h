// The shapes of the text and JSON formats, each written once: the readers split and read by
// them, and the formats' identifications look for the same in a file.
#pragma once

#include <cstddef>

namespace clientlist {

// 信佑 *.txt: comma-separated, the first line names the columns.
inline constexpr char kXinYDelimiter = ',';
inline constexpr const char* kXinYNameColumn = "NAME";
inline constexpr const char* kXinYAddressColumn = "IP";
inline constexpr const char* kXinYMacColumn = "MAC";

// 方格子 export *.txt: "|"-separated; a workstation line has at least eleven fields.
inline constexpr char kFgzDelimiter = '|';
inline constexpr size_t kFgzFewestFields = 11;
inline constexpr size_t kFgzNameField = 1;
inline constexpr size_t kFgzMacField = 2;
inline constexpr size_t kFgzAddressField = 3;

// 顺网云 *.txt: every line holds name, address and MAC, separated by one blank.
inline constexpr char kSwyunDelimiter = ' ';
inline constexpr size_t kSwyunNameField = 0;
inline constexpr size_t kSwyunAddressField = 1;
inline constexpr size_t kSwyunMacField = 2;

// The JSON lists of new 信佑 *.txt and 顺无盘 *.clt: {"macList": [{"mac": ..., ...}, ...]}.
inline constexpr const char* kMacListMember = "macList";
inline constexpr const char* kJsonMac = "mac";
inline constexpr const char* kJsonAddress = "ip";
inline constexpr const char* kJsonName = "pc";
inline constexpr const char* kJsonMask = "netMk";    // new 信佑 only
inline constexpr const char* kJsonGateway = "netGW"; // new 信佑 only
inline constexpr const char* kJsonDns1 = "dns1";     // new 信佑 only
inline constexpr const char* kJsonDns2 = "dns2";     // new 信佑 only

} // namespace clientlist
