// Calls f for every line of a text cut at CR LF, lone CR and lone LF. A break at the very
// end adds no empty line; an empty line anywhere else is passed on.
#pragma once

#include <cstring>
#include <string_view>

namespace clientlist {

template <typename F>
void ForEachLine(std::string_view text, F&& f) {
    // The next CR and the next LF are each searched for with memchr, and only again once
    // passed: a text of any length is scanned about twice, whatever its line ends.
    const char* start = text.data();
    const char* const end = start + text.size();
    auto next = [end](const char* from, char c) {
        const void* found = from < end ? std::memchr(from, c, static_cast<size_t>(end - from)) : nullptr;
        return found ? static_cast<const char*>(found) : end;
    };
    const char* nextCr = next(start, '\r');
    const char* nextLf = next(start, '\n');
    while (start < end) {
        if (nextCr < start) nextCr = next(start, '\r');
        if (nextLf < start) nextLf = next(start, '\n');
        const char* lineEnd = nextCr < nextLf ? nextCr : nextLf;
        f(std::string_view(start, static_cast<size_t>(lineEnd - start)));
        if (lineEnd == end) break;
        start = lineEnd + 1;
        if (*lineEnd == '\r' && start < end && *start == '\n') ++start;
    }
}

} // namespace clientlist
