// Reads a text source whole into lines, the way the text and JSON readers expect:
// the encoding from a byte-order mark (else the ANSI code page), or UTF-8 when named;
// lines cut at CR LF, lone CR and lone LF; no empty line for a final break; a NUL ends the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clientlist {

enum class TextFileEncoding {
    ByteOrderMarkOrAnsi, // EF BB BF, FF FE, FE FF, else the ANSI code page
    Utf8,                // UTF-8, a leading EF BB BF skipped
};

// The decoded text once, and where each line lies in it.
class TextLines {
  public:
    TextLines() = default;
    explicit TextLines(std::string text);

    size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](size_t index) const {
        return std::string_view(text_).substr(lines_[index].first, lines_[index].second);
    }

    class const_iterator {
      public:
        const_iterator(const TextLines& lines, size_t index) : lines_(&lines), index_(index) {}
        std::string_view operator*() const { return (*lines_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

      private:
        const TextLines* lines_;
        size_t index_;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, lines_.size()}; }

  private:
    std::string text_;
    std::vector<std::pair<uint32_t, uint32_t>> lines_; // offset and length of each line
};

// Raises FileError when the file cannot be read. Bytes invalid in the encoding become "?".
TextLines ReadTextLines(const std::string& path, TextFileEncoding encoding);

// The same for bytes already in memory.
TextLines DecodeTextLines(std::string_view bytes, TextFileEncoding encoding);

// The decoded text the lines are cut from (up to a NUL), for readers that take it whole.
std::string ReadText(const std::string& path, TextFileEncoding encoding);
std::string DecodeTextFile(std::string bytes, TextFileEncoding encoding);

} // namespace clientlist
