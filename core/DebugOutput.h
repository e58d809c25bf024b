// Progress and error lines some readers write for whoever is debugging a conversion.
// Nobody sees them unless CLIENTLIST_DEBUG is set; then they go to standard error.
#pragma once

#include <string>

namespace clientlist {

void DebugOutput(const std::string& text);

} // namespace clientlist
