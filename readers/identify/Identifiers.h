// How each format recognises its files from cheap evidence (SourceSample): "yes" only when
// no valid source of another format could look like this, "unsure" where two formats share
// a shape, "no" otherwise. One file per family: SqliteIdentifiers.cpp, AccessIdentifiers.cpp,
// XmlIdentifiers.cpp, IniIdentifiers.cpp, TextIdentifiers.cpp.
#pragma once

#include "SourceFormat.h"
#include "SourceSample.h"

namespace clientlist {

Identification IdentifyCsxDat(const SourceSample& sample);          // 1 csx.dat
Identification IdentifyDisklessDb(const SourceSample& sample);      // 2 diskless.db
Identification IdentifyWksIni(const SourceSample& sample);          // 3 wks.ini
Identification IdentifyWzIni(const SourceSample& sample);           // 4 *.ini
Identification IdentifyVndDb(const SourceSample& sample);           // 5 vnd.db
Identification IdentifyClientConfigXml(const SourceSample& sample); // 6 ClientConfig.xml
Identification IdentifyDataMdb(const SourceSample& sample);         // 7 Data.mdb
Identification IdentifyKeydoneMdb(const SourceSample& sample);      // 8 Keydone.mdb
Identification IdentifyMzdIni(const SourceSample& sample);          // 9 MZD.Ini
Identification IdentifyI8DeskMdb(const SourceSample& sample);       // 10 i8desk.mdb
Identification IdentifyNmenu(const SourceSample& sample);           // 11 nmenu.xml 或 nmenu.db
Identification IdentifyKbXml(const SourceSample& sample);           // 12 kb.xml
Identification IdentifyXinYTxt(const SourceSample& sample);         // 13 *.txt
Identification IdentifyObmConf(const SourceSample& sample);         // 14 obm.conf
Identification IdentifyComputerOnc(const SourceSample& sample);     // 15 computer.ONC
Identification IdentifyYzDbXml(const SourceSample& sample);         // 16 db.xml
Identification IdentifyPxdXml(const SourceSample& sample);          // 17 PXD.xml
Identification IdentifyLcXml(const SourceSample& sample);           // 18 LC.xml
Identification IdentifyInfoIni(const SourceSample& sample);         // 19 info.ini
Identification IdentifyFgzTxt(const SourceSample& sample);          // 20 *.txt
Identification IdentifyI8Xml(const SourceSample& sample);           // 21 i8.xml
Identification IdentifyXy2Txt(const SourceSample& sample);          // 22 *.txt
Identification IdentifyGameDb(const SourceSample& sample);          // 23 game.db
Identification IdentifyLhdsDb(const SourceSample& sample);          // 24 *.db
Identification IdentifySwpClt(const SourceSample& sample);          // 25 *.clt
Identification IdentifyIpMacTxt(const SourceSample& sample);        // 26 *.txt
Identification IdentifySwyunTxt(const SourceSample& sample);        // 27 *.txt
Identification IdentifyWwds9Db(const SourceSample& sample);         // 28 *.db
Identification IdentifyMtPc(const SourceSample& sample);            // 29 *.pc

} // namespace clientlist
