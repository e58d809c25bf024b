/*
 * Refresh clears the list before loading, so repeated calls never stack adapters.
 * ProbeHostNetworkDefaults runs refresh and selection together and turns any std::exception into
 * plain defaults.
 */
#include "NetCfg.h"

#include "DelimitedText.h"

#include <exception>

namespace clientlist {

void TNetCfgList::Refresh(AdapterSource& source) {
    Clear();
    source.LoadAdapters(*this);
}

std::vector<std::string> SplitNameServers(std::string_view text) { return SplitDelimited(text, ','); }

HostNetworkDefaults SelectHostDefaults(const TNetCfgList& adapters) {
    HostNetworkDefaults host;
    for (int i = 0; i < adapters.Count(); ++i) {
        const TNetCfg& adapter = adapters.Item(i);
        // An adapter with an empty or "000000000000" MAC is skipped; the first other one ends the
        // loop.
        if (adapter.MACAddress().empty() || adapter.MACAddress() == "000000000000") continue;
        if (!adapter.SubnetMask().empty()) host.subnetMask = adapter.SubnetMask().front();
        if (!adapter.DefaultGateway().empty()) host.gateway = adapter.DefaultGateway().front();
        const auto& servers = adapter.NameServer();
        // Two or more servers give "first,second"; any beyond the second are dropped.
        if (!servers.empty()) host.dns = servers.size() >= 2 ? servers[0] + "," + servers[1] : servers[0];
        break;
    }
    return host;
}

HostNetworkDefaults ProbeHostNetworkDefaults(AdapterSource& source) {
    try {
        TNetCfgList adapters;
        adapters.Refresh(source);
        return SelectHostDefaults(adapters);
    } catch (const std::exception&) {
        return HostNetworkDefaults{};
    }
}

} // namespace clientlist
