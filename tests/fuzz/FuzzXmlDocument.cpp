// The XML document layer on any bytes: every node's name, attributes and text.
#include "XmlDocument.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {
void Walk(const clientlist::XmlNode& node, int depth) {
    (void)node.Name();
    (void)node.NameIs("wks");
    try {
        (void)node.Attribute("MAC");
    } catch (const clientlist::XmlError&) {
    }
    try {
        (void)node.Text();
    } catch (const clientlist::XmlError&) {
    }
    (void)node.ChildText("Mac");
    if (depth < 300)
        for (const clientlist::XmlNode& child : node.ChildNodes()) Walk(child, depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        clientlist::XmlDocument document =
            clientlist::XmlDocument::LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
        if (!document.IsEmpty()) Walk(document.DocumentElement(), 0);
    } catch (const clientlist::XmlError&) {
    }
    return 0;
}
