// The catalogue of the 29 source formats in the order the format list shows them, one row
// each (core/SourceFormat.h): number, caption, file-dialog filter, reader and identification.
// The dialog, the command line and the tests all read this one table.
#pragma once

#include "SourceFormat.h"

#include <span>
#include <string>
#include <vector>

namespace clientlist {

// The rows in display order.
std::span<const SourceFormat> SourceCatalogue();

// The row of a kind, or nullptr for a number that names no format.
const SourceFormat* FindSourceFormat(int kind);

// What each format says of the file, for those that do not say "no": "yes" first, then
// "unsure", each in display order. Never fails: a file that cannot be read is "no" everywhere.
struct FormatVerdict {
    const SourceFormat* format;
    Identification verdict;
};
std::vector<FormatVerdict> IdentifySource(const std::string& path);

// The format to offer instead of the chosen one: when the chosen format says "no" for the
// file and exactly one other says "yes", that one; otherwise nullptr.
const SourceFormat* BetterFormatFor(const std::string& path, const SourceFormat& chosen);

} // namespace clientlist
