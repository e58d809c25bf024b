// What every Access engine behind AccessDatabase shares: a look at the file's header before
// any library sees it, and the one statement form the readers use.
#pragma once

#include <string>
#include <vector>

namespace clientlist {

// Raises AccessError unless the file starts like a Jet or ACE database of a known version and
// is long enough to hold its first pages: a file of another kind gets a plain answer instead
// of a library's guesses.
void CheckAccessHeader(const std::string& path);

// "SELECT a, b FROM t" or "SELECT * FROM t" (letter case free, an optional ";").
struct SelectStatement {
    std::vector<std::string> columns; // empty for "*"
    std::string table;
};

// Raises AccessError for a statement of another form.
SelectStatement ParseSelect(const std::string& sql);

} // namespace clientlist
