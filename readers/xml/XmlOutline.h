// Cheap looks into an XML file for its identification, without parsing it: the root
// element's start tag, found after the declaration, comments, processing instructions and a
// document type however long they are; and whether an element of a name occurs anywhere.
#pragma once

#include "SourceSample.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clientlist {

struct XmlRootTag {
    std::string name; // as written; "" when the text does not begin as XML
    // As written, the quotes taken off; references ("&amp;") are left as they are.
    std::vector<std::pair<std::string, std::string>> attributes;
};

XmlRootTag ReadXmlRootTag(const SourceSample& sample);

// Whether a start tag of that name (ignoring the case of A to Z) occurs in the text.
bool HasXmlElement(const SourceSample& sample, std::string_view name);

} // namespace clientlist
