// The cheap evidence about one file that the formats' identifications look at, each piece
// read once and only when some format asks for it: the file's name, its first 64 KiB, the
// tables and columns of a SQLite or Access file, the root element of an XML file, the INI
// sections of the first 64 KiB, and its first lines as text. Nothing here fails: what cannot
// be read is empty.
#pragma once

#include "IniFile.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

class AccessDatabase;

class SourceSample {
  public:
    explicit SourceSample(std::string path);
    ~SourceSample();
    SourceSample(const SourceSample&) = delete;
    SourceSample& operator=(const SourceSample&) = delete;

    // The file name matches ignoring letter case; the extension includes its dot (".db").
    bool NameIs(std::string_view name) const;
    bool ExtensionIs(std::string_view extension) const;

    std::string_view Head() const { return head_; }

    // Whether the head is that of a SQLite file, and its tables with their columns
    // (names upper-cased); empty when it cannot be opened.
    bool IsSqlite() const;
    bool SqliteTableHas(std::string_view table, std::initializer_list<std::string_view> columns) const;

    // Whether the head is that of an Access file, and whether a table has the columns.
    bool IsAccess() const;
    bool AccessTableHas(std::string_view table, std::initializer_list<std::string_view> columns) const;

    // The name of the root element as written, "" when the file does not start as XML.
    const std::string& XmlRoot() const;

    // The INI sections of the head (a section cut off at its end may miss keys).
    const IniFile& Ini() const;

    // The head as the text readers decode a file: by its byte-order mark, or else as ANSI
    // text, ending at a NUL.
    const std::string& Text() const;
    // Its lines (the last, possibly cut off, is dropped when the file is longer than the head).
    const std::vector<std::string>& Lines() const;

  private:
    std::string path_;
    std::string name_;
    std::string head_;
    bool whole_ = true; // the head is the whole file
    mutable std::optional<std::map<std::string, std::set<std::string>>> sqliteTables_;
    mutable std::unique_ptr<AccessDatabase> access_;
    mutable bool accessTried_ = false;
    mutable std::map<std::string, std::optional<std::vector<std::string>>> accessColumns_;
    mutable std::optional<std::string> xmlRoot_;
    mutable std::unique_ptr<IniFile> ini_;
    mutable std::optional<std::string> text_;
    mutable std::optional<std::vector<std::string>> lines_;
};

} // namespace clientlist
