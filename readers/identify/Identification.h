// What every format's identification works with: the evidence about the file (SourceSample)
// and the verdict it gives. A format says "yes" only when no valid source of another format
// could look like the file and its reader would find everything it requires there; "unsure"
// where two formats share a shape, or where the file shows the format's own names but lacks
// something its reader requires; "no" otherwise. Each family's identifications live beside
// its readers and take the names they look for from the constants the readers use.
#pragma once

#include "SourceCatalogue.h"
#include "SourceSample.h"

namespace clientlist {

inline Identification YesIf(bool shown) { return shown ? Identification::Yes : Identification::No; }

// A file that shows the format's own names: "yes" when the reader finds all it requires,
// else "unsure".
inline Identification YesIfComplete(bool complete) { return complete ? Identification::Yes : Identification::Unsure; }

} // namespace clientlist
