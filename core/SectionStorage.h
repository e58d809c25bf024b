// The sections of a client list in memory, compactly: a list of some hundred thousand
// workstations must fit in a few tens of megabytes. Names and lines are kept byte for byte;
// what they mean (keys, the canonical order of a record) is the writer's (ClientListWriter.h).
//
// Nearly every section lies in one shared buffer, text_, one after another:
//
//   ordinary section   name | 0A | piece | piece | ...                  a piece per line
//   record section     name | 0A | FD | ip | computer | mask | gateway | dns
//                                   `- mac: the same as the name        (pieces, or FE n)
//
//   piece              n | n bytes              0 <= n <= 252
//                      FF | n:4 (LE) | n bytes  longer
//   shared value       FE | i                   value i of shared_ (the host's mask, gateway,
//                                               DNS, the same in nearly every record)
//
// and a Section of 16 bytes says where: { offset in text_, size, size of the name, lines }.
// "lines" is kRecord for a record section, whose keys are implied by their order, or kLarge
// for a section that grew past kKeyIndexThreshold lines (only hand-made lists have them): it
// moved to large_, with an index of its keys, and offset numbers it there.
//
// A section whose size changes after others were added moves to the end of text_; the bytes
// it leaves behind are counted and, once they are the half of text_, squeezed out.
#pragma once

#include "ClientRecord.h"
#include "GrowableBuffer.h"
#include "NameIndex.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clientlist {

class SectionStorage {
  public:
    // The keys of a record section, in the order its values are kept, each with its "=".
    static constexpr std::string_view kRecordKeys[] = {"mac=", "ip=", "computer=", "subnetmask=", "gateway=", "dns="};

    void Clear();
    size_t Count() const { return sections_.size(); }
    // The bytes of all names and lines: a size to reserve for their text.
    size_t TextSize() const { return text_.size() - wasted_; }

    // The first section of that name, ignoring the case of A to Z.
    std::optional<size_t> Find(std::string_view name) const;
    // A new section at the end, even when one of that name exists (lookups find the first).
    size_t Append(std::string_view name);
    size_t FindOrAppend(std::string_view name);

    // Appends the line key=value, or the text key alone when hasEquals is false.
    void AppendLine(size_t section, std::string_view key, std::string_view value, bool hasEquals);
    // Replaces the first line whose key (the text before its first "=") is key, ignoring case,
    // by key=value; appends that line when there is none.
    void SetValue(size_t section, std::string_view key, std::string_view value);
    // Into the section named record.mac: a new record section, or the six values set key by
    // key in the canonical order when the section exists. Fails as it was (std::length_error,
    // std::bad_alloc), never with half a record in it.
    void SetRecord(const ClientRecord& record);

    // Calls header(name), line(key, text) for each line, and end() for each section, in
    // order. A record section's lines come as their key with its "=" (kRecordKeys) and the
    // value; any other line as an empty key and the line's whole text.
    template <typename Header, typename Line, typename End>
    void ForEach(Header&& header, Line&& line, End&& end) const;

  private:
    struct Section {
        uint32_t offset; // in text_, or the index into large_
        uint32_t size;   // bytes of name and lines in text_
        uint32_t nameSize;
        uint32_t lineCount; // kLarge for a large section, kRecord for a record section
    };
    struct LargeSection {
        std::string name;
        std::vector<std::string> lines;
        std::unordered_map<std::string, size_t> keyIndex; // upper-cased key -> first line
    };
    static constexpr uint32_t kLarge = UINT32_MAX;
    static constexpr uint32_t kRecord = UINT32_MAX - 1;

    std::string_view NameOf(const Section& section) const;
    // The lines (or a record section's values) that follow the name, each as a piece.
    std::string_view Body(const Section& section) const;
    void AppendUnindexed(std::string_view name); // the caller enters it into index_
    void MakeLarge(size_t section);
    void MakeOrdinary(size_t section);
    void MoveToEnd(Section& section);
    void CompactIfWasteful();
    uint32_t CheckedOffset(size_t value) const;
    // A record section's six values, references resolved.
    template <typename F>
    void ForEachValue(const Section& section, F&& f) const;
    // Appends a mask, gateway or DNS value (slot 0, 1, 2) of a new record, as a reference
    // to a shared value where it can; returns the bytes it took.
    size_t AppendMaybeShared(size_t slot, std::string_view value);

    GrowableBuffer text_;
    size_t wasted_ = 0;            // bytes of text_ left behind by moved sections
    std::deque<Section> sections_; // grows in blocks: no copy of all sections, no slack
    std::vector<LargeSection> large_;
    NameIndex index_; // section name -> first section of that name
    // Values that records share: never more than a byte can number.
    static constexpr size_t kMaxSharedValues = 256;
    std::vector<std::string> shared_;
    struct SharedHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, size_t, SharedHash, std::equal_to<>> sharedIndex_;
    size_t lastShared_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

// ---------------------------------------------------------------------------------------------

namespace section_bytes {

constexpr unsigned char kSameAsName = 0xFD;
constexpr unsigned char kSharedValue = 0xFE;
constexpr unsigned char kLongPiece = 0xFF;

// The piece at the start of bytes, and how many bytes it takes there. A reference comes back
// as its own bytes (head and index).
inline std::pair<std::string_view, size_t> PieceAt(std::string_view bytes) {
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

} // namespace section_bytes

template <typename F>
void SectionStorage::ForEachValue(const Section& section, F&& f) const {
    const std::string_view body = Body(section);
    for (size_t at = 0; at < body.size();) {
        const auto [piece, size] = section_bytes::PieceAt(body.substr(at));
        switch (static_cast<unsigned char>(body[at])) {
        case section_bytes::kSameAsName: f(NameOf(section)); break;
        case section_bytes::kSharedValue: f(std::string_view(shared_[static_cast<unsigned char>(piece[1])])); break;
        default: f(piece);
        }
        at += size;
    }
}

template <typename Header, typename Line, typename End>
void SectionStorage::ForEach(Header&& header, Line&& line, End&& end) const {
    for (const Section& section : sections_) {
        header(NameOf(section));
        if (section.lineCount == kLarge) {
            for (const std::string& text : large_[section.offset].lines)
                line(std::string_view(), std::string_view(text));
        } else if (section.lineCount == kRecord) {
            size_t field = 0;
            ForEachValue(section, [&](std::string_view value) { line(kRecordKeys[field++], value); });
        } else {
            const std::string_view body = Body(section);
            for (size_t at = 0; at < body.size();) {
                const auto [text, size] = section_bytes::PieceAt(body.substr(at));
                line(std::string_view(), text);
                at += size;
            }
        }
        end();
    }
}

} // namespace clientlist
