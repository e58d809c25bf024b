// How the Access formats recognise their files: the reader's own statement runs on the file,
// and for Keydone.mdb its workstation table has the columns the reader requires.
#pragma once

#include "Identification.h"

namespace clientlist {

Identification IdentifyDataMdb(const SourceSample& sample);    // 7 Data.mdb
Identification IdentifyKeydoneMdb(const SourceSample& sample); // 8 Keydone.mdb
Identification IdentifyI8DeskMdb(const SourceSample& sample);  // 10 i8desk.mdb

} // namespace clientlist
