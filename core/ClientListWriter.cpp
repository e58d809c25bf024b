#include "ClientListWriter.h"

#include "FileIO.h"
#include "TextLines.h"
#include "TextUtil.h"

namespace clientlist {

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
            current = sections_.Append(Trim(line.substr(1, line.size() - 2)));
            return;
        }
        if (!current) return;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) sections_.AppendLine(*current, line, {}, false);
        else sections_.AppendLine(*current, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), true);
    });
}

void ClientListWriter::Clear() { sections_.Clear(); }

void ClientListWriter::WriteValue(std::string_view sectionName, std::string_view key, std::string_view value) {
    sections_.SetValue(sections_.FindOrAppend(sectionName), key, value);
}

void ClientListWriter::WriteRecord(const ClientRecord& record) { sections_.SetRecord(record); }

// Hands the rendered text over piece by piece: "[" name "]", each line, an empty line, each
// ending in CR LF; names and lines to text, the brackets, keys and line ends (all ASCII) to
// ascii; sectionDone after each section (where a caller may take the text away).
template <typename Text, typename Ascii, typename SectionDone>
void ClientListWriter::RenderTo(Text&& text, Ascii&& ascii, SectionDone&& sectionDone) const {
    sections_.ForEach(
        [&](std::string_view name) {
            ascii("[");
            text(name);
            ascii("]\r\n");
        },
        [&](std::string_view key, std::string_view line) {
            ascii(key);
            text(line);
            ascii("\r\n");
        },
        [&] {
            ascii("\r\n");
            sectionDone();
        });
}

std::string ClientListWriter::Render() const {
    std::string text;
    text.reserve(sections_.TextSize() + sections_.Count() * 12);
    const auto append = [&](std::string_view piece) { text.append(piece); };
    RenderTo(append, append, [] {});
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

namespace {

// Whether every byte of a short text is below 0x80.
bool IsShortAscii(std::string_view text) {
    unsigned char seen = 0;
    for (const char c : text) seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

} // namespace

void ClientListWriter::Save() {
    // Rendered in pieces of about 64 KiB, always whole lines, so a list of any size needs
    // only a little memory beyond its sections. ASCII is itself in UTF-8 and in every ANSI
    // code page, so there only names and values that are not ASCII are encoded, each on its
    // own (no character spans two of them); UTF-16 is encoded a piece of 64 KiB at a time.
    constexpr size_t kPieceSize = 64u << 10;
    const TextEncoding encoding = encoding_.value_or(TextEncoding::Ansi);
    const bool asciiStays = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Ansi;
    const bool textStays = EncodesAsItself("\xC3\xA9", encoding); // UTF-8, or an ANSI code page that is UTF-8
    WriteFileAtomically(outputPath_, [&](const ChunkSink& write) {
        write(MarkFor(encoding));
        GrowableBuffer pending;
        pending.reserve(kPieceSize + (4u << 10));
        const auto ascii = [&](std::string_view piece) { pending.append(piece); };
        const auto text = [&](std::string_view piece) {
            if (!asciiStays || textStays || IsShortAscii(piece)) pending.append(piece);
            else pending.append(EncodeText(piece, encoding));
        };
        const auto flush = [&] {
            if (asciiStays) write(pending.view());
            else write(EncodeText(pending.view(), encoding));
            pending.clear();
        };
        RenderTo(text, ascii, [&] {
            if (pending.size() >= kPieceSize) flush();
        });
        if (pending.size() > 0) flush();
    });
}

} // namespace clientlist
