#include "SectionStorage.h"

#include "Messages.h"
#include "TextUtil.h"

#include <stdexcept>

namespace clientlist {

using namespace section_bytes;

namespace {

constexpr size_t kKeyIndexThreshold = 16;

// The place of a key among a record section's values, or -1.
int RecordField(std::string_view key) {
    for (int i = 0; i < 6; ++i) {
        const std::string_view recordKey = SectionStorage::kRecordKeys[i];
        if (recordKey.substr(0, recordKey.size() - 1) == key) return i;
    }
    return -1;
}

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

void SectionStorage::Clear() {
    text_.clear();
    shared_.clear();
    sharedIndex_.clear();
    wasted_ = 0;
    sections_.clear();
    large_.clear();
    index_.Clear();
}

uint32_t SectionStorage::CheckedOffset(size_t value) const {
    if (value >= kLarge) throw std::length_error(Say<Msg::ListTooLarge>());
    return static_cast<uint32_t>(value);
}

std::string_view SectionStorage::NameOf(const Section& section) const {
    if (section.lineCount == kLarge) return large_[section.offset].name;
    return text_.view(section.offset, section.nameSize);
}

std::string_view SectionStorage::Body(const Section& section) const {
    return text_.view(section.offset + section.nameSize + 1, section.size - section.nameSize - 1);
}

size_t SectionStorage::Append(std::string_view name) {
    AppendUnindexed(name);
    index_.Add(sections_.size() - 1, [this](size_t i) { return NameOf(sections_[i]); }); // the first name stays
    return sections_.size() - 1;
}

void SectionStorage::AppendUnindexed(std::string_view name) {
    Section section{CheckedOffset(text_.size()), CheckedOffset(name.size() + 1), CheckedOffset(name.size()), 0};
    text_.append(name);
    text_.push_back('\n');
    sections_.push_back(section);
}

std::optional<size_t> SectionStorage::Find(std::string_view name) const {
    return index_.Find(name, [this](size_t i) { return NameOf(sections_[i]); });
}

size_t SectionStorage::FindOrAppend(std::string_view name) {
    if (auto found = Find(name)) return *found;
    return Append(name);
}

void SectionStorage::MoveToEnd(Section& section) {
    if (section.offset + section.size == text_.size()) return;
    const uint32_t moved = CheckedOffset(text_.size());
    text_.append_own(section.offset, section.size);
    wasted_ += section.size;
    section.offset = moved;
}

void SectionStorage::CompactIfWasteful() {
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

void SectionStorage::MakeLarge(size_t index) {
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

void SectionStorage::MakeOrdinary(size_t index) {
    Section& section = sections_[index];
    std::string text(NameOf(section));
    text += '\n';
    size_t field = 0;
    ForEachValue(section, [&](std::string_view value) {
        std::string line(kRecordKeys[field++]);
        line.append(value);
        text += EncodedPiece(line);
    });
    if (section.offset + section.size == text_.size()) text_.truncate(section.offset);
    else wasted_ += section.size;
    section = Section{CheckedOffset(text_.size()), CheckedOffset(text.size()), section.nameSize, 6};
    text_.append(text);
    CompactIfWasteful();
}

void SectionStorage::AppendLine(size_t index, std::string_view key, std::string_view value, bool hasEquals) {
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

void SectionStorage::SetValue(size_t index, std::string_view key, std::string_view value) {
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

void SectionStorage::SetRecord(const ClientRecord& record) {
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
        AppendUnindexed(record.mac);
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

size_t SectionStorage::AppendMaybeShared(size_t slot, std::string_view value) {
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

} // namespace clientlist
