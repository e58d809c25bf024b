// How a document's nodes are stored: one array of nodes linked by index, one of attributes,
// and every name and value in one string. Node 0 is the document itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clientlist {

struct XmlStorage {
    enum class Type : uint8_t { Document, Element, Text, CData, Comment, ProcessingInstruction };
    struct Span {
        uint32_t at = 0, size = 0;
    };
    struct Node {
        Type type = Type::Document;
        uint32_t parent = 0, firstChild = 0, lastChild = 0, next = 0; // 0: none (node 0 is no child)
        uint32_t firstAttribute = 0;                                  // 0: none
        Span name, value;
    };
    struct Attribute {
        Span name, value;
        uint32_t next = 0;
    };

    XmlStorage() : nodes(1), attributes(1) {}
    // Back to an empty document, keeping the memory for the next use.
    void Clear() {
        strings.clear();
        nodes.resize(1);
        nodes[0] = Node();
        attributes.resize(1);
        names.clear();
    }

    std::string_view Text(Span span) const { return std::string_view(strings).substr(span.at, span.size); }
    Span Store(std::string_view text);
    // Names repeat; each is stored once.
    Span Intern(std::string_view name);
    // A node of the parent not yet linked among its children.
    uint32_t NewNode(uint32_t parent, Type type, Span name, Span value);
    uint32_t AppendChild(uint32_t parent, Type type, Span name, Span value);
    void AppendAttribute(uint32_t element, Span name, Span value, uint32_t& last);

    std::string strings;
    std::vector<Node> nodes;
    std::vector<Attribute> attributes; // [0] unused
    std::unordered_map<std::string, Span> names;
};

} // namespace clientlist
