// Looks for sources in a folder tree: every file that some format recognises, with what the
// formats say of it, for an operator who knows the old product's folder but not which of its
// files holds the workstation list.
#pragma once

#include "SourceCatalogue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace clientlist {

// Folders are searched down to this many levels below the one given (a file there counts).
inline constexpr int kSearchDepth = 8;
// Larger files are passed over unread. No source comes near it: the Access engine cannot make
// a database over 2 GB, a million workstations (far more than any café) stay under 512 MiB in
// the most verbose text format, and the text readers could not read a larger text at all.
inline constexpr uint64_t kLargestSource = uint64_t{2} << 30;

struct FoundSource {
    std::string path;
    std::vector<FormatVerdict> verdicts; // as IdentifySource gives them: "yes" first
    bool Sure() const { return verdicts.front().verdict == Identification::Yes; }
};

// Told after each file looked at how many were and how many are sources; false ends the
// search with what was found so far.
using SourceSearchObserver = std::function<bool(size_t filesLookedAt, size_t sourcesFound)>;

// The files under the folder (links are not followed, nor anything but regular files read)
// that some format recognises: those with a "yes" first, then the others, each by path.
// A folder that cannot be read is passed over; a folder that does not exist holds nothing.
std::vector<FoundSource> FindSources(const std::string& folder, const SourceSearchObserver& observe = {});

} // namespace clientlist
