/*
 * Tests the XML layer that the client-list readers rely on. XmlDocument loads a whole byte string,
 * choosing the encoding from a byte-order mark or the declaration, and exposes names, attributes,
 * child nodes and element text. XmlStream walks a file's root children or chosen grandchildren,
 * and must describe each node exactly as the document model does. The anonymous-namespace helpers
 * turn a load into a string (the text, the error message, or "<loaded>"), so table cases compare
 * plain strings. Hostile input, such as runaway entity expansion, endless nesting or external
 * entities, must fail or yield nothing instead of being expanded or fetched.
 */
#include "XmlDocument.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "XmlStream.h"

#include <gtest/gtest.h>

using namespace clientlist;

namespace {

// The texts of the root's first child, or the error it raises.
std::string FirstChildText(const std::string& bytes) {
    // The child is fetched outside the try, so a load error is not turned into an "error:" string
    // and fails the test instead; only an error from Text() becomes part of the result.
    XmlNode child = XmlDocument::LoadFromBytes(bytes).DocumentElement().FirstChild();
    try {
        return child.Text();
    } catch (const XmlError& e) {
        return std::string("error: ") + e.what();
    }
}

// Returns "<loaded>" on success, so tests that only need some failure compare with EXPECT_NE and
// accept any message.
std::string LoadError(const std::string& bytes) {
    try {
        XmlDocument::LoadFromBytes(bytes);
        return "<loaded>";
    } catch (const XmlError& e) {
        return e.what();
    }
}

} // namespace

TEST(XmlDocument, ElementText) {
    struct Case {
        std::string xml;
        std::string expected;
    };
    // The last two cases show that Text() raises whenever the element holds a comment or a child
    // element next to or instead of text, while CDATA, character references and internal entities
    // all merge into one string.
    for (const Case& c : std::vector<Case>{
             {"<r><a>PC 01</a></r>", "PC 01"},
             {"<r><a/></r>", ""},
             {"<r><a>\r\n  </a></r>", ""}, // blank text is no node
             {"<r><a><![CDATA[x<y]]></a></r>", "x<y"},
             {"<r><a>a&amp;b&#x41;</a></r>", "a&bA"},
             {"<!DOCTYPE r [<!ENTITY e \"PC&#x41;\">]><r><a>&e;</a></r>", "PCA"},
             {"<r><a>x<!--c-->y</a></r>", "error: 元素“a”中除了文字还有其他内容 (element holds more than text)"},
             {"<r><a><b>x</b></a></r>", "error: 元素“a”中除了文字还有其他内容 (element holds more than text)"},
         })
        EXPECT_EQ(FirstChildText(c.xml), c.expected) << c.xml;
}

TEST(XmlDocument, NodesNamesAndAttributes) {
    // The document mixes a declaration, a prefixed root with a namespace, an element, a comment, a
    // processing instruction and loose text, all separated by CRLF and indentation.
    XmlDocument document = XmlDocument::LoadFromBytes("<?xml version=\"1.0\"?>\r\n<x:KB xmlns:x=\"urn:a\">\r\n"
                                                      "  <wks cName=\"PC\" mac=\"m\"/>\r\n  <!-- note -->\r\n"
                                                      "  <?pi data?>\r\n  loose text\r\n</x:KB>");
    XmlNode root = document.DocumentElement();
    EXPECT_EQ(root.Name(), "x:KB");
    // NameIs matches the whole prefixed name regardless of case, unlike Attribute() below.
    EXPECT_TRUE(root.NameIs("X:kb"));
    std::vector<XmlNode> children = root.ChildNodes();
    // Four, not more, because the whitespace runs between nodes make no text node, while "loose
    // text" does.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].Name(), "wks");
    EXPECT_EQ(children[1].Name(), "#comment");
    // A processing instruction is named by its target, not by a "#" name.
    EXPECT_EQ(children[2].Name(), "pi");
    EXPECT_EQ(children[3].Name(), "#text");
    EXPECT_EQ(children[0].Attribute("cName"), "PC");
    EXPECT_EQ(children[0].Attribute("MAC"), ""); // exact names: "mac" is not "MAC"
    // Asking a non-element for an attribute raises rather than returning an empty string.
    EXPECT_THROW(children[1].Attribute("cName"), XmlError);
    EXPECT_EQ(root.ChildText("absent"), "");
}

TEST(XmlDocument, EncodingsFromMarkOrDeclaration) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string body = "<r><a>网吧銭</a></r>"; // 銭 is in GBK but not in GB2312
    // Each variant must decode to the same three characters. The GB2312-declared case passes only
    // because the bytes are read as GBK, which has the third character.
    for (const Case& c : std::vector<Case>{
             {"UTF-8 without declaration", body},
             {"UTF-8 with mark", "\xEF\xBB\xBF" + body},
             {"GB2312 declared, GBK bytes",
              "<?xml version=\"1.0\" encoding=\"gb2312\"?>" + EncodeText(body, TextEncoding::Ansi)},
             {"GBK declared", "<?xml version='1.0' encoding='GBK'?>" + EncodeText(body, TextEncoding::Ansi)},
             {"UTF-16 LE with mark",
              "\xFF\xFE" + EncodeText("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + body, TextEncoding::Utf16LE)},
             {"UTF-16 BE with mark", "\xFE\xFF" + EncodeText(body, TextEncoding::Utf16BE)},
         })
        EXPECT_EQ(FirstChildText(c.bytes), "网吧銭") << c.name;
}

TEST(XmlDocument, MalformedAndHostileFilesFailWithTheReason) {
    EXPECT_EQ(LoadError("<KB><wks></KB>"),
              "XML 格式错误，在第 1 行 (not well-formed XML)：Opening and ending tag mismatch: wks line 1 and KB");
    EXPECT_EQ(LoadError("<KB/>trailing"),
              "XML 格式错误，在第 1 行 (not well-formed XML)：Extra content at the end of the document");
    EXPECT_NE(LoadError("<r>\xFF</r>"), "<loaded>"); // no declaration: must be UTF-8
    // A mark followed only by whitespace gives an empty document, not an error.
    EXPECT_TRUE(XmlDocument::LoadFromBytes("\xEF\xBB\xBF \r\n").IsEmpty());

    // Entities that expand a billion times, or nesting without end, fail at once.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"lol\">";
    // Each level holds ten references to the one below, so l1 is 10 copies of "lol", l2 is 100,
    // and l9 is 10^9 copies, about 3 GB of text.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><KB><wks cName=\"&l9;\"/></KB>";
    std::string deep;
    // 100000 open tags that are never closed; loading must stop on the depth instead of running
    // out of stack.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_NE(LoadError(laughs), "<loaded>");
    EXPECT_NE(LoadError(deep), "<loaded>");

    // An external entity is never fetched: the local file's content does not appear.
    EXPECT_EQ(FirstChildText("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><r><a>&x;</a></r>"), "");
}

namespace {

// The root's children as "name=text" (or "name!" when the text cannot be read), through the
// whole-document model or through the stream.
std::vector<std::string> Describe(const std::vector<XmlNode>& nodes) {
    std::vector<std::string> out;
    for (const XmlNode& node : nodes) {
        try {
            // A node whose Text() raises is written as "name!", so an element with child elements
            // still compares equal between the stream and the document.
            out.push_back(node.Name() + "=" + node.Text());
        } catch (const XmlError&) {
            out.push_back(node.Name() + "!");
        }
    }
    return out;
}

} // namespace

TEST(XmlStream, GivesWhatTheDocumentGives) {
    clientlist::test::TempDir dir;
    // The four sources cover an empty root, mixed node kinds with whitespace, a mark with CDATA
    // and an escaped ampersand, and an internal entity.
    for (const std::string xml : {"<r/>", "<r>\r\n <a>x</a>\r\n <!--c-->\r\n <b><c/></b> text <?pi d?></r>",
                                  "\xEF\xBB\xBF<r><a><![CDATA[q]]></a><a>1&amp;2</a></r>",
                                  "<!DOCTYPE r [<!ENTITY e \"PC\">]><r><a>&e;</a></r>"}) {
        // Every source is written to the same path, replacing the previous one before a new stream
        // opens it.
        clientlist::test::WriteFile(dir / "f.xml", xml);
        XmlStream stream(dir / "f.xml");
        std::vector<std::string> streamed;
        stream.ForEachRootChild([&](const XmlNode& child) { streamed.push_back(Describe({child})[0]); });
        EXPECT_EQ(streamed, Describe(XmlDocument::LoadFromBytes(xml).DocumentElement().ChildNodes())) << xml;
        // The root stays available after the walk has finished.
        EXPECT_EQ(stream.Root().Name(), "r");
    }
}

TEST(XmlStream, FiltersGrandchildrenAndFailsAtTheFault) {
    clientlist::test::TempDir dir;
    clientlist::test::WriteFile(dir / "f.xml",
                                "<KB><skip><w n=\"0\"/></skip><WKS><w n=\"1\"/><!--c--><w n=\"2\"/></WKS>"
                                "<wks/><wks><w n=\"3\"/></wks></KB>");
    XmlStream stream(dir / "f.xml");
    std::vector<std::string> seen;
    // The filter sees each root child, and its name test ignores case, so WKS and wks both pass
    // and skip does not. The visitor then gets every child of a passing element, comments
    // included.
    stream.ForEachGrandchild(
        [](const XmlNode& child) { return child.NameIs("wks"); },
        [&](const XmlNode& node) { seen.push_back(node.IsElement() ? node.Attribute("n") : node.Name()); });
    // The empty <wks/> passes the filter but adds nothing, because it has no children.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "#comment", "2", "3"}));

    // A fault far into the file surfaces after earlier nodes were visited: callers keep
    // nothing until the walk has finished.
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "<w n=\"1\"/>";
    clientlist::test::WriteFile(dir / "bad.xml", "<KB><wks>" + many + "</wks><wks></KB>");
    int visited = 0;
    EXPECT_THROW(
        {
            XmlStream bad(dir / "bad.xml");
            bad.ForEachGrandchild([](const XmlNode&) { return true; }, [&](const XmlNode&) { ++visited; });
        },
        XmlError);
    // A positive count proves the nodes before the bad closing tag were delivered before the error
    // was raised.
    EXPECT_GT(visited, 0);

    clientlist::test::WriteFile(dir / "blank.xml", " \r\n");
    EXPECT_TRUE(XmlStream(dir / "blank.xml").IsEmpty());
    // A missing file raises when the stream is constructed, before any walk.
    EXPECT_THROW(XmlStream(dir / "missing.xml"), std::exception);
}
