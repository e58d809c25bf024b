// The network-wide settings of Keydone.mdb (its table T_Global), from which its reader
// composes the addresses of a workstation table that has none.
#pragma once

#include <string>

namespace clientlist {

class AccessDatabase;

namespace keydone {

struct GlobalSettings {
    std::string prefix, mask, segment, offset;
};

// Whatever T_Global yields before any error; a file without it simply has no settings.
GlobalSettings ReadGlobalSettings(AccessDatabase& database);

} // namespace keydone

} // namespace clientlist
