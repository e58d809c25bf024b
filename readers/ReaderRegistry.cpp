// Binds each SourceKind to its reader.
#include "Readers.h"

namespace clientlist {

const ReaderTable& BuiltInReaders() {
    static const ReaderTable table = [] {
        ReaderTable t{};
        t[1] = LoadPellixDB;
        t[2] = LoadPellixDisklessDb;
        t[5] = LoadVNDDB;
        t[23] = LoadYGXGameDb;
        t[24] = LoadLHDSDb;
        t[28] = LoadWWDS9DB;
        return t;
    }();
    return table;
}

} // namespace clientlist
