// Binds each SourceKind to its reader.
#include "Readers.h"

namespace clientlist {

const ReaderTable& BuiltInReaders() {
    static const ReaderTable table = [] {
        ReaderTable t{};
        t[1] = LoadPellixDB;
        t[2] = LoadPellixDisklessDb;
        return t;
    }();
    return table;
}

} // namespace clientlist
