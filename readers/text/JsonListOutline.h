// A cheap look at a JSON list for its identification, without parsing it: whether the text
// begins with an object that closes, what its last "macList" member holds, and whether any
// member bears a name only new 信佑 lists use. Strings, escapes and comments are followed as
// the list readers' parser follows them; values themselves are not checked.
#pragma once

#include "MacListScanner.h"
#include "SourceSample.h"

namespace clientlist {

struct JsonListOutline {
    bool object = false;                                       // the first value begins as an object
    bool complete = false;                                     // and it closes
    MacListScanner::List list = MacListScanner::List::Missing; // its last "macList" member
    bool networkMembers = false;                               // some member named netMk, netGW or dns1
    bool utf8 = true; // the text up to the object's end is UTF-8 (or UTF-16 by its mark)
};

// The text as the new 信佑 reader takes it: by its byte-order mark, else in the ANSI code page.
JsonListOutline OutlineJsonList(const SourceSample& sample);

} // namespace clientlist
