// The command line's words, parsed into what one run should do.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace clientlist {

struct CommandLineOptions {
    enum class Action { Convert, Identify, Find, ListFormats, ShowHost, Help, Version };
    Action action = Action::Convert;
    int kind = 0;       // 0: "--format auto", the one format that recognises the source
    std::string source; // also the file of --identify, and the folder of --find
    std::optional<std::string> gateway;
    std::optional<std::string> netmask;
    std::optional<std::string> dns;
    std::optional<std::string> outputDir; // where "Client.list" goes instead of SOURCE's folder
    // After a conversion that saved the list: nothing, its summary for people, or as JSON.
    enum class Summary { None, Text, Json };
    Summary summary = Summary::None;
};

// Parsed options, or an error text for a usage error.
struct ParsedCommandLine {
    std::optional<CommandLineOptions> options;
    std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsageText;

} // namespace clientlist
