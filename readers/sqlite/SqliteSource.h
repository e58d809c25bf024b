// How a source file the operator chose is handed to SQLite: always as that file, and never
// leaving anything beside it.
//
// SQLite would take a name beginning with "file:" as a URI and ":memory:" as a database in
// memory; a file URI built from the absolute path names exactly the file instead. A database
// in write-ahead-log mode cannot be read where it lies without SQLite creating "-wal" and
// "-shm" files in the operator's folder, so such a source is read from a private copy of the
// file and its "-wal" (rows not yet checkpointed live there), removed afterwards.
#pragma once

#include "PrivateFolder.h"

#include <filesystem>
#include <string>

namespace clientlist {

// "file:" + the absolute path, percent-encoded (a drive's ":" stays), + "?mode=ro"; on
// Windows the path's "\\?\" form, read through SQLite's "win32-longpath" VFS.
std::string SqliteReadOnlyUri(const std::string& path);

// Whether the file's header marks a database in write-ahead-log mode.
bool IsWriteAheadLogDatabase(const std::string& path);

// A private copy of a write-ahead-log database and its log, in a private folder that goes
// with the object.
class SqliteSnapshot {
  public:
    explicit SqliteSnapshot(const std::string& path); // FileError when it cannot be copied
    SqliteSnapshot(const SqliteSnapshot&) = delete;
    SqliteSnapshot& operator=(const SqliteSnapshot&) = delete;

    // The copy, to be opened read-write so that SQLite takes in its log.
    std::string Uri() const;

  private:
    PrivateFolder folder_;
    std::filesystem::path database_;
};

} // namespace clientlist
