// How the INI formats recognise their files: by the shape of a workstation section (how it is
// named, which keys it has), looked for in the whole file in one pass for all of them.
#pragma once

#include "Identification.h"

namespace clientlist {

Identification IdentifyWksIni(const SourceSample& sample);      // 3 wks.ini
Identification IdentifyWzIni(const SourceSample& sample);       // 4 *.ini
Identification IdentifyMzdIni(const SourceSample& sample);      // 9 MZD.Ini
Identification IdentifyObmConf(const SourceSample& sample);     // 14 obm.conf
Identification IdentifyComputerOnc(const SourceSample& sample); // 15 computer.ONC
Identification IdentifyInfoIni(const SourceSample& sample);     // 19 info.ini
Identification IdentifyMtPc(const SourceSample& sample);        // 29 *.pc

} // namespace clientlist
