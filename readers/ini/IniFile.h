// Reads an INI source the way the products' own profile-string functions read it:
// UTF-16 LE with a byte-order mark, else the ANSI code page; sections and keys compared
// ignoring case; blanks around names and values dropped; ";" comments; one pair of
// enclosing double or single quotes removed; values cut to 2047 characters. A file that
// is missing or unreadable has no sections. The file is parsed once, at construction.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clientlist {

class IniFile {
public:
    explicit IniFile(const std::string& path);
    static IniFile FromBytes(const std::string& bytes);

    // Section names in file order (a repeated name appears each time).
    std::vector<std::string> ReadSections() const;
    // "key=value" for each key of the section, in file order.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;
    // The value, "" for a key written without one, or defaultValue when section or key is absent.
    std::string ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

private:
    IniFile() = default;
    void Parse(const std::string& bytes);

    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::unordered_map<std::string, size_t> firstEntry; // upper-cased key -> entry
    };
    const Section* Find(std::string_view section) const;

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> firstSection_; // upper-cased name -> section
};

// The value of the entry named name in a "name=value" list (name compared ignoring case), or "".
std::string ValueOf(const std::vector<std::string>& entries, std::string_view name);

} // namespace clientlist
