// A large XML file read once from start to end: its root element (with attributes), then
// each child of the root handed over as a complete node with all that is inside it, and
// dropped before the next one is read. Memory stays small however many children there are.
// The same parsing rules as XmlDocument; errors anywhere in the file surface as XmlError.
#pragma once

#include "XmlDocument.h"

#include <functional>
#include <memory>
#include <string>

namespace clientlist {

class XmlStream {
  public:
    // Opens the file and reads up to the root element. FileError when it cannot be read,
    // XmlError when it is not well-formed that far.
    explicit XmlStream(const std::string& path);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // True when the file holds nothing but blanks.
    bool IsEmpty() const;
    // The root element with its attributes; its children come through ForEachRootChild.
    XmlNode Root() const;
    using NodeFilter = std::function<bool(const XmlNode&)>;

    // Visits the root's children in document order, then reads the file to its end. When
    // wanted is given it is asked about each child as it starts (an element without its
    // content yet); the others are read past without being kept. Once per stream.
    void ForEachRootChild(const std::function<void(const XmlNode&)>& visit, const NodeFilter& wanted = nullptr);
    // Visits the children of those child elements of the root that enter accepts (asked as
    // each starts, without content), one complete node at a time. Once per stream.
    void ForEachGrandchild(const NodeFilter& enter, const std::function<void(const XmlNode&)>& visit);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace clientlist
