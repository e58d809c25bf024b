// Every reader, one per source format, named after the product whose file it reads.
// Each takes the full path of the source file and reports through the context.
// The names (Load + the product's short name + DB/Db/txt) are those of the dialog methods
// of the Windows tool this one replaces; operators' and support's notes refer to them.
#pragma once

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

// Access files
void LoadiCafeHDDB(ReaderContext& context, const std::string& path); // 7 Data.mdb
void LoadReturnDB(ReaderContext& context, const std::string& path);  // 8 Keydone.mdb
void LoadI8DeskDb(ReaderContext& context, const std::string& path);  // 10 i8desk.mdb

// XML files
void LoadiCafeDB(ReaderContext& context, const std::string& path); // 6 ClientConfig.xml
void LoadFGZDb(ReaderContext& context, const std::string& path);   // 11 nmenu.xml or nmenu.db
void LoadKBDB(ReaderContext& context, const std::string& path);    // 12 kb.xml
void LoadYZDB(ReaderContext& context, const std::string& path);    // 16 db.xml
void LoadS9DB(ReaderContext& context, const std::string& path);    // 17 PXD.xml
void LoadLCDB(ReaderContext& context, const std::string& path);    // 18 LC.xml
void LoadI8XMLDb(ReaderContext& context, const std::string& path); // 21 i8.xml

// INI files
void LoadRichDB(ReaderContext& context, const std::string& path); // 3 wks.ini
void LoadWZDB(ReaderContext& context, const std::string& path);   // 4 网众 export or disklist.ini
void LoadNXPDB(ReaderContext& context, const std::string& path);  //   its layout with wksname keys
void LoadWZ2Db(ReaderContext& context, const std::string& path);  //   its layout named by computer
void LoadMZDDB(ReaderContext& context, const std::string& path);  // 9 MZD.Ini
void LoadOBMDb(ReaderContext& context, const std::string& path);  // 14 obm.conf
void LoadYGXDB(ReaderContext& context, const std::string& path);  // 15 computer.ONC
void LoadEWTDb(ReaderContext& context, const std::string& path);  // 19 info.ini
void LoadMTDB(ReaderContext& context, const std::string& path);   // 29 *.pc

// Text and JSON files
void LoadXinYDb(ReaderContext& context, const std::string& path);   // 13 信佑 *.txt
void LoadFGZtxt(ReaderContext& context, const std::string& path);   // 20 方格子 export *.txt
void LoadXY2DB(ReaderContext& context, const std::string& path);    // 22 new 信佑 JSON *.txt
void LoadSWPDB(ReaderContext& context, const std::string& path);    // 25 顺无盘 *.clt
void LoadIPMacTxt(ReaderContext& context, const std::string& path); // 26 IP MAC *.txt
void LoadSWYUNDb(ReaderContext& context, const std::string& path);  // 27 顺网云 *.txt

} // namespace clientlist
