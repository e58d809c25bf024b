#include "DelimitedText.h"

namespace clientlist {

namespace {
constexpr char kQuote = '"';

// Reads a quoted field starting at text[pos] == '"'; leaves pos after the closing quote.
std::string ExtractQuoted(std::string_view text, size_t& pos) {
    std::string value;
    ++pos; // opening quote
    while (pos < text.size()) {
        char c = text[pos];
        if (c == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                value += kQuote;
                pos += 2;
                continue;
            }
            ++pos; // closing quote
            return value;
        }
        value += c;
        ++pos;
    }
    return value; // unclosed: runs to the end of the line
}
} // namespace

std::vector<std::string> SplitDelimited(std::string_view line, char delimiter) {
    std::vector<std::string> fields;
    fields.reserve(8); // most lines have a few fields: no growing step by step
    size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == kQuote) {
            fields.push_back(ExtractQuoted(line, pos));
        } else {
            size_t end = line.find(delimiter, pos);
            if (end == std::string_view::npos) end = line.size();
            fields.emplace_back(line.substr(pos, end - pos));
            pos = end;
        }
        if (pos < line.size() && line[pos] == delimiter) {
            ++pos;
            if (pos == line.size()) fields.emplace_back();
        }
    }
    return fields;
}

} // namespace clientlist
