/*
 * Strips surrounding blanks and one enclosing pair of quotes from text pasted as a path.
 */
#include "PastedPath.h"

#include "TextUtil.h"

namespace clientlist {

std::string PathFromPastedText(std::string_view text) {
    std::string_view path = Trim(text);
    // The size check needs at least two characters, so a lone '"' is kept as it is.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return std::string(path);
}

} // namespace clientlist
