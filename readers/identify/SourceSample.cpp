/*
 * Collects evidence about one file only as it is asked for. The constructor keeps the name and at
 * most the first 8 KiB; the SQLite and Access databases are opened at most once, and a failed open
 * leaves them null. Text is read from disk in a 64 KiB first piece and then 1 MiB pieces, starting
 * after the byte-order mark. Utf16ToUtf8 carries half-read code units from one piece to the next.
 * ForEachTextLine builds on ForEachTextPiece, carrying an unfinished line and a trailing CR
 * between pieces.
 */
#include "SourceSample.h"

#include "AccessDatabase.h"
#include "FileIO.h"
#include "SqliteDatabase.h"
#include "TextUtil.h"

#include <sqlite3.h>

namespace clientlist {

namespace {

// The head holds 8192 bytes, enough for the SQLite and Access signatures, the byte-order mark and
// the NUL test of IsBinary.
constexpr size_t kHeadSize = 8 << 10;
constexpr size_t kFirstPiece = 64 << 10; // most files are decided in their first piece
constexpr size_t kPiece = 1 << 20;
// Caps the part of a line that is held in pending, so a file with no line break never grows that
// buffer past 1 MiB.
constexpr size_t kLongestLine = 1 << 20;

// UTF-16 bytes to UTF-8, as they come: an odd byte or a first half of a surrogate pair at the
// end waits in carry for the next piece. Halves without their partner become "?".
class Utf16ToUtf8 {
  public:
    explicit Utf16ToUtf8(bool bigEndian) : bigEndian_(bigEndian) {}

    void Append(std::string_view bytes, std::string& out) {
        size_t i = 0;
        // An empty piece leaves the odd byte waiting, so Finish still sees it and writes "?".
        if (hasOdd_ && !bytes.empty()) { // the byte left over from the piece before
            hasOdd_ = false;
            Unit(Pair(odd_, bytes[0]), out);
            i = 1;
        }
        for (; i + 1 < bytes.size(); i += 2) {
            const char16_t unit = Pair(bytes[i], bytes[i + 1]);
            // ASCII goes straight out only when no high half is waiting; otherwise Unit must see
            // it, so that the waiting half turns into "?" before it.
            if (unit < 0x80 && high_ == 0) out.push_back(static_cast<char>(unit));
            else Unit(unit, out);
        }
        // A piece with an odd number of bytes from i leaves its last byte here; for example, a
        // 3-byte piece pairs bytes 0 and 1 and keeps byte 2.
        if (i < bytes.size()) {
            hasOdd_ = true;
            odd_ = bytes[i];
        }
    }

    // At the end of the text: what waits cannot be completed.
    void Finish(std::string& out) {
        if (high_ != 0 || hasOdd_) out.push_back('?');
        high_ = 0;
        hasOdd_ = false;
    }

  private:
    // Bytes 0x41 0x00 give 0x0041 when little-endian and 0x4100 when big-endian.
    char16_t Pair(char a, char b) const {
        const auto first = static_cast<unsigned char>(a), second = static_cast<unsigned char>(b);
        return static_cast<char16_t>(bigEndian_ ? (first << 8 | second) : (second << 8 | first));
    }

    void Unit(char16_t unit, std::string& out) {
        const bool isHigh = unit >= 0xD800 && unit < 0xDC00, isLow = unit >= 0xDC00 && unit < 0xE000;
        if (high_ != 0) {
            const char16_t high = high_;
            high_ = 0;
            if (isLow) {
                // For example, high 0xD83D and low 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            // The waiting high half had no partner; the current unit is then handled on its own
            // below.
            out.push_back('?');
        }
        if (isHigh) high_ = unit;
        else if (isLow) out.push_back('?');
        else AppendUtf8(out, unit);
    }

    bool bigEndian_;
    char16_t high_ = 0; // the first half of a surrogate pair waiting for its second, or 0
    bool hasOdd_ = false;
    char odd_ = 0;
};

size_t MarkLength(TextEncoding encoding) { return ByteOrderMark(encoding).size(); }

} // namespace

// A FileError leaves head_ empty, so every signature test below answers no and the sample is never
// in a failed state.
SourceSample::SourceSample(std::string path) : path_(std::move(path)) {
    name_ = path_.substr(DirectoryEnd(path_));
    try {
        head_ = ReadWholeFile(path_, kHeadSize);
    } catch (const FileError&) {
        head_.clear();
    }
}

SourceSample::~SourceSample() = default;

bool SourceSample::NameIs(std::string_view name) const { return SameText(name_, name); }

// The size check keeps substr in range when the name is shorter than the extension.
bool SourceSample::ExtensionIs(std::string_view extension) const {
    return name_.size() >= extension.size() &&
           SameText(std::string_view(name_).substr(name_.size() - extension.size()), extension);
}

// The 16 bytes compared include the trailing NUL; a head shorter than 16 bytes compares unequal.
bool SourceSample::IsSqlite() const { return head_.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0; }

bool SourceSample::IsAccess() const {
    // At least 0x20 bytes must be present so that the 15 bytes read from offset 4 lie inside the
    // head.
    if (head_.size() < 0x20 || head_[0] != 0) return false;
    const std::string_view signature(head_.data() + 4, 15);
    return signature == "Standard Jet DB" || signature == "Standard ACE DB";
}

// UTF-16 text holds NUL bytes as halves of ASCII characters, so a NUL counts only in other
// encodings.
bool SourceSample::IsBinary() const {
    const TextEncoding encoding = EncodingOf(TextReading::ByMark);
    return encoding != TextEncoding::Utf16LE && encoding != TextEncoding::Utf16BE &&
           head_.find('\0') != std::string::npos;
}

// The flag is set only once the signature matches, and it stays set after a failed open, so a
// broken file is never opened twice.
SqliteDatabase* SourceSample::Sqlite() const {
    if (!sqliteTried_ && IsSqlite()) {
        sqliteTried_ = true;
        try {
            sqlite_ = std::make_unique<SqliteDatabase>(path_);
        } catch (const std::exception&) {
            sqlite_.reset(); // not readable: no tables
        }
    }
    return sqlite_.get();
}

const std::vector<std::string>& SourceSample::SqliteTables() const {
    // Emplacing before the lookup caches an empty list too, so a missing database or a failing
    // TableNames is not retried.
    if (!sqliteTables_) {
        sqliteTables_.emplace();
        if (SqliteDatabase* database = Sqlite()) {
            try {
                *sqliteTables_ = database->TableNames();
            } catch (const std::exception&) {
                sqliteTables_->clear();
            }
        }
    }
    return *sqliteTables_;
}

bool SourceSample::SqliteAccepts(const std::string& sql) const {
    SqliteDatabase* database = Sqlite();
    if (!database) return false;
    // Compiling is enough: it finds every table and column the statement names, and reads no row.
    sqlite3_stmt* statement = nullptr;
    // statement stays null when sql holds no statement, such as an empty string or only a comment,
    // and that counts as not accepted; finalizing a null statement does nothing.
    const int rc =
        sqlite3_prepare_v2(database->handle(), sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    sqlite3_finalize(statement);
    return rc == SQLITE_OK && statement != nullptr;
}

AccessDatabase* SourceSample::Access() const {
    if (!accessTried_ && IsAccess()) {
        accessTried_ = true;
        try {
            access_ = std::make_unique<AccessDatabase>(path_);
        } catch (const std::exception&) {
            access_.reset();
        }
    }
    return access_.get();
}

TextEncoding SourceSample::EncodingOf(TextReading reading) const {
    size_t mark = 0;
    const TextEncoding encoding = DetectByteOrderMark(head_, mark);
    // For example, a file with a UTF-8 mark read AsIni is treated as ANSI.
    if (reading == TextReading::AsIni && encoding != TextEncoding::Utf16LE) return TextEncoding::Ansi;
    return encoding;
}

void SourceSample::ForEachTextPiece(TextReading reading, const PieceVisitor& visit) const {
    const TextEncoding encoding = EncodingOf(reading);
    const bool utf16 = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
    const bool endsAtNul = reading == TextReading::ByMark;
    Utf16ToUtf8 transcoder(encoding == TextEncoding::Utf16BE);
    std::string bytes, decoded;
    try {
        InputFile file(path_);
        uint64_t offset = MarkLength(encoding);
        // For example, a 100 KiB file is read as 64 KiB, then 36 KiB, then an empty read that
        // marks the end.
        for (size_t want = kFirstPiece;; want = kPiece) {
            bytes.resize(want);
            bytes.resize(file.ReadAt(offset, bytes.data(), bytes.size()));
            offset += bytes.size();
            // For UTF-16 text, the final empty read flushes the transcoder, so a dangling half
            // still yields "?".
            const bool last = bytes.empty();
            std::string_view piece = bytes;
            if (utf16) {
                decoded.clear();
                if (last) transcoder.Finish(decoded);
                else transcoder.Append(bytes, decoded);
                piece = decoded;
            }
            bool ended = last;
            // The NUL is searched after decoding, so in UTF-16 only a zero code unit ends the
            // text, not a zero half of a character.
            if (const size_t nul = piece.find('\0'); endsAtNul && nul != std::string_view::npos) {
                piece = piece.substr(0, nul);
                ended = true;
            }
            // An empty piece, such as a single UTF-16 byte waiting for its partner, is not handed
            // over, so visitors never see an empty piece.
            if (!piece.empty() && !visit(piece)) return;
            if (ended) return;
        }
    } catch (const FileError&) {
        // what could be read was handed over
    }
}

void SourceSample::ForEachTextLine(TextReading reading, const PieceVisitor& visit) const {
    std::string pending; // the start of a line begun in an earlier piece
    bool overlong = false;
    bool afterCr = false; // an LF that comes next ends nothing: it belongs to the CR
    bool stopped = false;
    ForEachTextPiece(reading, [&](std::string_view piece) {
        // The piece is never empty, so front is valid; an LF that follows a CR ending the previous
        // piece is skipped.
        size_t at = afterCr && piece.front() == '\n' ? 1 : 0;
        afterCr = false;
        // The next CR and the next LF, each looked for again only once passed.
        size_t cr = piece.find('\r', at), lf = piece.find('\n', at);
        for (;;) {
            if (cr != std::string_view::npos && cr < at) cr = piece.find('\r', at);
            if (lf != std::string_view::npos && lf < at) lf = piece.find('\n', at);
            const size_t end = std::min(cr, lf);
            const std::string_view part = piece.substr(at, end == std::string_view::npos ? end : end - at);
            // The part is kept when the line runs past the piece or began earlier. It is clipped
            // so pending never exceeds 1 MiB: with pending 10 bytes short of 1 MiB and a 30-byte
            // part, 10 bytes are added, overlong is set, and the rest up to the break is dropped.
            if (end == std::string_view::npos || !pending.empty() || overlong) {
                if (!overlong) pending.append(part.substr(0, kLongestLine - std::min(kLongestLine, pending.size())));
                overlong = overlong || pending.size() >= kLongestLine;
            }
            if (end == std::string_view::npos) return true;
            // A line that lies whole in the piece is handed over where it lies.
            const std::string_view line = pending.empty() && !overlong ? part.substr(0, kLongestLine) : pending;
            if (!visit(line)) {
                stopped = true;
                return false;
            }
            pending.clear();
            overlong = false;
            at = end + 1;
            // CR LF counts as one break; a CR as the last byte sets afterCr so the next piece's
            // leading LF is skipped.
            if (piece[end] == '\r') {
                if (at == piece.size()) afterCr = true;
                else if (piece[at] == '\n') ++at;
            }
        }
    });
    // Hands over a final line that has no break after it; nothing is sent when visit stopped the
    // scan or the text ended with a break.
    if (!stopped && !pending.empty()) visit(pending);
}

char SourceSample::FirstCharacter() const {
    if (!firstCharacter_) {
        // Caching 0 first means an unreadable file or one holding only blanks also answers 0, and
        // it is scanned once.
        firstCharacter_ = '\0';
        ForEachTextPiece(TextReading::ByMark, [&](std::string_view piece) {
            const size_t first = piece.find_first_not_of(" \t\r\n");
            if (first == std::string_view::npos) return true;
            firstCharacter_ = piece[first];
            return false;
        });
    }
    return *firstCharacter_;
}

} // namespace clientlist
