#include "JsonListOutline.h"

#include "CodePage.h"
#include "TextCodec.h"
#include "TextNames.h"

#include <cstring>
#include <vector>

namespace clientlist {

namespace {

constexpr size_t kLongestMemberName = 32; // longer names are none of those looked for

class OutlineScan {
  public:
    // In text of a double-byte code page a byte from 0x81 up begins a character whose second
    // byte may look like a backslash; it is passed over with its first.
    explicit OutlineScan(bool doubleByte) : doubleByte_(doubleByte) {}

    // False once the first value has ended, or the text is no object.
    bool Feed(std::string_view piece) {
        for (size_t at = 0; at < piece.size(); ++at) {
            if (inString_ && !stringIsName_ && !escaped_ && !secondByte_) at = PlainEnd(piece, at);
            if (at == piece.size()) break;
            Char(static_cast<unsigned char>(piece[at]));
            if (done_) return false;
        }
        return true;
    }

    const JsonListOutline& Result() const { return outline_; }

  private:
    // Where, inside a string value, the next character that matters is: the quotation mark
    // that may end it, a backslash, or the first byte of a double-byte character.
    size_t PlainEnd(std::string_view piece, size_t at) const {
        for (; at < piece.size(); ++at) {
            const auto c = static_cast<unsigned char>(piece[at]);
            if (c == '"' || c == '\\' || (doubleByte_ && c >= 0x81)) break;
        }
        return at;
    }

    void Char(unsigned char c) {
        if (inString_) return StringChar(c);
        if (lineComment_) {
            lineComment_ = c != '\n' && c != '\r';
            return;
        }
        if (blockComment_) {
            blockComment_ = !(star_ && c == '/');
            star_ = c == '*';
            return;
        }
        if (slash_) {
            slash_ = false;
            if (c == '/' || c == '*') {
                lineComment_ = c == '/';
                blockComment_ = c == '*';
                star_ = false;
                return;
            }
        }
        if (c == '/') {
            slash_ = true;
            return;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return;
        if (containers_.empty()) { // the first value, or what follows it
            if (outline_.object || c != '{') {
                done_ = true;
                return;
            }
            outline_.object = true;
        }
        if (valueOfList_) {
            outline_.list = c == '['   ? MacListScanner::List::Array
                            : c == '{' ? MacListScanner::List::Object
                                       : MacListScanner::List::Other;
            valueOfList_ = false;
        }
        switch (c) {
        case '{':
        case '[':
            containers_.push_back(c);
            expectName_ = c == '{';
            break;
        case '}':
        case ']':
            if (!containers_.empty()) containers_.pop_back();
            if (containers_.empty()) outline_.complete = done_ = true;
            expectName_ = false;
            break;
        case ',': expectName_ = containers_.back() == '{'; break;
        case ':':
            valueOfList_ = haveName_ && containers_.size() == 1 && std::string_view(name_) == kMacListMember;
            haveName_ = false;
            break;
        case '"':
            inString_ = true;
            stringIsName_ = expectName_;
            expectName_ = false;
            name_.clear();
            break;
        default: break; // numbers, true, false, null
        }
    }

    void StringChar(unsigned char c) {
        if (secondByte_) {
            secondByte_ = false;
            if (c >= 0x40) return;
        }
        if (escaped_) {
            escaped_ = false;
            name_ += '\\'; // an escaped name is none of those looked for
        } else if (c == '\\') {
            escaped_ = true;
        } else if (c == '"') {
            inString_ = false;
            if (stringIsName_) EndName();
        } else {
            if (doubleByte_ && c >= 0x81) secondByte_ = true;
            if (stringIsName_ && name_.size() <= kLongestMemberName) name_ += static_cast<char>(c);
        }
    }

    void EndName() {
        haveName_ = true;
        for (const std::string_view network : {kJsonMask, kJsonGateway, kJsonDns1})
            outline_.networkMembers |= std::string_view(name_) == network;
    }

    bool doubleByte_;
    JsonListOutline outline_;
    std::vector<char> containers_; // "{" and "[" open, innermost last
    bool inString_ = false, stringIsName_ = false, escaped_ = false, secondByte_ = false;
    bool lineComment_ = false, blockComment_ = false, slash_ = false, star_ = false;
    bool expectName_ = false, haveName_ = false, valueOfList_ = false;
    std::string name_; // of the member whose name is being read, or was read last
    bool done_ = false;
};

// Whether the text is in a double-byte code page: ANSI text that is not UTF-8 (the piece up to
// its last ASCII byte, so that a character cut at its end does not count).
bool DoubleByteText(const SourceSample& sample, std::string_view firstPiece) {
    if (sample.EncodingOf(SourceSample::TextReading::ByMark) != TextEncoding::Ansi || AnsiCodePageIsUtf8())
        return false;
    size_t end = firstPiece.size();
    while (end > 0 && static_cast<unsigned char>(firstPiece[end - 1]) >= 0x80) --end;
    return !IsValidUtf8(firstPiece.substr(0, end));
}

// Whether bytes that come piece by piece are UTF-8: each piece up to the start of its last
// character, which is judged with the next.
class Utf8Check {
  public:
    void Piece(std::string_view piece) {
        if (!valid_) return;
        carried_.append(piece);
        size_t cut = carried_.size();
        while (cut > 0 && carried_.size() - cut < 4 && (static_cast<unsigned char>(carried_[cut - 1]) & 0xC0) == 0x80)
            --cut;
        if (cut > 0 && static_cast<unsigned char>(carried_[cut - 1]) >= 0xC0) --cut; // a first byte
        valid_ = IsValidUtf8(std::string_view(carried_).substr(0, cut));
        carried_.erase(0, cut);
    }
    bool Valid() const { return valid_ && IsValidUtf8(carried_); }

  private:
    std::string carried_;
    bool valid_ = true;
};

} // namespace

JsonListOutline OutlineJsonList(const SourceSample& sample) {
    const TextEncoding encoding = sample.EncodingOf(SourceSample::TextReading::ByMark);
    const bool bytesAsWritten = encoding != TextEncoding::Utf16LE && encoding != TextEncoding::Utf16BE;
    std::optional<OutlineScan> scan;
    Utf8Check utf8;
    sample.ForEachTextPiece(SourceSample::TextReading::ByMark, [&](std::string_view piece) {
        if (!scan) scan.emplace(DoubleByteText(sample, piece));
        if (bytesAsWritten) utf8.Piece(piece);
        return scan->Feed(piece);
    });
    JsonListOutline outline = scan ? scan->Result() : JsonListOutline{};
    outline.utf8 = utf8.Valid();
    return outline;
}

} // namespace clientlist
