/*
 * Checks that the folder exists, then runs FindSources with a callback that writes a progress line
 * to err at most once per kProgressEvery, then prints one PrintFound line per result in the order
 * FindSources returned them.
 */
#include "FindCommand.h"

#include "CommandLineTool.h"
#include "FileIO.h"
#include "SourceSearch.h"

#include <chrono>
#include <filesystem>

namespace clientlist {

namespace {

constexpr auto kProgressEvery = std::chrono::seconds(1);

// The formats that give the file its best verdict, and that verdict.
void PrintFound(std::ostream& out, const FoundSource& source) {
    // The first verdict is taken as the best one, so every FoundSource printed must hold at least
    // one verdict.
    const Identification best = source.verdicts.front().verdict;
    const char* separator = "";
    for (const FormatVerdict& v : source.verdicts) {
        if (v.verdict != best) continue;
        // The kind is printed as its integer value.
        out << separator << int(v.format->kind);
        separator = ",";
    }
    out << '\t' << (best == Identification::Yes ? "yes" : "unsure") << '\t' << source.path << '\n';
}

} // namespace

int FindSourcesCommand(const std::string& folder, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(NativePath(folder), error)) {
        err << "clientlist: " << folder << " is not a folder\n";
        return kExitUsage;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextReport = Clock::now() + kProgressEvery;
    const std::vector<FoundSource> found = FindSources(folder, [&](size_t lookedAt, size_t sources) {
        if (Clock::now() >= nextReport) {
            err << "clientlist: " << lookedAt << " files searched, " << sources << " found so far\n" << std::flush;
            // The next report time is reset after each report, so a slow search prints about one
            // line per second.
            nextReport = Clock::now() + kProgressEvery;
        }
        return true;
    });
    for (const FoundSource& source : found) PrintFound(out, source);
    // An empty result gives kExitErrorShown even though no error message was written.
    return found.empty() ? kExitErrorShown : kExitOk;
}

} // namespace clientlist
