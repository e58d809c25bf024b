// Binds each SourceKind to its reader.
#include "Readers.h"

namespace clientlist {

// The table is built once by the lambda on the first call. Each index is a source kind, 1 through
// 29, matching the numbers in Readers.h.
const ReaderTable& BuiltInReaders() {
    static const ReaderTable table = [] {
        ReaderTable t{};
        t[1] = LoadPellixDB;
        t[2] = LoadPellixDisklessDb;
        t[3] = LoadRichDB;
        t[4] = LoadWZDB;
        t[5] = LoadVNDDB;
        t[6] = LoadiCafeDB;
        t[7] = LoadiCafeHDDB;
        t[8] = LoadReturnDB;
        t[9] = LoadMZDDB;
        t[10] = LoadI8DeskDb;
        t[11] = LoadFGZDb;
        t[12] = LoadKBDB;
        t[13] = LoadXinYDb;
        t[14] = LoadOBMDb;
        t[15] = LoadYGXDB;
        t[16] = LoadYZDB;
        t[17] = LoadS9DB;
        t[18] = LoadLCDB;
        t[19] = LoadEWTDb;
        t[20] = LoadFGZtxt;
        t[21] = LoadI8XMLDb;
        t[22] = LoadXY2DB;
        t[23] = LoadYGXGameDb;
        t[24] = LoadLHDSDb;
        t[25] = LoadSWPDB;
        t[26] = LoadIPMacTxt;
        t[27] = LoadSWYUNDb;
        t[28] = LoadWWDS9DB;
        t[29] = LoadMTDB;
        return t;
    }();
    return table;
}

} // namespace clientlist
