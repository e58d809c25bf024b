// The evidence about one file that the formats' identifications look at, each piece read
// only when some format asks for it, and at most once: the file's name; its first bytes (the
// signatures of SQLite and Access files, whether it is binary); the tables of a SQLite file
// and whether a statement compiles on it; an Access file, opened once; and its text, handed
// over piece by piece or line by line as far as the file goes. The text is never held whole
// nor decoded whole: a family's scan looks for its evidence in the bytes and stops as soon as
// it knows, so that a large file is decided quickly. Nothing here fails: what cannot be read
// is empty.
#pragma once

#include "TextCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace clientlist {

class AccessDatabase;
class SqliteDatabase;

class SourceSample {
  public:
    explicit SourceSample(std::string path);
    ~SourceSample();
    SourceSample(const SourceSample&) = delete;
    SourceSample& operator=(const SourceSample&) = delete;

    const std::string& Path() const { return path_; }

    // The file name matches ignoring letter case; the extension includes its dot (".db").
    bool NameIs(std::string_view name) const;
    bool ExtensionIs(std::string_view extension) const;

    bool IsSqlite() const;
    bool IsAccess() const;
    // A NUL byte among the first bytes of a file that is no UTF-16 text: no text or INI file.
    bool IsBinary() const;

    // The tables of a SQLite file as stored (none when it cannot be opened), and whether a
    // statement compiles on it: a table or column it names that the file lacks, and it does not.
    const std::vector<std::string>& SqliteTables() const;
    bool SqliteAccepts(const std::string& sql) const;

    // The Access database, opened on first use; nullptr when the file is none or cannot be opened.
    AccessDatabase* Access() const;

    // The two ways the readers take a text file without being told its encoding: the text
    // and JSON readers by its byte-order mark (UTF-8, UTF-16 LE or BE), the INI readers by
    // the UTF-16 LE mark alone; anything else is in the ANSI code page. The text readers' text
    // ends at a NUL; an INI file goes on after one.
    enum class TextReading { ByMark, AsIni };
    TextEncoding EncodingOf(TextReading reading) const;

    // Hands over the file's text piece by piece from its start, the mark left out, until the
    // text ends or visit returns false. UTF-16 arrives as UTF-8; UTF-8 and ANSI text as the
    // bytes they are. In every ANSI code page a byte below 0x40 is a character of its own,
    // never half of another, so a scan for ASCII text that begins with such a byte ("<", a
    // quotation mark, a line break) finds only what is written.
    using PieceVisitor = std::function<bool(std::string_view piece)>;
    void ForEachTextPiece(TextReading reading, const PieceVisitor& visit) const;
    // The same cut into lines at CR LF, a lone CR and a lone LF (no line after a final break);
    // a line longer than 1 MiB arrives cut to its first 1 MiB.
    void ForEachTextLine(TextReading reading, const PieceVisitor& visit) const;

    // The first character of the text by its mark that is not blank (0 when there is none):
    // "<" begins markup, "{" a JSON object; neither begins a list of lines or an INI file.
    char FirstCharacter() const;

    // Evidence a family works out once per file and shares among its formats (one scan of
    // the file for all of them): made by workOut on first use.
    template <typename Evidence>
    const Evidence& Shared(const std::function<Evidence(const SourceSample&)>& workOut) const {
        std::shared_ptr<void>& slot = shared_[std::type_index(typeid(Evidence))];
        if (!slot) slot = std::make_shared<Evidence>(workOut(*this));
        return *static_cast<const Evidence*>(slot.get());
    }

  private:
    SqliteDatabase* Sqlite() const;

    std::string path_;
    std::string name_;
    std::string head_; // the first bytes
    mutable std::unique_ptr<SqliteDatabase> sqlite_;
    mutable bool sqliteTried_ = false;
    mutable std::optional<std::vector<std::string>> sqliteTables_;
    mutable std::unique_ptr<AccessDatabase> access_;
    mutable bool accessTried_ = false;
    mutable std::optional<char> firstCharacter_;
    mutable std::map<std::type_index, std::shared_ptr<void>> shared_;
};

} // namespace clientlist
