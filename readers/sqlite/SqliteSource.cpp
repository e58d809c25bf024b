#include "SqliteSource.h"

#include "FileIO.h"
#include "Messages.h"

#include <cstdio>
#include <system_error>

namespace clientlist {

namespace {

// Every byte but letters, digits and "/:-._~" as %XX.
std::string PercentEncoded(std::string_view text) {
    std::string uri;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == ':' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

std::string FileUri(const std::filesystem::path& path) {
    const std::u8string generic = std::filesystem::absolute(path).generic_u8string();
    std::string absolute(generic.begin(), generic.end());
    if (absolute.empty() || absolute[0] != '/') absolute.insert(0, "/"); // "C:/x" -> "/C:/x"
    return "file:" + PercentEncoded(absolute);
}

} // namespace

std::string SqliteReadOnlyUri(const std::string& path) {
    // On Windows the "\\?\" form, through SQLite's VFS made for it: paths over 260 characters
    // open, and a share ("\\server\share\...") needs no host in the URI, which SQLite refuses.
    if (const std::optional<std::string> extended = ExtendedLengthPath(path))
        return "file:" + PercentEncoded(*extended) + "?mode=ro&vfs=win32-longpath";
    return FileUri(NativePath(path)) + "?mode=ro";
}

bool IsWriteAheadLogDatabase(const std::string& path) {
    std::string header;
    try {
        header = ReadWholeFile(path, 20);
    } catch (const FileError&) {
        return false; // SQLite will say why it cannot be opened
    }
    // Bytes 18 and 19 are the versions a writer and a reader need: 2 means write-ahead log.
    return header.size() == 20 && header.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0 &&
           (header[18] == 2 || header[19] == 2);
}

SqliteSnapshot::SqliteSnapshot(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path source = NativePath(path);
    database_ = folder_.Path() / "source.db";
    fs::path log = source;
    log += "-wal";
    std::error_code error;
    fs::copy_file(source, database_, error);
    if (!error && fs::exists(log)) fs::copy_file(log, folder_.Path() / "source.db-wal", error);
    if (error) throw FileError(Say<Msg::SqliteCannotCopy>(path, error.message()));
}

std::string SqliteSnapshot::Uri() const { return FileUri(database_); }

} // namespace clientlist
