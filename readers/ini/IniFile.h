// Reads an INI source the way the products' own profile-string functions read it:
// UTF-16 LE with a byte-order mark, else the ANSI code page; sections and keys compared
// ignoring case; blanks around names and values dropped; ";" comments; one pair of
// enclosing double or single quotes removed; values cut to 2047 characters. A file that
// is missing or unreadable has no sections. The file is parsed once, at construction.
#pragma once

#include "NameIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clientlist {

class IniFile {
public:
    explicit IniFile(const std::string& path);
    static IniFile FromBytes(const std::string& bytes);

    // Section names in file order (a repeated name appears each time), as views into the
    // file's text: valid while this IniFile lives.
    std::vector<std::string_view> ReadSections() const;
    // "key=value" for each key of the section, in file order.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;
    // The value, "" for a key written without one, or defaultValue when section or key is absent.
    std::string ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

private:
    IniFile() = default;
    void Parse(std::string bytes);

    // Names, keys and values are pieces of the decoded text, kept by position.
    struct Span {
        uint32_t at = 0, size = 0;
    };
    struct Entry {
        Span key, value;
    };
    struct Section {
        Span name;
        uint32_t firstEntry = 0, entryCount = 0;
    };
    std::string_view Text(Span span) const { return std::string_view(text_).substr(span.at, span.size); }
    Span SpanOf(std::string_view piece) const;
    const Section* Find(std::string_view section) const;
    const Entry* FindEntry(const Section& section, std::string_view key) const;

    std::string text_;
    std::vector<Section> sections_;
    std::vector<Entry> entries_; // each section's unique keys, first occurrence, in file order
    NameIndex sectionIndex_;
    // Sections with many keys get a key index when first asked (hand-made files only).
    mutable std::unordered_map<uint32_t, std::unordered_map<std::string, uint32_t>> keyIndexes_;
};

// The value of the entry named name in a "name=value" list (name compared ignoring case), or "".
std::string ValueOf(const std::vector<std::string>& entries, std::string_view name);

} // namespace clientlist
