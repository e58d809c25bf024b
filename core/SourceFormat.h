// What one source format is: its number, the caption of the format list, the file-dialog
// filter, its reader and how it recognises its files. The 29 rows themselves, with the
// readers they name, are the catalogue in readers/SourceCatalogue.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace clientlist {

class ReaderContext;
class SourceSample;

// Names a source format and selects its reader; 1 to 29.
using SourceKind = uint8_t;
inline constexpr SourceKind kMaxSourceKind = 29;

// A reader takes the full path of the source file and reports through the context.
using ReaderFunction = void (*)(ReaderContext& context, const std::string& path);

// What a format says of a file from cheap evidence: surely its own, surely not, or a shape it
// shares with another format.
enum class Identification { No, Unsure, Yes };
using IdentifyFunction = Identification (*)(const SourceSample& sample);

struct SourceFormat {
    SourceKind kind;
    const char* caption; // pattern first, product in parentheses
    const char* filter;  // file-dialog filter: description|pattern pairs joined by "|"
    ReaderFunction reader;
    IdentifyFunction identify;
};

// The filter's (description, pattern) pairs.
std::vector<std::pair<std::string, std::string>> FilterPairs(const SourceFormat& format);

} // namespace clientlist
