// How the XML formats recognise their files: by the root element, the element db.xml is
// known by, and for 方格子 the extension (its reader chooses XML or SQLite by it).
#pragma once

#include "Identification.h"

namespace clientlist {

Identification IdentifyClientConfigXml(const SourceSample& sample); // 6 ClientConfig.xml
Identification IdentifyNmenu(const SourceSample& sample);           // 11 nmenu.xml or nmenu.db
Identification IdentifyKbXml(const SourceSample& sample);           // 12 kb.xml
Identification IdentifyYzDbXml(const SourceSample& sample);         // 16 db.xml
Identification IdentifyPxdXml(const SourceSample& sample);          // 17 PXD.xml
Identification IdentifyLcXml(const SourceSample& sample);           // 18 LC.xml
Identification IdentifyI8Xml(const SourceSample& sample);           // 21 i8.xml

} // namespace clientlist
