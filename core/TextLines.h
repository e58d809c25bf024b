// Calls f for every line of a text cut at CR LF, lone CR and lone LF. A break at the very
// end adds no empty line; an empty line anywhere else is passed on.
#pragma once

#include <string_view>

namespace clientlist {

template <typename F>
void ForEachLine(std::string_view text, F&& f) {
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        f(text.substr(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) f(text.substr(start));
}

} // namespace clientlist
