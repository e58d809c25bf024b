/*
 * Implements the compact tree behind XmlDocument and XmlNode. XmlStorage appends every name and
 * value to one string and refers to it by offset and length spans; element and attribute names are
 * interned so that repeats share one span. Nodes and attributes sit in vectors linked by uint32
 * indices through firstChild/next and firstAttribute/next chains, with 0 meaning none; node 0 is
 * the document. An XmlNode is the shared storage plus an index, so copies of it see one tree.
 * Edits only append: replaced values and unlinked nodes stay in the vectors, unreachable.
 */
#include "XmlDocument.h"

#include "Messages.h"
#include "TextUtil.h"
#include "XmlStorage.h"

namespace clientlist {

using Type = XmlStorage::Type;

XmlStorage::Span XmlStorage::Store(std::string_view text) {
    // Keeping the total below UINT32_MAX means every span's offset and length, and their sum, fit
    // in uint32_t.
    if (strings.size() + text.size() >= UINT32_MAX) throw XmlError(Say<Msg::XmlDocumentTooLarge>());
    Span span{static_cast<uint32_t>(strings.size()), static_cast<uint32_t>(text.size())};
    strings.append(text);
    return span;
}

// The map is keyed by a std::string, so each lookup copies the name; a hit returns the span stored
// the first time and appends nothing.
XmlStorage::Span XmlStorage::Intern(std::string_view name) {
    auto found = names.find(std::string(name));
    if (found != names.end()) return found->second;
    Span span = Store(name);
    names.emplace(std::string(name), span);
    return span;
}

// The new node is not linked into any chain; AppendChild or InsertElementBefore must link it.
uint32_t XmlStorage::NewNode(uint32_t parent, Type type, Span name, Span value) {
    if (nodes.size() >= UINT32_MAX) throw XmlError(Say<Msg::XmlDocumentTooLarge>());
    Node node;
    node.type = type;
    node.parent = parent;
    node.name = name;
    node.value = value;
    nodes.push_back(node);
    return static_cast<uint32_t>(nodes.size() - 1);
}

uint32_t XmlStorage::AppendChild(uint32_t parent, Type type, Span name, Span value) {
    const uint32_t index = NewNode(parent, type, name, value);
    Node& owner = nodes[parent];
    // lastChild 0 means no children yet, which works because node 0 is the document and never
    // anyone's child. Keeping lastChild makes appending constant time instead of a walk along
    // next.
    if (owner.lastChild) nodes[owner.lastChild].next = index;
    else owner.firstChild = index;
    owner.lastChild = index;
    return index;
}

// last is the caller's cursor over one element's attributes: at 0 the new attribute becomes
// firstAttribute, otherwise it is linked after last. The same variable must be passed for every
// attribute of that element.
void XmlStorage::AppendAttribute(uint32_t element, Span name, Span value, uint32_t& last) {
    const auto index = static_cast<uint32_t>(attributes.size());
    attributes.push_back(Attribute{name, value, 0});
    if (last) attributes[last].next = index;
    else nodes[element].firstAttribute = index;
    last = index;
}

bool XmlNode::IsElement() const { return storage_ && storage_->nodes[index_].type == Type::Element; }

std::string XmlNode::Name() const {
    if (!storage_) return {};
    const XmlStorage::Node& node = storage_->nodes[index_];
    switch (node.type) {
    case Type::Element:
    case Type::ProcessingInstruction: return std::string(storage_->Text(node.name));
    case Type::Text: return "#text";
    case Type::CData: return "#cdata-section";
    case Type::Comment: return "#comment";
    default: return "#document";
    }
}

bool XmlNode::NameIs(std::string_view literal) const {
    // An element's name is compared in place in the string store; other nodes compare their fixed
    // names such as "#text".
    if (IsElement()) return SameText(storage_->Text(storage_->nodes[index_].name), literal); // no copy
    return SameText(Name(), literal);
}

std::vector<XmlNode> XmlNode::ChildNodes() const {
    std::vector<XmlNode> children;
    if (storage_)
        for (uint32_t child = storage_->nodes[index_].firstChild; child; child = storage_->nodes[child].next)
            children.emplace_back(storage_, child);
    return children;
}

bool XmlNode::HasChildNodes() const { return storage_ && storage_->nodes[index_].firstChild != 0; }

XmlNode XmlNode::FirstChild() const {
    if (!HasChildNodes()) return {};
    return XmlNode(storage_, storage_->nodes[index_].firstChild);
}

std::string XmlNode::Attribute(std::string_view name) const {
    if (!IsElement()) throw XmlError(Say<Msg::XmlNodeHasNoAttributes>(Name()));
    // Matching is exact and case-sensitive, and the first attribute with the name wins.
    for (uint32_t a = storage_->nodes[index_].firstAttribute; a; a = storage_->attributes[a].next) {
        const XmlStorage::Attribute& attribute = storage_->attributes[a];
        if (storage_->Text(attribute.name) == name) return std::string(storage_->Text(attribute.value));
    }
    return {};
}

std::string XmlNode::ChildText(std::string_view name) const {
    if (!storage_) return {};
    for (uint32_t child = storage_->nodes[index_].firstChild; child; child = storage_->nodes[child].next) {
        const XmlStorage::Node& node = storage_->nodes[child];
        if (node.type == Type::Element && storage_->Text(node.name) == name) return XmlNode(storage_, child).Text();
    }
    return {};
}

std::string XmlNode::Text() const {
    if (!HasChildNodes()) return {};
    const XmlStorage::Node& node = storage_->nodes[index_];
    const XmlStorage::Node& only = storage_->nodes[node.firstChild];
    // For example, <a>x</a> gives "x", while <a>x<!--c-->y</a> has three children and raises
    // XmlError.
    if (only.next == 0 && (only.type == Type::Text || only.type == Type::CData))
        return std::string(storage_->Text(only.value));
    throw XmlError(Say<Msg::XmlElementHoldsMoreThanText>(Name()));
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) {
    uint32_t last = 0;
    for (uint32_t a = storage_->nodes[index_].firstAttribute; a; a = storage_->attributes[a].next) {
        if (storage_->Text(storage_->attributes[a].name) == name) {
            // The new value gets a new span; the old bytes stay in the store.
            storage_->attributes[a].value = storage_->Store(value);
            return;
        }
        last = a;
    }
    // After the loop, last is the tail of the chain, so a new attribute goes at the end.
    storage_->AppendAttribute(index_, storage_->Intern(name), storage_->Store(value), last);
}

void XmlNode::SetChildText(std::string_view name, std::string_view value) {
    XmlNode target;
    // The loop condition stops at the first matching child element.
    for (uint32_t child = storage_->nodes[index_].firstChild; child && target.IsNull();
         child = storage_->nodes[child].next)
        if (storage_->nodes[child].type == Type::Element && storage_->Text(storage_->nodes[child].name) == name)
            target = XmlNode(storage_, child);
    if (target.IsNull()) target = AppendElement(name);
    XmlStorage::Node& element = storage_->nodes[target.index_];
    // Unlinking only clears the chain ends; the old children stay in the vector, and an empty
    // value leaves the element without children.
    element.firstChild = element.lastChild = 0; // the old content is dropped
    if (!value.empty()) storage_->AppendChild(target.index_, Type::Text, {}, storage_->Store(value));
}

XmlNode XmlNode::AppendElement(std::string_view name) {
    return XmlNode(storage_, storage_->AppendChild(index_, Type::Element, storage_->Intern(name), {}));
}

XmlNode XmlNode::InsertElementBefore(std::string_view name, const XmlNode& sibling) {
    if (sibling.IsNull()) return AppendElement(name);
    const uint32_t element = storage_->NewNode(index_, Type::Element, storage_->Intern(name), {});
    XmlStorage::Node& parent = storage_->nodes[index_];
    uint32_t before = 0;
    for (uint32_t child = parent.firstChild; child && child != sibling.index_; child = storage_->nodes[child].next)
        before = child;
    storage_->nodes[element].next = sibling.index_;
    if (before) storage_->nodes[before].next = element;
    else parent.firstChild = element;
    return XmlNode(storage_, element);
}

void XmlNode::Remove() {
    XmlStorage::Node& node = storage_->nodes[index_];
    XmlStorage::Node& parent = storage_->nodes[node.parent];
    uint32_t before = 0;
    for (uint32_t child = parent.firstChild; child && child != index_; child = storage_->nodes[child].next)
        before = child;
    if (before) storage_->nodes[before].next = node.next;
    else parent.firstChild = node.next;
    // When the removed node was the last child, lastChild moves back to its predecessor, or to 0
    // when it was the only one.
    if (parent.lastChild == index_) parent.lastChild = before;
    // This handle becomes null; the node stays in the vector, and other handles to it still read
    // it.
    storage_.reset();
}

XmlDocument XmlDocument::CreateEmpty() {
    XmlDocument document;
    document.storage_ = std::make_shared<XmlStorage>();
    return document;
}

bool XmlDocument::IsEmpty() const { return storage_->nodes[0].firstChild == 0; }

XmlNode XmlDocument::DocumentElement() const {
    // Comments and processing instructions before the root are passed over; the first element
    // child of node 0 is the root.
    for (uint32_t child = storage_->nodes[0].firstChild; child; child = storage_->nodes[child].next)
        if (storage_->nodes[child].type == Type::Element) return XmlNode(storage_, child);
    return {};
}

XmlNode XmlDocument::CreateDocumentElement(std::string_view name) {
    return XmlNode(storage_, storage_->AppendChild(0, Type::Element, storage_->Intern(name), {}));
}

} // namespace clientlist
