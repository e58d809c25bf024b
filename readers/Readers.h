// Every reader, one per source format, named after the product whose file it reads.
// Each takes the full path of the source file and reports through the context.
#pragma once

#include "ConversionDriver.h"
#include "ReaderContext.h"

#include <string>

namespace clientlist {

// SQLite files
void LoadPellixDB(ReaderContext& context, const std::string& path);         // 1 csx.dat
void LoadPellixDisklessDb(ReaderContext& context, const std::string& path); // 2 diskless.db
void LoadVNDDB(ReaderContext& context, const std::string& path);            // 5 vnd.db
void LoadYGXGameDb(ReaderContext& context, const std::string& path);        // 23 game.db
void LoadLHDSDb(ReaderContext& context, const std::string& path);           // 24 *.db
void LoadWWDS9DB(ReaderContext& context, const std::string& path);          // 28 *.db

// The reader of every built format, indexed by SourceKind.
const ReaderTable& BuiltInReaders();

} // namespace clientlist
