/*
 * Checks a file's first 32 bytes and its length before any engine opens it. Also splits the one
 * SELECT form the readers send into a table and a column list. Both raise AccessError on anything
 * else.
 */
#include "AccessFile.h"

#include "AccessDatabase.h" // AccessError
#include "FileIO.h"
#include "Messages.h"
#include "TextUtil.h"

#include <regex>

namespace clientlist {

void CheckAccessHeader(const std::string& path) {
    std::string header;
    size_t size = 0;
    try {
        InputFile file(path);
        header.resize(0x20);
        // A short read shrinks header to what the file holds.
        header.resize(file.ReadAt(0, header.data(), header.size()));
        size = file.Size();
    } catch (const FileError&) {
        throw AccessError(Say<Msg::AccessFileUnreadable>());
    }
    if (header.size() < 0x20) throw AccessError(Say<Msg::NotAnAccessDatabase>());
    const std::string_view signature(header.data() + 4, 15);
    const bool jetOrAce = header[0] == 0 && (signature == "Standard Jet DB" || signature == "Standard ACE DB");
    const unsigned version = static_cast<unsigned char>(header[0x14]);
    if (!jetOrAce || version > 6) throw AccessError(Say<Msg::NotAnAccessDatabase>());
    // Version 0 gives 2048-byte pages and the others 4096; three pages means at least 6144 or
    // 12288 bytes.
    const size_t pageSize = version == 0 ? 2048 : 4096;
    if (size < 3 * pageSize) throw AccessError(Say<Msg::AccessTruncated>());
}

SelectStatement ParseSelect(const std::string& sql) {
    // The lazy list stops at the first FROM, and the table must be one token without spaces.
    static const std::regex select(R"(^\s*SELECT\s+(.+?)\s+FROM\s+(\S+)\s*;?\s*$)", std::regex::icase);
    std::smatch match;
    if (!std::regex_match(sql, match, select)) throw AccessError("unsupported statement: " + sql);
    SelectStatement statement;
    statement.table = match[2].str();
    std::string list = match[1].str();
    if (Trim(list) == "*") return statement;
    size_t start = 0;
    // Using <= lets a trailing comma yield an empty last column, which is rejected; "a, b" gives a
    // and b.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string_view column = Trim(std::string_view(list).substr(start, comma - start));
        if (column.empty()) throw AccessError("unsupported statement: " + sql);
        statement.columns.emplace_back(column);
        start = comma + 1;
    }
    return statement;
}

} // namespace clientlist
