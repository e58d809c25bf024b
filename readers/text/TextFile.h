// Reads a text source whole into lines, the way the text and JSON readers expect:
// the encoding from a byte-order mark (else the ANSI code page), or UTF-8 when named;
// lines cut at CR LF, lone CR and lone LF; no empty line for a final break; a NUL ends the text.
#pragma once

#include <string>
#include <vector>

namespace clientlist {

enum class TextFileEncoding {
    ByteOrderMarkOrAnsi, // EF BB BF, FF FE, FE FF, else the ANSI code page
    Utf8,                // UTF-8, a leading EF BB BF skipped
};

// Raises FileError when the file cannot be read. Bytes invalid in the encoding become "?".
std::vector<std::string> ReadTextLines(const std::string& path, TextFileEncoding encoding);

// The same for bytes already in memory.
std::vector<std::string> DecodeTextLines(const std::string& bytes, TextFileEncoding encoding);

} // namespace clientlist
