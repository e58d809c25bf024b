// Writes "Client.list", the INI file the management console imports, next to a source file.
// An earlier "Client.list" is loaded at Open: its encoding always carries over, and its
// sections carry over for readers that do not Clear.
#pragma once

#include "ClientRecord.h"
#include "GrowableBuffer.h"
#include "NameIndex.h"
#include "TextCodec.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    size_t SectionCount() const { return sections_.size(); }
    // The text Save would write, before encoding (UTF-8, CR LF line ends).
    std::string Render() const;
    // The bytes Save would write, byte-order mark included.
    std::string RenderBytes() const;

  private:
    // Sections are kept compactly: the text of an ordinary section (its name and a '\n',
    // then its lines, each with its length in front) lies in one shared buffer; a section
    // edited after others were added moves to the buffer's end. A section that grows past a few lines (only
    // hand-made lists do) moves to a representation of its own with a key index, so that
    // huge sections stay linear to load and update.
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
    // A section written by WriteRecord holds only the six values, one a line, in the
    // canonical key order: the keys are implied, which saves a third of the memory. It turns
    // into an ordinary section when written to in any other way.
    static constexpr uint32_t kRecord = UINT32_MAX - 1;

    void Load(std::string_view text);
    std::string_view NameOf(const Section& section) const;
    // The lines (or a record section's values) that follow the name, each as a piece.
    std::string_view Body(const Section& section) const;
    size_t AppendSection(std::string_view name);
    void AppendUnindexedSection(std::string_view name); // the caller enters it into index_
    size_t FindOrAppendSection(std::string_view name);
    void AppendLine(size_t section, std::string_view key, std::string_view value, bool hasEquals);
    void SetValue(size_t section, std::string_view key, std::string_view value);
    void MakeLarge(size_t section);
    void MakeOrdinary(size_t section);
    void MoveToEnd(Section& section);
    void CompactIfWasteful();
    uint32_t CheckedOffset(size_t value) const;
    template <typename SectionDone>
    void RenderTo(std::string& out, SectionDone&& sectionDone) const;
    // A record section's six values, references resolved.
    template <typename F>
    void ForEachValue(const Section& section, F&& f) const;
    // Appends a mask, gateway or DNS value (slot 0, 1, 2) of a new record, as a reference
    // to a shared value where it can; returns the bytes it took.
    size_t AppendMaybeShared(size_t slot, std::string_view value);

    std::optional<size_t> LookUp(std::string_view name) const;

    std::string outputPath_;
    std::optional<TextEncoding> encoding_;
    GrowableBuffer text_;
    size_t wasted_ = 0;            // bytes of text_ left behind by moved sections
    std::deque<Section> sections_; // grows in blocks: no copy of all sections, no slack
    std::vector<LargeSection> large_;
    NameIndex index_; // section name -> first section of that name
    // Values that records share (the host's mask, gateway and DNS): a record refers to them
    // by number instead of holding them. Never more than a byte can number.
    static constexpr size_t kMaxSharedValues = 256;
    std::vector<std::string> shared_;
    struct SharedHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, size_t, SharedHash, std::equal_to<>> sharedIndex_;
    size_t lastShared_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

} // namespace clientlist
