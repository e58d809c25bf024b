// What walking an INI file must give, worked out the plainest way from the whole decoded
// text, for the tests and the fuzz target that hold the INI facility to it.
#pragma once

#include "IniFile.h"
#include "IniLineRules.h"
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
    const std::string text =
        utf16 ? DecodeText(std::string_view(bytes).substr(2), TextEncoding::Utf16LE, InvalidBytes::Replace)
              : DecodeText(bytes, TextEncoding::Ansi);
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
    bool inNamedSection = false;
    ForEachLine(text, [&](std::string_view raw) {
        std::string_view line = TrimIniBlanks(raw);
        if (line.empty() || line[0] == ';') return;
        if (line[0] == '[' && line.rfind(']') != line.npos) {
            const std::string name(TrimIniBlanks(UpToNul(line.substr(1, line.rfind(']') - 1))));
            inNamedSection = !name.empty();
            if (inNamedSection) sections.push_back({name, {}});
            return;
        }
        const size_t eq = line.find('=');
        if (!inNamedSection || eq == line.npos) return;
        const std::string_view key = TrimIniBlanks(UpToNul(line.substr(0, eq)));
        std::string scratch;
        const std::string_view value = IniValue(line.substr(eq + 1), scratch);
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
