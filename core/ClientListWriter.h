// Writes "Client.list", the INI file the management console imports, next to a source file.
// An earlier "Client.list" is loaded at Open: its encoding always carries over, and its
// sections carry over for readers that do not Clear.
#pragma once

#include "ClientRecord.h"
#include "SectionStorage.h"
#include "TextCodec.h"

#include <optional>
#include <string>
#include <string_view>

namespace clientlist {

class ClientListWriter {
  public:
    // The directory part of a path: up to and including its last separator ("" when it has none).
    static std::string DirectoryPart(std::string_view path);
    // Where "Client.list" goes: in the output folder when one is given, else in the directory
    // part of the source path (so a bare file name gives "Client.list" in the current directory).
    static std::string OutputPathFor(std::string_view sourcePath, std::string_view outputFolder = {});

    // What Open keeps of an earlier file: its sections and encoding, or (for a writer that
    // is cleared right away) only its encoding, which saves parsing a list about to be dropped.
    enum class LoadMode { SectionsAndEncoding, EncodingOnly };

    // Binds the writer to the output path (OutputPathFor) and loads an earlier file there.
    // Raises FileError or TextDecodeError when an existing file cannot be read or decoded.
    void Open(std::string_view sourcePath, LoadMode mode = LoadMode::SectionsAndEncoding,
              std::string_view outputFolder = {});
    // Drops every section; output path and encoding stay.
    void Clear();
    // Sets key=value in the section (both found ignoring case, created at the end when absent).
    void WriteValue(std::string_view section, std::string_view key, std::string_view value);
    // The six keys in canonical order, in the section named by record.mac.
    void WriteRecord(const ClientRecord& record);
    // Renders and writes the file atomically; raises FileError when it cannot (FolderNotWritable
    // when the folder takes no new file).
    void Save();

    const std::string& OutputPath() const { return outputPath_; }
    std::optional<TextEncoding> LoadedEncoding() const { return encoding_; }
    size_t SectionCount() const { return sections_.Count(); }
    // The text Save would write, before encoding (UTF-8, CR LF line ends).
    std::string Render() const;
    // The bytes Save would write, byte-order mark included.
    std::string RenderBytes() const;

  private:
    void Load(std::string_view text);
    template <typename Text, typename Ascii, typename SectionDone>
    void RenderTo(Text&& text, Ascii&& ascii, SectionDone&& sectionDone) const;

    std::string outputPath_;
    std::optional<TextEncoding> encoding_;
    SectionStorage sections_;
};

} // namespace clientlist
