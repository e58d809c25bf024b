// The XML document model the XML readers walk: a parsed file as a tree of nodes with names as
// written, children in document order (white space standing alone between elements is no
// node), attributes by exact name, and element text. Parsing is safe for untrusted files:
// no network, no external entities or DTDs, bounded entity expansion and nesting. The tree is
// kept compactly (a few dozen bytes a node), so large lists fit in little memory.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

// A file that is not well-formed XML, or a read the document cannot answer (the attributes of
// a comment, the text of an element with nested content). The text is the reason.
struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct XmlStorage;

class XmlNode {
  public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<XmlStorage> storage, uint32_t index) : storage_(std::move(storage)), index_(index) {}

    bool IsNull() const { return !storage_; }
    bool IsElement() const;
    // The qualified name exactly as written; "#text", "#comment" and so on for other nodes.
    std::string Name() const;
    // Whether the name equals the literal, ignoring the case of A to Z.
    bool NameIs(std::string_view literal) const;
    bool SameNode(const XmlNode& other) const { return storage_ == other.storage_ && index_ == other.index_; }

    // Children in document order: elements, comments, processing instructions, non-blank text.
    std::vector<XmlNode> ChildNodes() const;
    bool HasChildNodes() const;
    XmlNode FirstChild() const;

    // The attribute's value, "" when absent. Raises XmlError when this is not an element.
    std::string Attribute(std::string_view name) const;
    // The text of the first child element with exactly this name, "" when there is none.
    std::string ChildText(std::string_view name) const;
    // "" without children; the only child's value when it is text or CDATA; XmlError otherwise.
    std::string Text() const;

    // Editing, for bindings that write documents back.
    void SetAttribute(std::string_view name, std::string_view value);
    // Replaces the content of the first child element of that name, creating it when absent.
    void SetChildText(std::string_view name, std::string_view value);
    XmlNode AppendElement(std::string_view name);
    XmlNode InsertElementBefore(std::string_view name, const XmlNode& sibling);
    void Remove();

  private:
    std::shared_ptr<XmlStorage> storage_;
    uint32_t index_ = 0;
};

class XmlDocument {
  public:
    // Parses the file, taking its encoding from the byte-order mark or the XML declaration.
    // FileError when it cannot be read, XmlError (with line and reason) when it is not
    // well-formed. A file holding nothing but blanks gives an empty document.
    static XmlDocument LoadFromFile(const std::string& path);
    static XmlDocument LoadFromBytes(const std::string& bytes);
    // A document without any node, to be built up.
    static XmlDocument CreateEmpty();

    // True only when the document has no node at all.
    bool IsEmpty() const;
    XmlNode DocumentElement() const;
    // Makes a new element the root; used only on an empty document.
    XmlNode CreateDocumentElement(std::string_view name);

  private:
    std::shared_ptr<XmlStorage> storage_;
};

} // namespace clientlist
