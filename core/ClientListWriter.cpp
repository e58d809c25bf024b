#include "ClientListWriter.h"

#include "FileIO.h"
#include "Messages.h"
#include "TextLines.h"
#include "TextUtil.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace clientlist {

namespace {

constexpr size_t kKeyIndexThreshold = 16;

// The keys of a record section, in the order its values are kept.
constexpr std::string_view kRecordKeys[] = {"mac", "ip", "computer", "subnetmask", "gateway", "dns"};

int RecordField(std::string_view key) {
    for (int i = 0; i < 6; ++i)
        if (kRecordKeys[i] == key) return i;
    return -1;
}

// Lines and values are kept with their length in front (one byte below 253, else 255 and
// four bytes), so that any byte, a line break included, may stand in them. A record's
// values may instead be references: one byte for "the section's name" (its MAC, always the
// name of a section WriteRecord made), two for "shared value N" (the host's mask, gateway
// and DNS, the same in nearly every record).
constexpr unsigned char kSameAsName = 253;
constexpr unsigned char kSharedValue = 254;
constexpr unsigned char kLongPiece = 255;

// The length in front of a piece of the given size.
std::string_view PieceHead(size_t size, char (&buffer)[5]) {
    if (size < kSameAsName) {
        buffer[0] = static_cast<char>(size);
        return {buffer, 1};
    }
    if (size >= UINT32_MAX) throw std::length_error(Say<Msg::ListTooLarge>());
    const auto longSize = static_cast<uint32_t>(size);
    buffer[0] = static_cast<char>(kLongPiece);
    std::memcpy(buffer + 1, &longSize, sizeof longSize);
    return {buffer, 5};
}

// Appends the piece, its length first; returns the bytes it took.
size_t AppendPiece(GrowableBuffer& buffer, std::string_view text) {
    char head[5];
    const std::string_view prefix = PieceHead(text.size(), head);
    buffer.append(prefix);
    buffer.append(text);
    return prefix.size() + text.size();
}

std::string EncodedPiece(std::string_view text) {
    char head[5];
    std::string encoded(PieceHead(text.size(), head));
    encoded.append(text);
    return encoded;
}

// The piece at the start of bytes, and how many bytes it takes there. A reference comes back
// as its own bytes (head and index); ClientListWriter::ForEachValue resolves it.
std::pair<std::string_view, size_t> PieceAt(std::string_view bytes) {
    const auto head = static_cast<unsigned char>(bytes[0]);
    if (head == kSameAsName) return {bytes.substr(0, 1), 1};
    if (head == kSharedValue) return {bytes.substr(0, 2), 2};
    if (head == kLongPiece) {
        uint32_t longSize;
        std::memcpy(&longSize, bytes.data() + 1, sizeof longSize);
        return {bytes.substr(1 + sizeof longSize, longSize), 1 + sizeof longSize + longSize};
    }
    return {bytes.substr(1, head), 1 + size_t{head}};
}

// Calls f(text, offset in body, encoded size) for each piece of a section's body.
template <typename F>
void ForEachPiece(std::string_view body, F&& f) {
    for (size_t at = 0; at < body.size();) {
        const auto [text, size] = PieceAt(body.substr(at));
        f(text, at, size);
        at += size;
    }
}

// The key of a line is the text before its first "="; a line without one has the empty key.
std::string_view KeyOf(std::string_view line) {
    size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
}

} // namespace

std::string ClientListWriter::DirectoryPart(std::string_view path) {
    return std::string(path.substr(0, DirectoryEnd(path)));
}

std::string ClientListWriter::OutputPathFor(std::string_view sourcePath, std::string_view outputFolder) {
    if (!outputFolder.empty()) return PathInFolder(outputFolder, "Client.list");
    return DirectoryPart(sourcePath) + "Client.list";
}

void ClientListWriter::Open(std::string_view sourcePath, LoadMode mode, std::string_view outputFolder) {
    outputPath_ = OutputPathFor(sourcePath, outputFolder);
    encoding_.reset();
    Clear();
    // A missing file (or something that is no regular file, which Save would fail on
    // anyway) means no earlier list.
    if (!RegularFileExists(outputPath_)) return;
    // A list about to be dropped is needed for its byte-order mark, and, when it has one,
    // to show that it decodes: the ANSI code page decodes any bytes, so a list without a mark
    // is not read further.
    std::string bytes = ReadWholeFile(outputPath_, mode == LoadMode::EncodingOnly ? 3 : SIZE_MAX);
    size_t bomLength = 0;
    if (mode == LoadMode::EncodingOnly) {
        const TextEncoding encoding = DetectByteOrderMark(bytes, bomLength);
        if (encoding != TextEncoding::Ansi) {
            bytes = ReadWholeFile(outputPath_);
            (void)DecodeText(std::string_view(bytes).substr(bomLength), encoding);
        }
        encoding_ = encoding;
        return;
    }
    TextEncoding encoding = DetectByteOrderMark(bytes, bomLength);
    std::string text = DecodeText(std::string_view(bytes).substr(bomLength), encoding);
    std::string().swap(bytes);
    encoding_ = encoding;
    Load(text);
}

void ClientListWriter::Load(std::string_view text) {
    std::optional<size_t> current;
    ForEachLine(text, [&](std::string_view raw) {
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            current = AppendSection(Trim(line.substr(1, line.size() - 2)));
            return;
        }
        if (!current) return;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) AppendLine(*current, line, {}, false);
        else AppendLine(*current, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), true);
    });
}

void ClientListWriter::Clear() {
    text_.clear();
    shared_.clear();
    sharedIndex_.clear();
    wasted_ = 0;
    sections_.clear();
    large_.clear();
    index_.Clear();
}

uint32_t ClientListWriter::CheckedOffset(size_t value) const {
    if (value >= kLarge) throw std::length_error(Say<Msg::ListTooLarge>());
    return static_cast<uint32_t>(value);
}

std::string_view ClientListWriter::NameOf(const Section& section) const {
    if (section.lineCount == kLarge) return large_[section.offset].name;
    return text_.view(section.offset, section.nameSize);
}

std::string_view ClientListWriter::Body(const Section& section) const {
    return text_.view(section.offset + section.nameSize + 1, section.size - section.nameSize - 1);
}

size_t ClientListWriter::AppendSection(std::string_view name) {
    AppendUnindexedSection(name);
    index_.Add(sections_.size() - 1, [this](size_t i) { return NameOf(sections_[i]); }); // the first name stays
    return sections_.size() - 1;
}

void ClientListWriter::AppendUnindexedSection(std::string_view name) {
    Section section{CheckedOffset(text_.size()), CheckedOffset(name.size() + 1), CheckedOffset(name.size()), 0};
    text_.append(name);
    text_.push_back('\n');
    sections_.push_back(section);
}

size_t ClientListWriter::FindOrAppendSection(std::string_view name) {
    if (auto found = LookUp(name)) return *found;
    return AppendSection(name);
}

void ClientListWriter::MoveToEnd(Section& section) {
    if (section.offset + section.size == text_.size()) return;
    const uint32_t moved = CheckedOffset(text_.size());
    text_.append_own(section.offset, section.size);
    wasted_ += section.size;
    section.offset = moved;
}

void ClientListWriter::CompactIfWasteful() {
    if (wasted_ < (1u << 20) || wasted_ < text_.size() / 2) return;
    GrowableBuffer packed;
    packed.reserve(text_.size() - wasted_);
    for (Section& section : sections_) {
        if (section.lineCount == kLarge) continue;
        const uint32_t offset = static_cast<uint32_t>(packed.size());
        packed.append(text_.view(section.offset, section.size));
        section.offset = offset;
    }
    text_ = std::move(packed);
    wasted_ = 0;
}

void ClientListWriter::MakeLarge(size_t index) {
    Section& section = sections_[index];
    LargeSection large;
    large.name = std::string(NameOf(section));
    ForEachPiece(Body(section), [&](std::string_view line, size_t, size_t) {
        large.keyIndex.emplace(UpperCase(KeyOf(line)), large.lines.size());
        large.lines.emplace_back(line);
    });
    if (section.offset + section.size == text_.size()) text_.truncate(section.offset);
    else wasted_ += section.size;
    section = Section{CheckedOffset(large_.size()), 0, 0, kLarge};
    large_.push_back(std::move(large));
}

void ClientListWriter::MakeOrdinary(size_t index) {
    Section& section = sections_[index];
    std::string text(NameOf(section));
    text += '\n';
    size_t field = 0;
    ForEachValue(section, [&](std::string_view value) {
        std::string line(kRecordKeys[field++]);
        line.append("=").append(value);
        text += EncodedPiece(line);
    });
    if (section.offset + section.size == text_.size()) text_.truncate(section.offset);
    else wasted_ += section.size;
    section = Section{CheckedOffset(text_.size()), CheckedOffset(text.size()), section.nameSize, 6};
    text_.append(text);
    CompactIfWasteful();
}

void ClientListWriter::AppendLine(size_t index, std::string_view key, std::string_view value, bool hasEquals) {
    if (sections_[index].lineCount == kRecord) MakeOrdinary(index);
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key);
    if (hasEquals) line.append("=").append(value);
    if (sections_[index].lineCount != kLarge && sections_[index].lineCount >= kKeyIndexThreshold) MakeLarge(index);
    Section& section = sections_[index];
    if (section.lineCount == kLarge) {
        LargeSection& large = large_[section.offset];
        large.keyIndex.emplace(UpperCase(KeyOf(line)), large.lines.size());
        large.lines.push_back(std::move(line));
        return;
    }
    MoveToEnd(section);
    section.size = CheckedOffset(section.size + AppendPiece(text_, line));
    ++section.lineCount;
    CompactIfWasteful();
}

void ClientListWriter::WriteValue(std::string_view sectionName, std::string_view key, std::string_view value) {
    SetValue(FindOrAppendSection(sectionName), key, value);
}

void ClientListWriter::SetValue(size_t index, std::string_view key, std::string_view value) {
    Section& section = sections_[index];
    if (section.lineCount == kLarge) {
        LargeSection& large = large_[section.offset];
        auto it = large.keyIndex.find(UpperCase(key));
        if (it == large.keyIndex.end()) return AppendLine(index, key, value, true);
        large.lines[it->second] = std::string(key) + "=" + std::string(value); // same key: the index stays right
        return;
    }
    // Where the piece to replace lies, and what replaces it.
    std::optional<std::pair<size_t, size_t>> found; // offset in the body, encoded size
    std::string replacement;
    if (section.lineCount == kRecord) {
        const int field = RecordField(key);
        if (field < 0) { // a key spelt otherwise, or another key
            MakeOrdinary(index);
            return SetValue(index, key, value);
        }
        int i = 0;
        ForEachPiece(Body(section), [&](std::string_view, size_t at, size_t size) {
            if (i++ == field) found = {at, size};
        });
        replacement = EncodedPiece(value);
    } else {
        // The first line with this key; it becomes key=value as written now.
        ForEachPiece(Body(section), [&](std::string_view line, size_t at, size_t size) {
            if (!found && SameText(KeyOf(line), key)) found = {at, size};
        });
        if (!found) return AppendLine(index, key, value, true);
        std::string line(key);
        line.append("=").append(value);
        replacement = EncodedPiece(line);
    }
    const auto [within, oldSize] = *found;
    const size_t bodyStart = section.nameSize + 1;
    if (replacement.size() != oldSize) {
        MoveToEnd(section);
        section.size = CheckedOffset(section.size - oldSize + replacement.size());
    }
    text_.replace(section.offset + bodyStart + within, oldSize, replacement);
    CompactIfWasteful();
}

void ClientListWriter::WriteRecord(const ClientRecord& record) {
    // The room a new record takes is checked and made first: a list that cannot grow fails
    // as it was, never with half a record in it.
    size_t needed = record.mac.size() + 2; // the name, its end and the reference to it
    for (const std::string* value : {&record.ip, &record.computer, &record.subnetmask, &record.gateway, &record.dns})
        needed += 5 + value->size();
    CheckedOffset(text_.size() + needed);
    text_.reserve_more(needed);

    // One pass over the index finds the section or enters the new one; a new section needs
    // no key lookups at all.
    const size_t added = sections_.size();
    const std::optional<size_t> existing =
        index_.Add(added, [&](size_t i) { return i == added ? std::string_view(record.mac) : NameOf(sections_[i]); });
    if (!existing) {
        AppendUnindexedSection(record.mac);
        Section& section = sections_.back();            // at the end of text_
        section.size = CheckedOffset(section.size + 1); // the MAC is the section's name
        text_.push_back(static_cast<char>(kSameAsName));
        section.size = CheckedOffset(section.size + AppendPiece(text_, record.ip));
        section.size = CheckedOffset(section.size + AppendPiece(text_, record.computer));
        section.size = CheckedOffset(section.size + AppendMaybeShared(0, record.subnetmask));
        section.size = CheckedOffset(section.size + AppendMaybeShared(1, record.gateway));
        section.size = CheckedOffset(section.size + AppendMaybeShared(2, record.dns));
        section.lineCount = kRecord;
        return;
    }
    const size_t section = *existing;
    SetValue(section, "mac", record.mac);
    SetValue(section, "ip", record.ip);
    SetValue(section, "computer", record.computer);
    SetValue(section, "subnetmask", record.subnetmask);
    SetValue(section, "gateway", record.gateway);
    SetValue(section, "dns", record.dns);
}

size_t ClientListWriter::AppendMaybeShared(size_t slot, std::string_view value) {
    // Short values cost no more written out; the last shared value of the same key is
    // tried first, since consecutive records nearly always repeat it.
    if (value.size() < 3) return AppendPiece(text_, value);
    std::optional<size_t> index;
    if (lastShared_[slot] < shared_.size() && shared_[lastShared_[slot]] == value) {
        index = lastShared_[slot];
    } else if (auto found = sharedIndex_.find(value); found != sharedIndex_.end()) {
        index = found->second;
    } else if (shared_.size() < kMaxSharedValues) {
        index = shared_.size();
        shared_.emplace_back(value);
        sharedIndex_.emplace(value, *index);
    }
    if (!index) return AppendPiece(text_, value);
    lastShared_[slot] = *index;
    text_.push_back(static_cast<char>(kSharedValue));
    text_.push_back(static_cast<char>(*index));
    return 2;
}

template <typename F>
void ClientListWriter::ForEachValue(const Section& section, F&& f) const {
    const std::string_view body = Body(section);
    for (size_t at = 0; at < body.size();) {
        const auto [piece, size] = PieceAt(body.substr(at));
        switch (static_cast<unsigned char>(body[at])) {
        case kSameAsName: f(NameOf(section)); break;
        case kSharedValue: f(std::string_view(shared_[static_cast<unsigned char>(piece[1])])); break;
        default: f(piece);
        }
        at += size;
    }
}

std::optional<size_t> ClientListWriter::LookUp(std::string_view name) const {
    return index_.Find(name, [this](size_t i) { return NameOf(sections_[i]); });
}

// Appends the rendered text to out, section by section, CR LF line ends, calling
// sectionDone after each section (where a caller may take out's text away).
template <typename SectionDone>
void ClientListWriter::RenderTo(std::string& out, SectionDone&& sectionDone) const {
    for (const Section& section : sections_) {
        out.append("[").append(NameOf(section)).append("]\r\n");
        if (section.lineCount == kLarge) {
            for (const std::string& line : large_[section.offset].lines) out.append(line).append("\r\n");
        } else if (section.lineCount == kRecord) {
            size_t field = 0;
            ForEachValue(section, [&](std::string_view value) {
                out.append(kRecordKeys[field++]).append("=").append(value).append("\r\n");
            });
        } else {
            ForEachPiece(Body(section),
                         [&](std::string_view line, size_t, size_t) { out.append(line).append("\r\n"); });
        }
        out.append("\r\n");
        sectionDone();
    }
}

std::string ClientListWriter::Render() const {
    std::string text;
    text.reserve(text_.size() - wasted_ + sections_.size() * 12);
    RenderTo(text, [] {});
    return text;
}

namespace {
std::string_view MarkFor(TextEncoding encoding) {
    if (encoding == TextEncoding::Ansi && AnsiCodePageIsUtf8()) return ByteOrderMark(TextEncoding::Utf8);
    return ByteOrderMark(encoding);
}
} // namespace

std::string ClientListWriter::RenderBytes() const {
    TextEncoding encoding = encoding_.value_or(TextEncoding::Ansi);
    std::string bytes(MarkFor(encoding));
    bytes += EncodeText(Render(), encoding);
    return bytes;
}

void ClientListWriter::Save() {
    // Rendered and encoded in pieces of about 64 KiB, always whole lines, so a list of any
    // size needs only a little memory beyond its sections.
    const TextEncoding encoding = encoding_.value_or(TextEncoding::Ansi);
    WriteFileAtomically(outputPath_, [&](const ChunkSink& write) {
        write(MarkFor(encoding));
        std::string pending;
        auto flush = [&] {
            if (EncodesAsItself(pending, encoding)) write(pending);
            else write(EncodeText(pending, encoding));
            pending.clear();
        };
        RenderTo(pending, [&] {
            if (pending.size() >= (64u << 10)) flush();
        });
        if (!pending.empty()) flush();
    });
}

} // namespace clientlist
