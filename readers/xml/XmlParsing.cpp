// Loading a document: libxml2's streaming reader walks the file once, and its nodes are
// copied into the compact tree as they pass, so the library never holds the whole file's tree.
#include "XmlDocument.h"

#include "FileIO.h"
#include "TextUtil.h"
#include "XmlStorage.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <climits>
#include <memory>
#include <mutex>
#include <regex>

namespace clientlist {

namespace {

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

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

void CollectReaderError(void* context, xmlErrorPtr error) { CollectFirstError(context, error); }

} // namespace

XmlDocument XmlDocument::LoadFromFile(const std::string& path) { return LoadFromBytes(ReadWholeFile(path)); }

XmlDocument XmlDocument::LoadFromBytes(const std::string& bytes) {
    XmlDocument document = CreateEmpty();
    if (HoldsOnlyBlanks(bytes)) return document;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw XmlError("the file is too large for an XML document");
    ConfigureLibraryOnce();
    const char* encoding = EncodingOverride(bytes);
    // Internal entities are expanded (the library bounds their growth and nesting); NONET
    // and the refusing entity loader keep everything outside the file out.
    int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
    if (encoding) options |= XML_PARSE_IGNORE_ENC;
    std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
        xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding, options), xmlFreeTextReader);
    if (!reader) throw XmlError("out of memory");
    FirstError firstError;
    xmlTextReaderSetStructuredErrorHandler(reader.get(), CollectReaderError, &firstError);

    XmlStorage& tree = *document.storage_;
    std::vector<uint32_t> open{0}; // the elements being read, innermost last; 0 is the document
    int status;
    while ((status = xmlTextReaderRead(reader.get())) == 1 && !firstError.seen) {
        xmlTextReaderPtr r = reader.get();
        switch (xmlTextReaderNodeType(r)) {
        case XML_READER_TYPE_ELEMENT: {
            const uint32_t element =
                tree.AppendChild(open.back(), XmlStorage::Type::Element, tree.Intern(View(xmlTextReaderConstName(r))), {});
            uint32_t last = 0;
            for (int more = xmlTextReaderMoveToFirstAttribute(r); more == 1; more = xmlTextReaderMoveToNextAttribute(r))
                if (xmlTextReaderIsNamespaceDecl(r) != 1)
                    tree.AppendAttribute(element, tree.Intern(View(xmlTextReaderConstName(r))),
                                         tree.Store(View(xmlTextReaderConstValue(r))), last);
            xmlTextReaderMoveToElement(r);
            if (!xmlTextReaderIsEmptyElement(r)) open.push_back(element);
            break;
        }
        case XML_READER_TYPE_END_ELEMENT:
            if (open.size() > 1) open.pop_back();
            break;
        case XML_READER_TYPE_TEXT: {
            // White space standing alone between elements is no node.
            const std::string_view text = View(xmlTextReaderConstValue(r));
            if (!IsBlank(text)) tree.AppendChild(open.back(), XmlStorage::Type::Text, {}, tree.Store(text));
            break;
        }
        case XML_READER_TYPE_CDATA:
            tree.AppendChild(open.back(), XmlStorage::Type::CData, {}, tree.Store(View(xmlTextReaderConstValue(r))));
            break;
        case XML_READER_TYPE_COMMENT:
            tree.AppendChild(open.back(), XmlStorage::Type::Comment, {}, tree.Store(View(xmlTextReaderConstValue(r))));
            break;
        case XML_READER_TYPE_PROCESSING_INSTRUCTION:
            tree.AppendChild(open.back(), XmlStorage::Type::ProcessingInstruction,
                             tree.Intern(View(xmlTextReaderConstName(r))), tree.Store(View(xmlTextReaderConstValue(r))));
            break;
        default: // blanks, the document type, entity boundaries: no nodes of the model
            break;
        }
    }
    if (status != 0 || firstError.seen)
        throw XmlError(firstError.seen ? firstError.message : "the file is not well-formed XML");
    return document;
}

} // namespace clientlist
