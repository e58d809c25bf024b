// What walking an INI file must give, worked out the plainest way from the whole decoded
// text, for the tests and the fuzz target that hold the INI facility to it.
#pragma once

#include "IniFile.h"
#include "TextCodec.h"
#include "TextLines.h"
#include "TextUtil.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace clientlist::test {

// Every visit of a walk, as text: the name, then each key=value of the keys handed over.
inline std::string WalkIniFile(const IniFile& file) {
    std::string walked;
    file.ForEachSection([&](std::string_view name, const IniSection& keys) {
        walked.append("[").append(name).append("]\n");
        for (const std::string& entry : keys.ReadValues()) walked.append(entry).append("\n");
    });
    return walked;
}

// The same from the whole decoded text, the plainest way: a list of sections, looked up by name.
inline std::string WalkWholeIniText(const std::string& bytes) {
    const bool utf16 = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    const std::string text = utf16 ? DecodeText(std::string_view(bytes).substr(2), TextEncoding::Utf16LE, InvalidBytes::Replace)
                                   : DecodeText(bytes, TextEncoding::Ansi);
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
    ForEachLine(text, [&](std::string_view raw) {
        std::string_view line = trim(raw);
        if (line.empty() || line[0] == ';') return;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            sections.push_back({std::string(trim(line.substr(1, close == line.npos ? line.npos : close - 1))), {}});
            return;
        }
        if (sections.empty()) return;
        const size_t eq = line.find('=');
        const std::string_view key = trim(line.substr(0, eq));
        std::string_view value = eq == line.npos ? std::string_view() : trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        value = Utf16Prefix(value, 2047);
        auto& keys = sections.back().second;
        for (const std::string& entry : keys)
            if (SameText(std::string_view(entry).substr(0, entry.find('=')), key)) return;
        keys.push_back(std::string(key) + "=" + std::string(value));
    });
    std::unordered_map<std::string, size_t> firstOfName; // upper-cased name -> section
    for (size_t i = 0; i < sections.size(); ++i) firstOfName.try_emplace(UpperCase(sections[i].first), i);
    std::string walked;
    for (const auto& [name, ignored] : sections) {
        walked += "[" + name + "]\n";
        for (const std::string& entry : sections[firstOfName.at(UpperCase(name))].second) walked += entry + "\n";
    }
    return walked;
}

} // namespace clientlist::test
