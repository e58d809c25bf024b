/*
 * Replaces each {1} to {9} marker in a message with its matching value and copies everything else
 * unchanged.
 */
#include "Messages.h"

namespace clientlist {

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size() + 64);
    for (size_t i = 0; i < text.size(); ++i) {
        const bool placeholder =
            text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}';
        // The digit is one-based, so {1} takes values[0]. A marker with no value, such as {3} when
        // only two are given, stays as text.
        const size_t n = placeholder ? static_cast<size_t>(text[i + 1] - '1') : values.size();
        if (n < values.size()) {
            filled.append(values.begin()[n]);
            i += 2;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace clientlist
