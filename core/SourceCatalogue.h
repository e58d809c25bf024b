// The 29 source formats in the order the format list shows them. Everything that lists
// formats (the dialog, the command line, the tests) reads this one table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace clientlist {

// Names a source format and selects its reader; 1 to 29.
using SourceKind = uint8_t;
inline constexpr SourceKind kMaxSourceKind = 29;

struct SourceFormat {
    SourceKind kind;
    const char* caption; // pattern first, product in parentheses
    const char* filter;  // file-dialog filter: description|pattern pairs joined by "|"
};

// The rows in display order.
std::span<const SourceFormat> SourceCatalogue();

// The row of a kind, or nullptr for a number that names no format.
const SourceFormat* FindSourceFormat(int kind);

// The filter's (description, pattern) pairs.
std::vector<std::pair<std::string, std::string>> FilterPairs(const SourceFormat& format);

} // namespace clientlist
