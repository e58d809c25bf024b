// Access sources are told apart by the table (and columns) their reader selects.
#include "Identifiers.h"

namespace clientlist {

Identification IdentifyDataMdb(const SourceSample& sample) {
    return sample.AccessTableHas("Computer", {"Name", "Ip", "Mac"}) ? Identification::Yes : Identification::No;
}

Identification IdentifyKeydoneMdb(const SourceSample& sample) {
    // Its workstation table's columns differ between versions; the table is its own.
    return sample.AccessTableHas("T_Wks", {}) ? Identification::Yes : Identification::No;
}

Identification IdentifyI8DeskMdb(const SourceSample& sample) {
    return sample.AccessTableHas("tClient", {"Name", "IP", "MAC", "Mark", "NetGate", "DNS", "DNS2"})
               ? Identification::Yes
               : Identification::No;
}

} // namespace clientlist
