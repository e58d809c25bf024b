// Reads an INI source the way the products' own profile-string functions (on Windows) read
// it: UTF-16 LE with a byte-order mark, else the ANSI code page; a header is "[" and a name
// running to the last "]" of the line, and one with an empty name is not listed; a key line
// needs an "="; sections and keys compared ignoring case; blanks around names and values
// dropped (IniLineRules.h); a NUL ends a name or value; ";" comments; one pair of enclosing
// double or single quotes removed; values cut to 2047 UTF-16 units; the first of repeated
// keys, and the first of repeated sections, counts. A file that is missing or unreadable has
// no sections.
//
// The file is walked section by section and never held whole: a list of any length needs
// memory for one section at a time (and a few bytes per section to recognise a repeated
// name, whose first section is read again from the file).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clientlist {

// The keys of one section with their values, in file order.
class IniSection {
  public:
    // The value, "" for a key written without one, or defaultValue when the key is absent.
    std::string ReadString(std::string_view key, const std::string& defaultValue) const;
    bool ValueExists(std::string_view key) const;
    // The value of the key, or "" when absent: what Values[key] of the "key=value" list gives.
    std::string_view Value(std::string_view key) const;
    // "key=value" for each key, in file order.
    std::vector<std::string> ReadValues() const;

    void Clear();
    // Adds the key unless the section has it already (the first of repeated keys counts).
    void Add(std::string_view key, std::string_view value);

  private:
    struct Entry {
        uint32_t keyAt, keySize, valueAt, valueSize; // in text_
    };
    std::string_view KeyOf(const Entry& entry) const {
        return std::string_view(text_).substr(entry.keyAt, entry.keySize);
    }
    std::string_view ValueOf(const Entry& entry) const {
        return std::string_view(text_).substr(entry.valueAt, entry.valueSize);
    }
    const Entry* Find(std::string_view key) const;

    std::string text_; // the keys and values, one after another
    std::vector<Entry> entries_;
    // Sections with many keys (hand-made files only) are searched through an index.
    std::unordered_map<std::string, uint32_t> keyIndex_; // upper-cased key -> entry
};

class IniFile {
  public:
    explicit IniFile(const std::string& path);
    static IniFile FromBytes(std::string bytes);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // Reads the file from its start and calls visit for each section in file order, a
    // repeated name each time it appears. The keys handed over are always those of the first
    // section of that name (compared ignoring case), as a lookup by name finds them. Raises
    // FileError when the file fails to read part-way.
    using SectionVisitor = std::function<void(std::string_view name, const IniSection& keys)>;
    void ForEachSection(const SectionVisitor& visit) const;

    // Section names in file order, a repeated name each time.
    std::vector<std::string> ReadSections() const;
    // The keys of the first section of that name; none when there is no such section.
    IniSection ReadSection(std::string_view name) const;

    class Source; // where the bytes come from, and how they are decoded

  private:
    IniFile() = default;
    std::unique_ptr<const Source> source_; // null: no sections
};

} // namespace clientlist
