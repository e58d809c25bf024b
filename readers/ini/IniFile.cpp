#include "IniFile.h"

#include "FileIO.h"
#include "TextCodec.h"
#include "TextLines.h"
#include "TextUtil.h"

#include <unordered_set>

namespace clientlist {

namespace {

constexpr size_t kMaxValueLength = 2047; // in UTF-16 units, as the profile functions count

std::string_view TrimBlanks(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

// Values lose one pair of enclosing quotes and are cut to 2047 UTF-16 units.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Utf16Prefix(value, kMaxValueLength);
}

constexpr uint32_t kKeyScanLimit = 16; // sections with more keys are looked up through an index

} // namespace

IniFile::IniFile(const std::string& path) {
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FileError&) {
        return; // behaves as a file without sections
    }
    Parse(std::move(bytes));
}

IniFile IniFile::FromBytes(const std::string& bytes) {
    IniFile file;
    file.Parse(bytes);
    return file;
}

IniFile::Span IniFile::SpanOf(std::string_view piece) const {
    return Span{static_cast<uint32_t>(piece.data() - text_.data()), static_cast<uint32_t>(piece.size())};
}

void IniFile::Parse(std::string bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        text_ = DecodeText(std::string_view(bytes).substr(2), TextEncoding::Utf16LE, InvalidBytes::Replace);
    else
        text_ = DecodeText(bytes, TextEncoding::Ansi);
    std::string().swap(bytes);
    if (text_.size() >= UINT32_MAX) text_.resize(UINT32_MAX - 1); // positions are 32-bit

    // Room for every line as a key or a section, allocated once; what stays unused of a
    // large allocation is never touched.
    size_t lineCount = 0;
    ForEachLine(std::string_view(text_), [&](std::string_view) { ++lineCount; });
    entries_.reserve(lineCount);
    sections_.reserve(lineCount);

    Section* current = nullptr;
    std::unordered_set<std::string> currentKeys; // upper-cased, once a section has many keys
    ForEachLine(std::string_view(text_), [&](std::string_view raw) {
        std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[') {
            size_t close = line.find(']');
            std::string_view name = TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            sections_.push_back(Section{SpanOf(name), static_cast<uint32_t>(entries_.size()), 0});
            sectionIndex_.Add(sections_.size() - 1, [this](size_t i) { return Text(sections_[i].name); });
            current = &sections_.back();
            currentKeys.clear();
            return;
        }
        if (!current) return; // keys before any section belong to none
        size_t eq = line.find('=');
        std::string_view key = TrimBlanks(line.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view() : Unquote(TrimBlanks(line.substr(eq + 1)));
        // The first of repeated keys counts.
        if (current->entryCount < kKeyScanLimit) {
            if (FindEntry(*current, key)) return;
        } else {
            if (currentKeys.empty())
                for (uint32_t i = 0; i < current->entryCount; ++i)
                    currentKeys.insert(UpperCase(Text(entries_[current->firstEntry + i].key)));
            if (!currentKeys.insert(UpperCase(key)).second) return;
        }
        entries_.push_back(Entry{SpanOf(key), value.empty() ? Span{} : SpanOf(value)});
        ++current->entryCount;
    });
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
    auto found = sectionIndex_.Find(section, [this](size_t i) { return Text(sections_[i].name); });
    return found ? &sections_[*found] : nullptr;
}

const IniFile::Entry* IniFile::FindEntry(const Section& section, std::string_view key) const {
    if (section.entryCount <= kKeyScanLimit) {
        for (uint32_t i = 0; i < section.entryCount; ++i)
            if (SameText(Text(entries_[section.firstEntry + i].key), key)) return &entries_[section.firstEntry + i];
        return nullptr;
    }
    auto& keys = keyIndexes_[section.firstEntry];
    if (keys.empty())
        for (uint32_t i = 0; i < section.entryCount; ++i)
            keys.emplace(UpperCase(Text(entries_[section.firstEntry + i].key)), section.firstEntry + i);
    auto it = keys.find(UpperCase(key));
    return it == keys.end() ? nullptr : &entries_[it->second];
}

std::vector<std::string_view> IniFile::ReadSections() const {
    std::vector<std::string_view> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) names.push_back(Text(s.name));
    return names;
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> values;
    if (const Section* s = Find(section)) {
        values.reserve(s->entryCount);
        for (uint32_t i = 0; i < s->entryCount; ++i) {
            const Entry& entry = entries_[s->firstEntry + i];
            std::string line(Text(entry.key));
            line += '=';
            line += Text(entry.value);
            values.push_back(std::move(line));
        }
    }
    return values;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const {
    const Section* s = Find(section);
    if (!s) return defaultValue;
    const Entry* entry = FindEntry(*s, key);
    return entry ? std::string(Text(entry->value)) : defaultValue;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    return s && FindEntry(*s, key);
}

std::string ValueOf(const std::vector<std::string>& entries, std::string_view name) {
    for (const std::string& entry : entries) {
        size_t eq = entry.find('=');
        if (eq != std::string::npos && SameText(std::string_view(entry).substr(0, eq), name)) return entry.substr(eq + 1);
    }
    return {};
}

} // namespace clientlist
