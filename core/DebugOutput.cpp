/*
 * Sends debugging lines to standard error only when CLIENTLIST_DEBUG is set.
 */
#include "DebugOutput.h"

#include <cstdlib>
#include <iostream>

namespace clientlist {

void DebugOutput(const std::string& text) {
    // Checked once, at the first call.
    static const bool enabled = std::getenv("CLIENTLIST_DEBUG") != nullptr;
    if (enabled) std::cerr << text << '\n';
}

} // namespace clientlist
