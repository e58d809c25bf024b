// The XML document layer on any bytes: every node's name, attributes and text, and the
// stream over the same bytes must give the root's children just as the whole document does.
#include "FuzzSupport.h"
#include "XmlDocument.h"
#include "XmlStream.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every accessor is touched on each node. Attribute and ChildText may throw XmlError, which is
// caught per call so the walk still reaches the children.
void Walk(const clientlist::XmlNode& node, int depth) {
    (void)node.Name();
    (void)node.NameIs("wks");
    try {
        (void)node.Attribute("MAC");
    } catch (const clientlist::XmlError&) {
    }
    try {
        (void)node.ChildText("Mac");
    } catch (const clientlist::XmlError&) {
    }
    // Recursion stops at depth 300, so deeply nested input cannot exhaust the stack of this walk
    // itself.
    if (depth < 300)
        for (const clientlist::XmlNode& child : node.ChildNodes()) Walk(child, depth + 1);
}

// A child is summed up as "name=text", or as "name!" when Text throws. This keeps the whole and
// streamed lists comparable even for a child whose text cannot be read.
std::string Describe(const clientlist::XmlNode& node) {
    try {
        return node.Name() + "=" + node.Text();
    } catch (const clientlist::XmlError&) {
        return node.Name() + "!";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> whole, streamed;
    bool wholeFailed = false, streamFailed = false;
    try {
        clientlist::XmlDocument document = clientlist::XmlDocument::LoadFromBytes(bytes);
        // An empty document leaves whole empty, which the stream must then match with no children.
        if (!document.IsEmpty()) {
            Walk(document.DocumentElement(), 0);
            for (const clientlist::XmlNode& child : document.DocumentElement().ChildNodes())
                whole.push_back(Describe(child));
        }
    } catch (const clientlist::XmlError&) {
        wholeFailed = true;
    }
    // XmlStream reads from a path, so the same bytes are written to a file first.
    clientlist::fuzz::ScratchDirectory& dir = clientlist::fuzz::Scratch();
    dir.Write("document.xml", data, size);
    try {
        clientlist::XmlStream stream(dir.Path("document.xml"));
        stream.ForEachRootChild([&](const clientlist::XmlNode& child) { streamed.push_back(Describe(child)); });
    } catch (const clientlist::XmlError&) {
        streamFailed = true;
    }
    // Both passes must fail together, or both read the same child summaries in the same order.
    // Otherwise both lists go to stderr before the abort.
    if (wholeFailed != streamFailed || (!wholeFailed && whole != streamed)) {
        std::fprintf(stderr, "the stream and the whole document disagree (%s / %s)\n", wholeFailed ? "failed" : "read",
                     streamFailed ? "failed" : "read");
        for (const std::string& s : whole) std::fprintf(stderr, "  whole: %s\n", s.c_str());
        for (const std::string& s : streamed) std::fprintf(stderr, "  streamed: %s\n", s.c_str());
        std::abort();
    }
    return 0;
}
