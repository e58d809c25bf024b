/*
 * Splits a format's file-dialog filter at each '|' and pairs the parts in turn as description and
 * pattern.
 */
#include "SourceFormat.h"

namespace clientlist {

std::vector<std::pair<std::string, std::string>> FilterPairs(const SourceFormat& format) {
    std::vector<std::string> parts;
    std::string filter = format.filter;
    size_t start = 0;
    for (;;) {
        size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // "A|x|B|y" gives (A, x) and (B, y); an odd trailing part is ignored.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

} // namespace clientlist
