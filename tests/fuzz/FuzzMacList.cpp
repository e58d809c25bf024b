// The macList scanner of the JSON readers on any bytes, held to nlohmann's own document
// parse of the same text: the same success, the same shape, and for an array-valued (last)
// macList the same elements in the same order.
#include "MacListScanner.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using Json = nlohmann::json;
using clientlist::MacListScanner;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<Json> elements;
    MacListScanner scanner([&] { elements.clear(); }, [&](const Json& element) { elements.push_back(element); });
    bool scanned = true;
    try {
        Json::sax_parse(text, &scanner, Json::input_format_t::json, /*strict=*/false, /*ignore_comments=*/true);
    } catch (const Json::exception&) {
        scanned = false;
    }

    Json document;
    bool parsed = true;
    try {
        nlohmann::detail::json_sax_dom_parser<Json> builder(document, true);
        Json::sax_parse(text, &builder, Json::input_format_t::json, /*strict=*/false, /*ignore_comments=*/true);
    } catch (const Json::exception&) {
        parsed = false;
    }

    if (scanned != parsed) std::abort();
    if (!parsed) return 0;
    if (scanner.TopIsObject() != document.is_object()) std::abort();
    if (!document.is_object()) return 0;
    const auto list = document.find("macList"); // a repeated member: the last one counts
    const MacListScanner::List expected = list == document.end() ? MacListScanner::List::Missing
                                          : list->is_array()     ? MacListScanner::List::Array
                                          : list->is_object()    ? MacListScanner::List::Object
                                                                 : MacListScanner::List::Other;
    if (scanner.LastList() != expected) std::abort();
    if (expected != MacListScanner::List::Array) return 0;
    std::vector<Json> containers; // the scanner hands over objects and arrays; other elements are nothing
    for (const Json& element : *list)
        if (element.is_object() || element.is_array()) containers.push_back(element);
    if (containers != elements) std::abort();
    return 0;
}
