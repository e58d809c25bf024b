#include "XmlDocument.h"

#include "FileIO.h"
#include "TextUtil.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <mutex>
#include <regex>

namespace clientlist {

namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
std::string S(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// Every error is collected from the parser context, never printed.
void IgnoreLibraryError(void*, xmlErrorPtr) {}
void IgnoreLibraryMessage(void*, const char*, ...) {}

// The parser goes on after its first error; that first one names the real fault.
struct FirstError {
    bool seen = false;
    std::string message;
};

std::string ParserMessage(const xmlError* error);

void CollectFirstError(void* context, xmlErrorPtr error) {
    auto* first = static_cast<FirstError*>(context);
    if (first->seen || !error || error->level < XML_ERR_ERROR) return;
    first->seen = true;
    first->message = ParserMessage(error);
}

// No file, no network: an external entity or DTD never becomes part of a source.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void ConfigureLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternalEntity);
    });
    // The handler is per thread in the library.
    xmlSetStructuredErrorFunc(nullptr, IgnoreLibraryError);
    xmlSetGenericErrorFunc(nullptr, IgnoreLibraryMessage);
}

std::string QualifiedName(const xmlNode* node) {
    std::string name = S(node->name);
    if (node->ns && node->ns->prefix) name = S(node->ns->prefix) + ":" + name;
    return name;
}

bool IsBlankText(const xmlNode* node) { return node->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(node)); }

// Files of these products often declare GB2312 while holding GBK characters, as the
// platform they come from reads GB2312 as its code page 936; decode them as GBK.
const char* EncodingOverride(const std::string& bytes) {
    if (bytes.compare(0, 5, "<?xml") != 0) return nullptr;
    size_t end = bytes.find("?>");
    if (end == std::string::npos || end > 512) return nullptr;
    static const std::regex declaration(R"(encoding\s*=\s*["']([A-Za-z0-9._-]+)["'])");
    std::smatch match;
    std::string head = bytes.substr(0, end);
    if (!std::regex_search(head, match, declaration)) return nullptr;
    std::string name = UpperCase(match[1].str());
    if (name == "GB2312" || name == "GBK" || name == "CP936" || name == "X-GBK" || name == "WINDOWS-936" ||
        name == "MS936")
        return "GBK";
    return nullptr;
}

bool HoldsOnlyBlanks(const std::string& bytes) {
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) start = 2;
    for (size_t i = start; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == 0 && start == 2) continue; // the high or low half of a UTF-16 blank
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

std::string ParserMessage(const xmlError* error) {
    if (!error || !error->message) return "the file is not well-formed XML";
    std::string message(Trim(error->message));
    if (error->line > 0) message += " (line " + std::to_string(error->line) + ")";
    return message;
}

std::shared_ptr<_xmlDoc> Own(xmlDocPtr document) { return std::shared_ptr<_xmlDoc>(document, xmlFreeDoc); }

} // namespace

bool XmlNode::IsElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }

std::string XmlNode::Name() const {
    if (!node_) return {};
    switch (node_->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return QualifiedName(node_);
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    default: return S(node_->name);
    }
}

bool XmlNode::NameIs(std::string_view literal) const {
    if (node_ && (node_->type == XML_ELEMENT_NODE || node_->type == XML_ATTRIBUTE_NODE) && !(node_->ns && node_->ns->prefix))
        return SameText(reinterpret_cast<const char*>(node_->name), literal); // no copy for the common case
    return SameText(Name(), literal);
}

std::vector<XmlNode> XmlNode::ChildNodes() const {
    std::vector<XmlNode> children;
    if (!node_) return children;
    for (xmlNodePtr child = node_->children; child; child = child->next)
        if (!IsBlankText(child)) children.emplace_back(document_, child);
    return children;
}

bool XmlNode::HasChildNodes() const { return !FirstChild().IsNull(); }

XmlNode XmlNode::FirstChild() const {
    if (node_)
        for (xmlNodePtr child = node_->children; child; child = child->next)
            if (!IsBlankText(child)) return XmlNode(document_, child);
    return {};
}

std::string XmlNode::Attribute(std::string_view name) const {
    if (!IsElement()) throw XmlError("a " + Name() + " node has no attributes");
    for (xmlAttrPtr attribute = node_->properties; attribute; attribute = attribute->next) {
        if (QualifiedName(reinterpret_cast<xmlNodePtr>(attribute)) != name) continue;
        xmlChar* value = xmlNodeListGetString(node_->doc, attribute->children, 1);
        std::string text = S(value);
        xmlFree(value);
        return text;
    }
    return {};
}

std::string XmlNode::ChildText(std::string_view name) const {
    if (!node_) return {};
    for (xmlNodePtr child = node_->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && QualifiedName(child) == name) return XmlNode(document_, child).Text();
    return {};
}

std::string XmlNode::Text() const {
    const xmlNode* only = nullptr;
    size_t count = 0;
    if (node_)
        for (const xmlNode* child = node_->children; child; child = child->next)
            if (!IsBlankText(child)) {
                only = child;
                ++count;
            }
    if (count == 0) return {};
    if (count == 1 && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE)) return S(only->content);
    throw XmlError("element \"" + Name() + "\" holds more than text");
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) {
    xmlSetProp(node_, X(std::string(name).c_str()), X(std::string(value).c_str()));
}

void XmlNode::SetChildText(std::string_view name, std::string_view value) {
    XmlNode target;
    for (const XmlNode& child : ChildNodes())
        if (child.IsElement() && child.Name() == name) {
            target = child;
            break;
        }
    if (target.IsNull()) target = AppendElement(name);
    while (xmlNodePtr child = target.node_->children) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    xmlAddChild(target.node_, xmlNewDocTextLen(node_->doc, X(std::string(value).c_str()), static_cast<int>(value.size())));
}

XmlNode XmlNode::AppendElement(std::string_view name) {
    xmlNodePtr element = xmlNewDocNode(node_->doc, nullptr, X(std::string(name).c_str()), nullptr);
    xmlAddChild(node_, element);
    return XmlNode(document_, element);
}

XmlNode XmlNode::InsertElementBefore(std::string_view name, const XmlNode& sibling) {
    if (sibling.IsNull()) return AppendElement(name);
    xmlNodePtr element = xmlNewDocNode(node_->doc, nullptr, X(std::string(name).c_str()), nullptr);
    xmlAddPrevSibling(sibling.node_, element);
    return XmlNode(document_, element);
}

void XmlNode::Remove() {
    xmlUnlinkNode(node_);
    xmlFreeNode(node_);
    node_ = nullptr;
}

XmlDocument XmlDocument::LoadFromFile(const std::string& path) { return LoadFromBytes(ReadWholeFile(path)); }

XmlDocument XmlDocument::LoadFromBytes(const std::string& bytes) {
    if (HoldsOnlyBlanks(bytes)) return CreateEmpty();
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw XmlError("the file is too large for an XML document");
    ConfigureLibraryOnce();
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!context) throw XmlError("out of memory");
    const char* encoding = EncodingOverride(bytes);
    // Internal entities are expanded (the library bounds their growth and nesting);
    // NONET and the refusing entity loader keep everything outside the file out. White
    // space standing alone between elements is mostly dropped by the parser, and the node
    // accessors pass over what it keeps.
    int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT |
                  XML_PARSE_NOBLANKS;
    if (encoding) options |= XML_PARSE_IGNORE_ENC;
    FirstError firstError;
    xmlSetStructuredErrorFunc(&firstError, CollectFirstError);
    xmlDocPtr document = xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                           encoding, options);
    xmlSetStructuredErrorFunc(nullptr, IgnoreLibraryError);
    if (!document || !context->wellFormed) {
        std::string message = firstError.seen ? firstError.message : ParserMessage(&context->lastError);
        if (document) xmlFreeDoc(document);
        throw XmlError(message);
    }
    XmlDocument result;
    result.document_ = Own(document);
    return result;
}

XmlDocument XmlDocument::CreateEmpty() {
    XmlDocument result;
    result.document_ = Own(xmlNewDoc(X("1.0")));
    return result;
}

bool XmlDocument::IsEmpty() const { return document_->children == nullptr; }

XmlNode XmlDocument::DocumentElement() const { return XmlNode(document_, xmlDocGetRootElement(document_.get())); }

XmlNode XmlDocument::CreateDocumentElement(std::string_view name) {
    xmlNodePtr root = xmlNewDocNode(document_.get(), nullptr, X(std::string(name).c_str()), nullptr);
    xmlDocSetRootElement(document_.get(), root);
    return XmlNode(document_, root);
}

} // namespace clientlist
