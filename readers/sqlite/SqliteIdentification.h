// How the SQLite formats recognise their files: the reader's own statement compiles on the
// file (every table and column it selects is there).
#pragma once

#include "Identification.h"

namespace clientlist {

Identification IdentifyCsxDat(const SourceSample& sample);     // 1 csx.dat
Identification IdentifyDisklessDb(const SourceSample& sample); // 2 diskless.db
Identification IdentifyVndDb(const SourceSample& sample);      // 5 vnd.db
Identification IdentifyGameDb(const SourceSample& sample);     // 23 game.db
Identification IdentifyLhdsDb(const SourceSample& sample);     // 24 *.db
Identification IdentifyWwds9Db(const SourceSample& sample);    // 28 *.db

} // namespace clientlist
