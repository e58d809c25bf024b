// The command-line front end: exactly one "生成" per run.
#pragma once

#include "ReaderContext.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace clientlist {

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitErrorShown = 1;
inline constexpr int kExitUsage = 2;

// Runs the command line with the given arguments (without the program name). The host
// probe is passed in so that tests can supply known values.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const std::function<HostNetworkDefaults()>& probeHost);

} // namespace clientlist
