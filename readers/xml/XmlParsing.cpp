// Loading a document: libxml2's streaming reader walks the file once, and its nodes are
// copied into the compact tree as they pass, so the library never holds the whole file's tree.
#include "XmlDocument.h"

#include "CodePage.h"
#include "FileIO.h"
#include "Messages.h"
#include "TextUtil.h"
#include "XmlStorage.h"
#include "XmlStream.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <cstring>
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

std::string ParserMessage(const xmlError* error) {
    if (!error || !error->message) return Say<Msg::XmlNotWellFormed>();
    const std::string message(Trim(error->message));
    if (error->line > 0) return Say<Msg::XmlParserErrorAtLine>(std::to_string(error->line), message);
    return Say<Msg::XmlParserError>(message);
}

void CollectFirstError(void* context, xmlErrorPtr error) {
    auto* first = static_cast<FirstError*>(context);
    if (first->seen || !error || error->level < XML_ERR_ERROR) return;
    first->seen = true;
    first->message = ParserMessage(error);
}

// No file, no network: an external entity or DTD never becomes part of a source.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// GBK to UTF-8 for the parser, through the program's own code page 936 (the library's own
// may be missing, as it is on Windows, or differ from how the products' platform reads it).
// Only whole characters are taken: a lead byte at the end of the input waits for its trail.
int GbkToUtf8(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
    try {
        const size_t available = static_cast<size_t>(*inLength);
        const size_t budget = static_cast<size_t>(*outLength) / 3; // a byte or pair never gives more than 3 per byte
        size_t take = 0;
        while (take < available) {
            const size_t length = in[take] >= 0x81 && in[take] <= 0xFE ? 2 : 1;
            if (take + length > available || take + length > budget) break;
            take += length;
        }
        const std::string utf8 = DecodeGbk(std::string_view(reinterpret_cast<const char*>(in), take));
        if (utf8.size() > static_cast<size_t>(*outLength)) return -2;
        std::memcpy(out, utf8.data(), utf8.size());
        *inLength = static_cast<int>(take);
        *outLength = static_cast<int>(utf8.size());
        return *outLength;
    } catch (...) {
        return -2; // nothing may be thrown through the library
    }
}

void ConfigureLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternalEntity);
        xmlNewCharEncodingHandler("GBK", GbkToUtf8, nullptr); // registers it under that name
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

// XML's white space: what stands alone between elements is no node.
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool HoldsOnlyBlanks(const std::string& bytes) {
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) start = 2;
    for (size_t i = start; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == 0 && start == 2) continue; // the high or low half of a UTF-16 blank
        if (!IsBlankByte(c)) return false;
    }
    return true;
}

bool IsBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlankByte); }

std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

constexpr size_t kHeadSize = 64 << 10;

// Where the parser's bytes come from: what was read ahead (or a whole file in memory), then
// the rest of an open file.
struct ByteSource {
    std::string head;
    std::string_view pending;
    std::unique_ptr<InputFile> file;

    // Called by the parser; an error of the file ends the parse (no exception may cross it).
    static int Read(void* context, char* buffer, int length) {
        auto* source = static_cast<ByteSource*>(context);
        if (!source->pending.empty()) {
            const size_t n = std::min(source->pending.size(), static_cast<size_t>(length));
            std::memcpy(buffer, source->pending.data(), n);
            source->pending.remove_prefix(n);
            return static_cast<int>(n);
        }
        if (!source->file) return 0;
        try {
            return static_cast<int>(source->file->Read(buffer, static_cast<size_t>(length)));
        } catch (const FileError&) {
            return -1;
        }
    }
};

} // namespace

// One pass of libxml2's streaming reader, turning its events into nodes of the compact tree.
class XmlEventReader {
  public:
    explicit XmlEventReader(ByteSource& source) {
        ConfigureLibraryOnce();
        const char* encoding = EncodingOverride(source.head);
        // Internal entities are expanded (the library bounds their growth and nesting);
        // NONET and the refusing entity loader keep everything outside the file out.
        int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
        if (encoding) options |= XML_PARSE_IGNORE_ENC;
        reader_ = xmlReaderForIO(ByteSource::Read, nullptr, &source, nullptr, encoding, options);
        if (!reader_) throw XmlError(Say<Msg::XmlOutOfMemory>());
        xmlTextReaderSetStructuredErrorHandler(reader_, CollectFirstError, &firstError_);
    }
    ~XmlEventReader() { xmlFreeTextReader(reader_); }
    XmlEventReader(const XmlEventReader&) = delete;
    XmlEventReader& operator=(const XmlEventReader&) = delete;

    // Moves to the next event; false at the end of the document. XmlError when it is not
    // well-formed.
    bool Next() {
        const int status = xmlTextReaderRead(reader_);
        if (status < 0 || firstError_.seen)
            throw XmlError(firstError_.seen ? firstError_.message : Say<Msg::XmlNotWellFormed>());
        return status == 1;
    }
    int Depth() const { return xmlTextReaderDepth(reader_); }
    bool AtElementWithContent() const {
        return xmlTextReaderNodeType(reader_) == XML_READER_TYPE_ELEMENT && !xmlTextReaderIsEmptyElement(reader_);
    }
    bool AtEndElement() const { return xmlTextReaderNodeType(reader_) == XML_READER_TYPE_END_ELEMENT; }

    // Adds the current event's node under open.back(); an element that has content becomes
    // the new open.back(), and its end closes it. Returns the node, or 0 for events that
    // are no node of the model.
    uint32_t AddTo(XmlStorage& tree, std::vector<uint32_t>& open) {
        xmlTextReaderPtr r = reader_;
        switch (xmlTextReaderNodeType(r)) {
        case XML_READER_TYPE_ELEMENT: {
            const uint32_t element = tree.AppendChild(open.back(), XmlStorage::Type::Element,
                                                      tree.Intern(View(xmlTextReaderConstName(r))), {});
            uint32_t last = 0;
            for (int more = xmlTextReaderMoveToFirstAttribute(r); more == 1; more = xmlTextReaderMoveToNextAttribute(r))
                if (xmlTextReaderIsNamespaceDecl(r) != 1)
                    tree.AppendAttribute(element, tree.Intern(View(xmlTextReaderConstName(r))),
                                         tree.Store(View(xmlTextReaderConstValue(r))), last);
            xmlTextReaderMoveToElement(r);
            if (!xmlTextReaderIsEmptyElement(r)) open.push_back(element);
            return element;
        }
        case XML_READER_TYPE_END_ELEMENT:
            if (open.size() > 1) open.pop_back();
            return 0;
        case XML_READER_TYPE_TEXT: {
            // White space standing alone between elements is no node.
            const std::string_view text = View(xmlTextReaderConstValue(r));
            return IsBlank(text) ? 0 : tree.AppendChild(open.back(), XmlStorage::Type::Text, {}, tree.Store(text));
        }
        case XML_READER_TYPE_CDATA:
            return tree.AppendChild(open.back(), XmlStorage::Type::CData, {},
                                    tree.Store(View(xmlTextReaderConstValue(r))));
        case XML_READER_TYPE_COMMENT:
            return tree.AppendChild(open.back(), XmlStorage::Type::Comment, {},
                                    tree.Store(View(xmlTextReaderConstValue(r))));
        case XML_READER_TYPE_PROCESSING_INSTRUCTION:
            return tree.AppendChild(open.back(), XmlStorage::Type::ProcessingInstruction,
                                    tree.Intern(View(xmlTextReaderConstName(r))),
                                    tree.Store(View(xmlTextReaderConstValue(r))));
        default: // blanks, the document type, entity boundaries
            return 0;
        }
    }

  private:
    xmlTextReaderPtr reader_ = nullptr;
    FirstError firstError_;
};

XmlDocument XmlDocument::LoadFromFile(const std::string& path) { return LoadFromBytes(ReadWholeFile(path)); }

XmlDocument XmlDocument::LoadFromBytes(const std::string& bytes) {
    XmlDocument document = CreateEmpty();
    if (HoldsOnlyBlanks(bytes)) return document;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw XmlError(Say<Msg::XmlFileTooLarge>());
    ByteSource source;
    source.head = bytes.substr(0, kHeadSize);
    source.pending = bytes;
    XmlEventReader reader(source);
    std::vector<uint32_t> open{0}; // the elements being read, innermost last; 0 is the document
    while (reader.Next()) reader.AddTo(*document.storage_, open);
    return document;
}

struct XmlStream::State {
    ByteSource source;
    std::unique_ptr<XmlEventReader> reader;
    std::shared_ptr<XmlStorage> rootTree = std::make_shared<XmlStorage>();
    uint32_t root = 0;
};

XmlStream::XmlStream(const std::string& path) : state_(std::make_unique<State>()) {
    ByteSource& source = state_->source;
    source.file = std::make_unique<InputFile>(path);
    // The head decides the encoding; a file of nothing but blanks holds no document.
    char buffer[1 << 16];
    for (;;) {
        const size_t n = source.file->Read(buffer, sizeof buffer);
        source.head.append(buffer, n);
        if (n == 0 || source.head.size() >= kHeadSize) {
            if (!HoldsOnlyBlanks(source.head)) break;
            if (n == 0) return; // empty
        }
    }
    source.pending = source.head;
    state_->reader = std::make_unique<XmlEventReader>(source);
    std::vector<uint32_t> open{0};
    while (state_->reader->Next()) {
        const uint32_t node = state_->reader->AddTo(*state_->rootTree, open);
        if (node && state_->rootTree->nodes[node].type == XmlStorage::Type::Element) {
            state_->root = node;
            return;
        }
    }
    throw XmlError(Say<Msg::XmlNoRootElement>());
}

XmlStream::~XmlStream() = default;

bool XmlStream::IsEmpty() const { return state_->root == 0; }

XmlNode XmlStream::Root() const { return IsEmpty() ? XmlNode() : XmlNode(state_->rootTree, state_->root); }

namespace {

// The current node and everything inside it, added under node 0 of the piece.
uint32_t ReadSubtree(XmlEventReader& reader, XmlStorage& piece) {
    std::vector<uint32_t> open{0};
    const uint32_t node = reader.AddTo(piece, open);
    while (open.size() > 1) {
        if (!reader.Next()) throw XmlError(Say<Msg::XmlEndsInsideElement>());
        reader.AddTo(piece, open);
    }
    return node;
}

// Reads past everything inside the current element.
void SkipSubtree(XmlEventReader& reader) {
    if (!reader.AtElementWithContent()) return;
    const int depth = reader.Depth();
    do {
        if (!reader.Next()) throw XmlError(Say<Msg::XmlEndsInsideElement>());
    } while (!(reader.AtEndElement() && reader.Depth() == depth));
}

// A visitor that kept a node keeps its piece; otherwise the piece is used again.
void Recycle(std::shared_ptr<XmlStorage>& piece) {
    if (piece.use_count() > 1) piece = std::make_shared<XmlStorage>();
    else piece->Clear();
}

} // namespace

void XmlStream::ForEachRootChild(const std::function<void(const XmlNode&)>& visit, const NodeFilter& wanted) {
    if (IsEmpty()) return;
    XmlEventReader& reader = *state_->reader;
    auto piece = std::make_shared<XmlStorage>();
    while (reader.Next()) {
        if (reader.Depth() != 1) continue; // the root's end, or what follows it
        if (wanted) {
            std::vector<uint32_t> open{0};
            const uint32_t start = reader.AddTo(*piece, open); // the element alone, to ask about
            const bool keep = start && wanted(XmlNode(piece, start));
            Recycle(piece);
            if (!keep) {
                SkipSubtree(reader);
                continue;
            }
        }
        if (const uint32_t node = ReadSubtree(reader, *piece)) visit(XmlNode(piece, node));
        Recycle(piece);
    }
}

void XmlStream::ForEachGrandchild(const NodeFilter& enter, const std::function<void(const XmlNode&)>& visit) {
    if (IsEmpty()) return;
    XmlEventReader& reader = *state_->reader;
    auto piece = std::make_shared<XmlStorage>();
    while (reader.Next()) {
        if (reader.Depth() != 1) continue;
        std::vector<uint32_t> open{0};
        const uint32_t child = reader.AddTo(*piece, open);
        const bool entered =
            child && piece->nodes[child].type == XmlStorage::Type::Element && enter(XmlNode(piece, child));
        Recycle(piece);
        if (!entered) {
            SkipSubtree(reader);
            continue;
        }
        if (!reader.AtElementWithContent()) continue;
        for (;;) {
            if (!reader.Next()) throw XmlError(Say<Msg::XmlEndsInsideElement>());
            if (reader.AtEndElement() && reader.Depth() == 1) break;
            if (const uint32_t node = ReadSubtree(reader, *piece)) visit(XmlNode(piece, node));
            Recycle(piece);
        }
    }
}

} // namespace clientlist
