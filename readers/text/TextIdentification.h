// How the text and JSON formats recognise their files: by their lines (a header, a number of
// fields, an address and a MAC where the reader takes them) and by the JSON list's shape.
#pragma once

#include "Identification.h"

namespace clientlist {

Identification IdentifyXinYTxt(const SourceSample& sample);  // 13 信佑 *.txt
Identification IdentifyFgzTxt(const SourceSample& sample);   // 20 方格子 export *.txt
Identification IdentifyXy2Txt(const SourceSample& sample);   // 22 new 信佑 JSON *.txt
Identification IdentifySwpClt(const SourceSample& sample);   // 25 顺无盘 *.clt
Identification IdentifyIpMacTxt(const SourceSample& sample); // 26 IP MAC *.txt
Identification IdentifySwyunTxt(const SourceSample& sample); // 27 顺网云 *.txt

} // namespace clientlist
