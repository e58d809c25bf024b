#include "IniFile.h"

#include "FileIO.h"
#include "TextCodec.h"
#include "TextLines.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

constexpr size_t kMaxValueLength = 2047; // in UTF-16 units, as the profile functions count

std::string_view TrimBlanks(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(Utf16Prefix(value, kMaxValueLength));
}

} // namespace

IniFile::IniFile(const std::string& path) {
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FileError&) {
        return; // behaves as a file without sections
    }
    Parse(bytes);
}

IniFile IniFile::FromBytes(const std::string& bytes) {
    IniFile file;
    file.Parse(bytes);
    return file;
}

void IniFile::Parse(const std::string& bytes) {
    std::string text;
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        text = DecodeText(std::string_view(bytes).substr(2), TextEncoding::Utf16LE, InvalidBytes::Replace);
    else
        text = DecodeText(bytes, TextEncoding::Ansi);

    Section* current = nullptr;
    ForEachLine(text, [&](std::string_view raw) {
        std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[') {
            size_t close = line.find(']');
            std::string_view name = TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            sections_.push_back(Section{std::string(name), {}, {}});
            firstSection_.emplace(UpperCase(name), sections_.size() - 1);
            current = &sections_.back();
            return;
        }
        if (!current) return; // keys before any section belong to none
        size_t eq = line.find('=');
        std::string key(TrimBlanks(line.substr(0, eq)));
        std::string value = eq == std::string_view::npos ? std::string() : Unquote(TrimBlanks(line.substr(eq + 1)));
        if (current->firstEntry.emplace(UpperCase(key), current->entries.size()).second)
            current->entries.emplace_back(std::move(key), std::move(value));
    });
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
    auto it = firstSection_.find(UpperCase(section));
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> values;
    if (const Section* s = Find(section))
        for (const auto& [key, value] : s->entries) values.push_back(key + "=" + value);
    return values;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const {
    const Section* s = Find(section);
    if (!s) return defaultValue;
    auto it = s->firstEntry.find(UpperCase(key));
    return it == s->firstEntry.end() ? defaultValue : s->entries[it->second].second;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    return s && s->firstEntry.count(UpperCase(key));
}

std::string ValueOf(const std::vector<std::string>& entries, std::string_view name) {
    for (const std::string& entry : entries) {
        size_t eq = entry.find('=');
        if (eq != std::string::npos && SameText(std::string_view(entry).substr(0, eq), name)) return entry.substr(eq + 1);
    }
    return {};
}

} // namespace clientlist
