// One workstation as "Client.list" holds it.
#pragma once

#include <string>

namespace clientlist {

// Six texts in the canonical key order; mac is also the section name.
struct ClientRecord {
    std::string mac;
    std::string ip;
    std::string computer;
    std::string subnetmask;
    std::string gateway;
    std::string dns;
};

} // namespace clientlist
