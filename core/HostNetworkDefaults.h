// The host's network values a reader writes where a source has none: found once by the
// network probe (netcfg/), kept by the dialog and the command line for the whole run.
#pragma once

#include <string>

namespace clientlist {

// These defaults stand when no adapter is found.
struct HostNetworkDefaults {
    std::string gateway;
    std::string subnetMask = "255.255.255.0";
    std::string dns;
};

} // namespace clientlist
