#include "IniFile.h"

#include "FileIO.h"
#include "IniLineRules.h"
#include "Messages.h"
#include "NameIndex.h"
#include "TextCodec.h"
#include "TextUtil.h"

#include <optional>
#include <stdexcept>

namespace clientlist {

namespace {

constexpr size_t kKeyScanLimit = 16; // sections with more keys are searched through an index

uint32_t Checked32(size_t value) {
    if (value >= UINT32_MAX) throw std::length_error(Say<Msg::IniSectionTooLarge>());
    return static_cast<uint32_t>(value);
}

// How the bytes of a line become text.
enum class LineCoding {
    // The ANSI code page. Like every Windows ANSI code page it keeps ASCII as it is, and no
    // character has a CR or LF byte inside it, so lines can be cut before decoding.
    Ansi,
    Utf16LE, // two bytes a unit; lines end at CR and LF units
};

} // namespace

// ---------------------------------------------------------------------------------------------

class IniFile::Source {
  public:
    // The bytes of a file or of memory; constructing reads the first bytes, so a file that
    // cannot be read at all raises FileError here.
    explicit Source(std::unique_ptr<InputFile> file) : file_(std::move(file)) { Detect(); }
    explicit Source(std::string bytes) : bytes_(std::move(bytes)) { Detect(); }

    LineCoding Coding() const { return coding_; }
    uint64_t Start() const { return start_; }

    size_t ReadAt(uint64_t offset, char* buffer, size_t size) const {
        if (file_) return file_->ReadAt(offset, buffer, size);
        if (offset >= bytes_.size()) return 0;
        const size_t n = std::min<size_t>(size, bytes_.size() - offset);
        bytes_.copy(buffer, n, offset);
        return n;
    }

  private:
    void Detect() {
        char head[2];
        const size_t n = ReadAt(0, head, sizeof head);
        if (n == 2 && head[0] == '\xFF' && head[1] == '\xFE') {
            coding_ = LineCoding::Utf16LE;
            start_ = 2;
        }
    }

    std::unique_ptr<InputFile> file_;
    std::string bytes_;
    LineCoding coding_ = LineCoding::Ansi;
    uint64_t start_ = 0;
};

namespace {

// The lines of a source from a given offset on, each decoded, with the offset it starts at.
// CR and LF each end a line (CR LF thus gives an empty line, which the facility ignores).
class LineReader {
  public:
    LineReader(const IniFile::Source& source, uint64_t offset) : source_(source), bufferOffset_(offset) {}

    bool Next(std::string_view& line, uint64_t& offset) {
        const size_t unit = source_.Coding() == LineCoding::Utf16LE ? 2 : 1;
        for (size_t scanned = at_;;) {
            for (; scanned + unit <= buffer_.size(); scanned += unit) {
                const char c = buffer_[scanned];
                if ((c == '\r' || c == '\n') && (unit == 1 || buffer_[scanned + 1] == '\0')) {
                    offset = bufferOffset_ + at_;
                    line = Decode(std::string_view(buffer_).substr(at_, scanned - at_));
                    at_ = scanned + unit;
                    return true;
                }
            }
            if (end_) {
                if (at_ >= buffer_.size()) return false;
                offset = bufferOffset_ + at_;
                line = Decode(std::string_view(buffer_).substr(at_));
                at_ = buffer_.size();
                return true;
            }
            scanned -= at_;
            ReadMore();
        }
    }

  private:
    // Drops the lines already handed over and appends the next bytes of the source: a little
    // at first (a repeated section's header is often all that is wanted), more as it goes on.
    void ReadMore() {
        buffer_.erase(0, at_);
        bufferOffset_ += at_;
        at_ = 0;
        const size_t want = std::max<size_t>(chunk_, buffer_.size());
        chunk_ = std::min<size_t>(chunk_ * 4, 1 << 16);
        const size_t kept = buffer_.size();
        buffer_.resize(kept + want);
        const size_t n = source_.ReadAt(bufferOffset_ + kept, buffer_.data() + kept, want);
        buffer_.resize(kept + n);
        if (n == 0) end_ = true;
    }

    std::string_view Decode(std::string_view bytes) {
        switch (source_.Coding()) {
        case LineCoding::Ansi:
            if (IsAscii(bytes)) return bytes;
            decoded_ = DecodeText(bytes, TextEncoding::Ansi);
            return decoded_;
        case LineCoding::Utf16LE:
            decoded_ = DecodeText(bytes, TextEncoding::Utf16LE, InvalidBytes::Replace);
            return decoded_;
        }
        return bytes;
    }

    const IniFile::Source& source_;
    std::string buffer_; // bytes of the source from bufferOffset_ on
    uint64_t bufferOffset_;
    size_t at_ = 0;          // where in buffer_ the next line starts
    size_t chunk_ = 1 << 10; // bytes the next read asks for
    bool end_ = false;
    std::string decoded_;
};

// The name in the header line at offset.
std::string HeaderNameAt(const IniFile::Source& source, uint64_t offset) {
    LineReader lines(source, offset);
    std::string_view line;
    uint64_t at;
    std::string scratch;
    return lines.Next(line, at) ? std::string(ParseIniLine(line, scratch).name) : std::string();
}

// The keys of the section whose header line is at offset.
IniSection SectionAt(const IniFile::Source& source, uint64_t offset);

} // namespace

// ---------------------------------------------------------------------------------------------

void IniSection::Clear() {
    text_.clear();
    entries_.clear();
    keyIndex_.clear();
}

const IniSection::Entry* IniSection::Find(std::string_view key) const {
    if (entries_.size() <= kKeyScanLimit) {
        for (const Entry& entry : entries_)
            if (SameText(KeyOf(entry), key)) return &entry;
        return nullptr;
    }
    auto it = keyIndex_.find(UpperCase(key));
    return it == keyIndex_.end() ? nullptr : &entries_[it->second];
}

void IniSection::Add(std::string_view key, std::string_view value) {
    if (Find(key)) return;
    const Entry entry{Checked32(text_.size()), Checked32(key.size()), Checked32(text_.size() + key.size()),
                      Checked32(value.size())};
    Checked32(text_.size() + key.size() + value.size());
    text_.append(key).append(value);
    entries_.push_back(entry);
    if (entries_.size() == kKeyScanLimit + 1) {
        for (uint32_t i = 0; i < entries_.size(); ++i) keyIndex_.emplace(UpperCase(KeyOf(entries_[i])), i);
    } else if (entries_.size() > kKeyScanLimit + 1) {
        keyIndex_.emplace(UpperCase(key), static_cast<uint32_t>(entries_.size() - 1));
    }
}

std::string IniSection::ReadString(std::string_view key, const std::string& defaultValue) const {
    const Entry* entry = Find(key);
    return entry ? std::string(ValueOf(*entry)) : defaultValue;
}

bool IniSection::ValueExists(std::string_view key) const { return Find(key) != nullptr; }

std::string_view IniSection::Value(std::string_view key) const {
    const Entry* entry = Find(key);
    return entry ? ValueOf(*entry) : std::string_view();
}

std::vector<std::string> IniSection::ReadValues() const {
    std::vector<std::string> values;
    values.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        std::string line(KeyOf(entry));
        line += '=';
        line += ValueOf(entry);
        values.push_back(std::move(line));
    }
    return values;
}

namespace {

IniSection SectionAt(const IniFile::Source& source, uint64_t offset) {
    IniSection keys;
    LineReader lines(source, offset);
    std::string_view line;
    uint64_t at;
    lines.Next(line, at); // the header
    std::string scratch;
    while (lines.Next(line, at)) {
        const IniLine parsed = ParseIniLine(line, scratch);
        if (parsed.kind == IniLine::Kind::Header) break;
        if (parsed.kind == IniLine::Kind::Key) keys.Add(parsed.name, parsed.value);
    }
    return keys;
}

} // namespace

// ---------------------------------------------------------------------------------------------

IniFile::IniFile(const std::string& path) {
    try {
        source_ = std::make_unique<const Source>(std::make_unique<InputFile>(path));
    } catch (const FileError&) {
        // behaves as a file without sections
    }
}

IniFile IniFile::FromBytes(std::string bytes) {
    IniFile file;
    file.source_ = std::make_unique<const Source>(std::move(bytes));
    return file;
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

void IniFile::ForEachSection(const SectionVisitor& visit) const {
    if (!source_) return;
    const Source& source = *source_;

    // Every section's header offset, and its number by name: enough to tell a repeated name
    // and to find its first section again in the file.
    std::vector<uint64_t> headers;
    NameIndex index;
    // First sections whose name came again, and their names, read back once each.
    std::unordered_map<size_t, IniSection> repeated;
    std::unordered_map<size_t, std::string> repeatedNames;

    std::string name; // of the section being read
    std::optional<size_t> firstOfName;
    IniSection keys;
    bool inSection = false;
    std::string earlierName;
    auto nameOf = [&](size_t number) -> std::string_view {
        if (number + 1 == headers.size()) return name;
        if (auto known = repeatedNames.find(number); known != repeatedNames.end()) return known->second;
        earlierName = HeaderNameAt(source, headers[number]);
        return earlierName;
    };
    auto finishSection = [&] {
        if (!inSection) return;
        if (!firstOfName) return visit(name, keys);
        auto cached = repeated.find(*firstOfName);
        if (cached == repeated.end())
            cached = repeated.emplace(*firstOfName, SectionAt(source, headers[*firstOfName])).first;
        visit(name, cached->second);
    };

    LineReader lines(source, source.Start());
    std::string_view line;
    uint64_t offset;
    std::string scratch;
    while (lines.Next(line, offset)) {
        const IniLine parsed = ParseIniLine(line, scratch);
        if (parsed.kind == IniLine::Kind::Header && parsed.name.empty()) {
            // "[]": a section no name can reach, not listed; its keys belong to no section
            finishSection();
            inSection = false;
        } else if (parsed.kind == IniLine::Kind::Header) {
            finishSection();
            name.assign(parsed.name);
            if (headers.size() + 1 >= UINT32_MAX) throw std::length_error(Say<Msg::TooManyIniSections>());
            headers.push_back(offset);
            firstOfName = index.Add(headers.size() - 1, nameOf);
            if (firstOfName) repeatedNames.try_emplace(*firstOfName, name); // any spelling: compared ignoring case
            keys.Clear();
            inSection = true;
        } else if (parsed.kind == IniLine::Kind::Key && inSection && !firstOfName) {
            // keys before any section belong to none; a repeated section's keys are not read
            keys.Add(parsed.name, parsed.value);
        }
    }
    finishSection();
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    ForEachSection([&](std::string_view name, const IniSection&) { names.emplace_back(name); });
    return names;
}

IniSection IniFile::ReadSection(std::string_view name) const {
    IniSection found;
    bool done = false;
    ForEachSection([&](std::string_view section, const IniSection& keys) {
        if (!done && SameText(section, name)) {
            found = keys;
            done = true;
        }
    });
    return found;
}

} // namespace clientlist
