// Splits one line into fields at a delimiter, with double-quoted fields:
//  - an empty line has no fields; only the delimiter separates (blanks stay in fields);
//  - a field starting with '"' runs to the next undoubled '"', "" inside stands for one '"',
//    and an unclosed quote runs to the end of the line;
//  - text between a closing quote and the next delimiter is a further field of its own;
//  - a delimiter at the start or end of the line gives an empty first or last field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

std::vector<std::string> SplitDelimited(std::string_view line, char delimiter);

} // namespace clientlist
