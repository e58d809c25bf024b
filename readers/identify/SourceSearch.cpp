/*
 * Walks a folder tree to kSearchDepth levels, identifies each regular file no larger than
 * kLargestSource, and keeps those with at least one verdict. After each identified file, observe
 * gets the count looked at and the count found, and returning false stops the walk. Results list
 * sure sources first, then sort by path.
 */
#include "SourceSearch.h"

#include "FileIO.h"

#include <algorithm>
#include <filesystem>

namespace clientlist {

std::vector<FoundSource> FindSources(const std::string& folder, const SourceSearchObserver& observe) {
    namespace fs = std::filesystem;
    std::vector<FoundSource> found;
    size_t lookedAt = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(NativePath(folder), fs::directory_options::skip_permission_denied, error);
    // An error while moving to the next entry ends the walk and keeps what was found so far.
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        // symlink_status describes the link itself, so a link to a file or folder is skipped below
        // rather than followed.
        const fs::file_status status = it->symlink_status(unreadable);
        if (unreadable) continue;
        if (fs::is_directory(status)) {
            // At depth 0 are the folder's own entries; a directory at kSearchDepth or deeper is
            // listed but not entered.
            if (it.depth() >= kSearchDepth) it.disable_recursion_pending(); // its files would lie deeper
            continue;
        }
        // A link is not followed; a device or a pipe could block a read.
        if (!fs::is_regular_file(status)) continue;
        const uintmax_t size = it->file_size(unreadable);
        if (unreadable || size > kLargestSource) continue;

        const std::string path = Utf8Path(it->path());
        std::vector<FormatVerdict> verdicts = IdentifySource(path);
        ++lookedAt;
        if (!verdicts.empty()) found.push_back({path, std::move(verdicts)});
        if (observe && !observe(lookedAt, found.size())) break;
    }
    std::sort(found.begin(), found.end(), [](const FoundSource& a, const FoundSource& b) {
        // Sure sources sort before unsure ones; ties are ordered by path as a byte-wise string
        // compare.
        if (a.Sure() != b.Sure()) return a.Sure();
        return a.path < b.path;
    });
    return found;
}

} // namespace clientlist
