#include "ClientListWriter.h"

#include "FileIO.h"
#include "TextLines.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

constexpr size_t kKeyIndexThreshold = 16;

// The key of a line is the text before its first "="; a line without one has the empty key.
std::string_view KeyOf(std::string_view line) {
    size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
}

} // namespace

std::string ClientListWriter::DirectoryPart(std::string_view sourcePath) {
    size_t slash = sourcePath.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(sourcePath.substr(0, slash + 1));
}

std::string ClientListWriter::OutputPathFor(std::string_view sourcePath) {
    return DirectoryPart(sourcePath) + "Client.list";
}

void ClientListWriter::Open(std::string_view sourcePath, LoadMode mode) {
    outputPath_ = OutputPathFor(sourcePath);
    encoding_.reset();
    Clear();
    // A missing file (or something that is no regular file, which Save would fail on
    // anyway) means no earlier list.
    if (!RegularFileExists(outputPath_)) return;
    std::string bytes = ReadWholeFile(outputPath_);
    size_t bomLength = 0;
    TextEncoding encoding = DetectByteOrderMark(bytes, bomLength);
    std::string text = DecodeText(std::string_view(bytes).substr(bomLength), encoding);
    encoding_ = encoding;
    if (mode == LoadMode::SectionsAndEncoding) Load(text);
}

void ClientListWriter::Load(std::string_view text) {
    Section* current = nullptr;
    ForEachLine(text, [&](std::string_view raw) {
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            current = &AppendSection(Trim(line.substr(1, line.size() - 2)));
            return;
        }
        if (!current) return;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            AppendLine(*current, std::string(line));
        } else {
            std::string stored(Trim(line.substr(0, eq)));
            stored += '=';
            stored += Trim(line.substr(eq + 1));
            AppendLine(*current, std::move(stored));
        }
    });
}

void ClientListWriter::Clear() {
    sections_.clear();
    sectionIndex_.clear();
}

ClientListWriter::Section& ClientListWriter::AppendSection(std::string_view name) {
    sections_.push_back(Section{std::string(name), {}, nullptr});
    sectionIndex_.emplace(UpperCase(name), sections_.size() - 1); // keeps the first of repeated names
    return sections_.back();
}

ClientListWriter::Section& ClientListWriter::FindOrAppendSection(std::string_view name) {
    auto it = sectionIndex_.find(UpperCase(name));
    if (it != sectionIndex_.end()) return sections_[it->second];
    return AppendSection(name);
}

void ClientListWriter::AppendLine(Section& section, std::string line) {
    section.lines.push_back(std::move(line));
    const size_t count = section.lines.size();
    if (section.keyIndex) {
        section.keyIndex->emplace(UpperCase(KeyOf(section.lines.back())), count - 1);
    } else if (count > kKeyIndexThreshold) {
        section.keyIndex = std::make_unique<std::unordered_map<std::string, size_t>>();
        for (size_t i = 0; i < count; ++i) section.keyIndex->emplace(UpperCase(KeyOf(section.lines[i])), i);
    }
}

std::optional<size_t> ClientListWriter::FindKey(const Section& section, std::string_view key) {
    if (section.keyIndex) {
        auto it = section.keyIndex->find(UpperCase(key));
        if (it == section.keyIndex->end()) return std::nullopt;
        return it->second;
    }
    for (size_t i = 0; i < section.lines.size(); ++i)
        if (SameText(KeyOf(section.lines[i]), key)) return i;
    return std::nullopt;
}

void ClientListWriter::WriteValue(std::string_view sectionName, std::string_view key, std::string_view value) {
    SetValue(FindOrAppendSection(sectionName), key, value);
}

void ClientListWriter::SetValue(Section& section, std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append("=").append(value);
    if (auto index = FindKey(section, key)) {
        section.lines[*index] = std::move(line); // same key, so the index stays right
    } else {
        AppendLine(section, std::move(line));
    }
}

void ClientListWriter::WriteRecord(const ClientRecord& record) {
    // One section lookup for the six values.
    Section& section = FindOrAppendSection(record.mac);
    SetValue(section, "mac", record.mac);
    SetValue(section, "ip", record.ip);
    SetValue(section, "computer", record.computer);
    SetValue(section, "subnetmask", record.subnetmask);
    SetValue(section, "gateway", record.gateway);
    SetValue(section, "dns", record.dns);
}

std::string ClientListWriter::Render() const {
    size_t size = 0;
    for (const Section& s : sections_) {
        size += s.name.size() + 6;
        for (const std::string& line : s.lines) size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const Section& s : sections_) {
        text.append("[").append(s.name).append("]\r\n");
        for (const std::string& line : s.lines) text.append(line).append("\r\n");
        text.append("\r\n");
    }
    return text;
}

std::string ClientListWriter::RenderBytes() const {
    TextEncoding encoding = encoding_.value_or(TextEncoding::Ansi);
    std::string bytes(ByteOrderMark(encoding));
    if (encoding == TextEncoding::Ansi && AnsiCodePageIsUtf8()) bytes = ByteOrderMark(TextEncoding::Utf8);
    bytes += EncodeText(Render(), encoding);
    return bytes;
}

void ClientListWriter::Save() { WriteFileAtomically(outputPath_, RenderBytes()); }

} // namespace clientlist
