/*
 * Turns the words of one command line into CommandLineOptions or a usage error text.
 * ParseCommandLine walks the words once and lets TakeValue claim the options that carry a value.
 * It stops at the first error, and after "--" every word counts as the source. Later action or
 * summary words override earlier ones. The final checks depend on the action: --identify and
 * --find need only a source, the other non-conversion actions need nothing more, and a conversion
 * needs a format (auto, or a number that FindSourceFormat knows) and a source.
 */
#include "CommandLineOptions.h"

#include "Messages.h"
#include "SourceCatalogue.h"

#include <charconv>

namespace clientlist {

// RunCommandLine prints this for --help and also after every usage error.
const char* const kUsageText =
    "usage: clientlist --format KIND|auto [--gateway TEXT] [--netmask TEXT] [--dns TEXT] [--output-dir DIR]\n"
    "                  [--summary[=json]] SOURCE\n"
    "       clientlist --identify SOURCE\n"
    "       clientlist --find DIR\n"
    "       clientlist --list-formats\n"
    "       clientlist --show-host\n"
    "       clientlist --help | --version\n"
    "\n"
    "Converts one workstation list of another product into \"Client.list\" next to SOURCE.\n"
    "KIND is a format number from --list-formats, or auto: the one format that recognises the\n"
    "file (--identify lists the formats that do, \"yes\" or \"unsure\"). --gateway, --netmask and --dns replace the\n"
    "values taken from this machine's network settings for sources that lack them. --output-dir\n"
    "writes \"Client.list\" into DIR instead of SOURCE's folder (an earlier list there is taken\n"
    "over as one beside SOURCE would be). --summary\n"
    "prints, after the completion line, how many workstations the saved list holds and what\n"
    "looks wrong in it (--summary=json: one JSON object).\n"
    "--find lists the files under DIR that some format recognises, one line each (KIND, yes or\n"
    "unsure, path; \"yes\" first), searching 8 folder levels deep without following links.\n";

namespace {

// "--name=value" or "--name value"; returns false when the word is not this option.
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
               std::optional<std::string>& value, std::string& error) {
    // A value that repeats an option replaces the earlier one.
    const std::string& word = args[i];
    if (word == name) {
        // The error is stored but true is still returned, so the caller's chain of options stops
        // and the loop ends on the error.
        if (i + 1 >= args.size()) {
            error = Say<Msg::UsageOptionNeedsValue>(name);
            return true;
        }
        // The separate form takes the next word as its value, whatever it is, and moves i past it.
        value = args[++i];
        return true;
    }
    // rfind(..., 0) == 0 is a prefix test, so "--format=3" gives "3" and "--format=" gives an
    // empty value.
    if (word.rfind(name + "=", 0) == 0) {
        value = word.substr(name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineOptions options;
    std::optional<std::string> format;
    std::optional<std::string> source;
    std::string error;
    bool endOfOptions = false;

    // The loop ends at the first error, so later words are never looked at.
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& word = args[i];
        // After "--", even a word like "--help" is taken as the source.
        if (!endOfOptions && word == "--") {
            endOfOptions = true;
        } else if (!endOfOptions && (word == "--help" || word == "-h")) {
            // An action word sets the action without ending the loop, so for "--help --version"
            // the last one wins.
            options.action = CommandLineOptions::Action::Help;
        } else if (!endOfOptions && word == "--version") {
            options.action = CommandLineOptions::Action::Version;
        } else if (!endOfOptions && word == "--list-formats") {
            options.action = CommandLineOptions::Action::ListFormats;
        } else if (!endOfOptions && word == "--identify") {
            options.action = CommandLineOptions::Action::Identify;
        } else if (!endOfOptions && word == "--find") {
            options.action = CommandLineOptions::Action::Find;
        } else if (!endOfOptions && word == "--show-host") {
            options.action = CommandLineOptions::Action::ShowHost;
        } else if (!endOfOptions && (word == "--summary" || word == "--summary=text")) {
            options.summary = CommandLineOptions::Summary::Text;
        } else if (!endOfOptions && word == "--summary=json") {
            options.summary = CommandLineOptions::Summary::Json;
        } else if (!endOfOptions && (TakeValue(args, i, "--format", format, error) ||
                                     TakeValue(args, i, "--gateway", options.gateway, error) ||
                                     TakeValue(args, i, "--netmask", options.netmask, error) ||
                                     TakeValue(args, i, "--dns", options.dns, error) ||
                                     TakeValue(args, i, "--output-dir", options.outputDir, error))) {
            // taken
        } else if (!endOfOptions && word.size() > 1 && word[0] == '-') {
            // A lone "-" has size 1, so it passes this test and becomes the source.
            error = Say<Msg::UsageUnknownOption>(word);
        } else if (source) {
            // A second word that is not an option is an error, even when it matches the first.
            error = Say<Msg::UsageOneSource>();
        } else {
            source = word;
        }
    }
    if (!error.empty()) return {std::nullopt, error};
    if (options.action == CommandLineOptions::Action::Identify) {
        if (!source) return {std::nullopt, Say<Msg::UsageIdentifyNeedsSource>()};
        options.source = *source;
        return {options, ""};
    }
    if (options.action == CommandLineOptions::Action::Find) {
        if (!source) return {std::nullopt, "--find needs a DIR"};
        options.source = *source;
        return {options, ""};
    }
    // Help, Version, ListFormats and ShowHost return without checking the format or the source.
    if (options.action != CommandLineOptions::Action::Convert) return {options, ""};

    // "--output-dir=" gives an empty value, which is rejected here rather than taken as SOURCE's
    // folder.
    if (options.outputDir && options.outputDir->empty()) return {std::nullopt, Say<Msg::UsageOutputDirNeedsFolder>()};
    if (!format) return {std::nullopt, Say<Msg::UsageFormatRequired>()};
    if (!source) return {std::nullopt, Say<Msg::UsageSourceRequired>()};
    options.source = *source;
    // kind stays 0, which RunCommandLine reads as auto.
    if (*format == "auto") return {options, ""};
    int kind = 0;
    // The number must use up the whole text and name a catalogue format, so "3x" and numbers not
    // in the catalogue are both rejected.
    auto [end, ec] = std::from_chars(format->data(), format->data() + format->size(), kind);
    if (ec != std::errc() || end != format->data() + format->size() || !FindSourceFormat(kind))
        return {std::nullopt, Say<Msg::UsageBadKind>()};
    options.kind = kind;
    return {options, ""};
}

} // namespace clientlist
