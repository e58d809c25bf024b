#include "TestSupport.h"

#include "FileIO.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>

namespace clientlist::test {

namespace fs = std::filesystem;

TempDir::TempDir(FolderName name) {
    // A Chinese name with a blank: every test also shows that such folders work.
    const std::string prefix = name == FolderName::Chinese ? "clientlist 测试-" : "clientlist-test-";
    std::random_device random;
    // The loop ends only when path_ is set. create_directory returns false for a name that already
    // exists, so a clash just draws another number. The throw comes on the failure with attempt
    // 101, the 102nd try.
    for (int attempt = 0; path_.empty(); ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / NativePath(prefix + std::to_string(random()));
        if (fs::create_directory(candidate)) path_ = Utf8Path(candidate);
        else if (attempt > 100) throw std::runtime_error("cannot create a temporary folder");
    }
}

TempDir::~TempDir() {
    // Errors are swallowed so the destructor never throws; a folder that cannot be removed is left
    // in place.
    std::error_code ignored;
    fs::remove_all(NativePath(path_), ignored);
}

// before_ is taken in the initialiser list, so it is read before the change and the destructor can
// return there.
WorkingFolder::WorkingFolder(const std::string& folder) : before_(Utf8Path(fs::current_path())) {
    fs::current_path(NativePath(folder));
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    fs::current_path(NativePath(before_), ignored);
}

std::vector<std::string> RecordingUserInterface::Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

std::string AccessFixture(const std::string& name) {
    return ReadFile(std::string(CLIENTLIST_TEST_DATA) + "/access/" + name);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary keeps the bytes unchanged, and trunc makes a shorter write fully replace a longer
    // file.
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    // Checked after the write, so a failed open and a failed write both raise.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(NativePath(folder)))
        names.push_back(Utf8Path(entry.path().filename()));
    // Sorted so that comparisons do not depend on the order the directory iterator yields.
    std::sort(names.begin(), names.end());
    return names;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    return fs::exists(NativePath(path), error);
}

void MakeSqliteFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the database is closed before any
    // throw so no handle is left open.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("SQL failed: " + message);
}

long long ModificationTime(const std::string& path) {
    std::error_code error;
    const auto time = fs::last_write_time(NativePath(path), error);
    // -1 when the time cannot be read; otherwise the raw tick count of the filesystem clock, only
    // meaningful for comparison.
    return error ? -1 : static_cast<long long>(time.time_since_epoch().count());
}

std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::string Section(const std::string& name, const std::vector<std::string>& keys) {
    std::vector<std::string> lines = {"[" + name + "]"};
    lines.insert(lines.end(), keys.begin(), keys.end());
    // The empty entry yields the closing blank line, e.g. Section("A", {"k=1"}) gives
    // "[A]\r\nk=1\r\n\r\n".
    lines.push_back("");
    return CrLf(lines);
}

std::string HostSection(const std::string& mac, const std::string& ip, const std::string& computer) {
    return Section(mac, {"mac=" + mac, "ip=" + ip, "computer=" + computer, kHostMask, kHostGateway, kHostDns});
}

ConversionResult ConvertFile(ReaderFunction reader, const std::string& fileName, const std::string& sourceBytes,
                             const std::string& earlier, FolderName folder) {
    TempDir dir(folder);
    WriteFile(dir / fileName, sourceBytes);
    // An empty earlier means no list is written at all.
    if (!earlier.empty()) WriteFile(dir / "Client.list", earlier);
    ReaderRun run;
    ConversionResult result;
    try {
        reader(run.context, dir / fileName);
    } catch (const std::exception& e) {
        result.raised = true;
        result.raisedText = e.what();
    }
    result.messages = run.ui.Texts();
    if (!FileExists(dir / "Client.list")) {
        result.clientList = "<none>";
    } else {
        std::string after = ReadFile(dir / "Client.list");
        // "<unchanged>" only when an earlier list was written and the bytes match exactly; any
        // other outcome shows the full text.
        result.clientList = (!earlier.empty() && after == earlier) ? "<unchanged>" : after;
    }
    return result;
}

std::string NotChinese(std::string_view text) {
    // The text outside brackets, quotation marks and placeholders.
    std::string outside;
    bool chinese = false;
    std::vector<std::string_view> closers; // what ends the brackets open now, innermost last
    // First pass: copies single-byte characters that stand outside brackets and quotes, turns
    // every other character into \x01 and notes whether a CJK ideograph appears there.
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Length comes from the UTF-8 lead byte: 0xF0 and up is 4 bytes, 0xE0 and up is 3, 0xC0
        // and up is 2, and anything else is 1.
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        const std::string_view c = text.substr(i, length);
        i += length;
        // Closers are tested before openers, so a '"' ends an open '"' instead of nesting another.
        if (!closers.empty() && c == closers.back()) {
            closers.pop_back();
            if (closers.empty()) outside += '\x01'; // what stands in brackets parts the words around
            continue;
        }
        if (c == "(" || c == "（" || c == "“" || c == "\"") {
            closers.push_back(c == "(" ? ")" : c == "（" ? "）" : c == "“" ? "”" : "\"");
            continue;
        }
        if (!closers.empty()) continue;
        // i already points past '{', so text[i] is the digit and text[i+1] the '}'. In "a{0}b", at
        // '{' i points to '0', skips "0}", and outside gets \x01 between a and b. Only
        // single-digit placeholders match.
        if (c == "{" && i + 1 < text.size() && text[i + 1] == '}' &&
            std::isdigit(static_cast<unsigned char>(text[i]))) {
            i += 2;
            outside += '\x01';
            continue;
        }
        if (length == 3) {
            // Decodes a three-byte sequence; 0x4E00 to 0x9FFF is the CJK Unified Ideographs block.
            const uint32_t point = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(c[1]) & 0x3F) << 6) |
                                   (static_cast<unsigned char>(c[2]) & 0x3F);
            if (point >= 0x4E00 && point <= 0x9FFF) chinese = true;
        }
        outside += length == 1 ? std::string(c) : std::string("\x01"); // any other character parts words
    }
    if (!chinese) return "no Chinese outside brackets in: " + std::string(text);

    // Words: runs of letters, digits, ".", "_" and "-" that hold a letter. Words in a row go
    // on over single blanks; anything else ends the row.
    auto isWordByte = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    };
    // Second pass: counts words in a row over outside. In "打开 Client.list file now" the third
    // word, "now", makes it return.
    int inRow = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i < outside.size();) {
        if (!isWordByte(outside[i])) {
            inRow = 0;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < outside.size() && isWordByte(outside[end])) ++end;
        // A run of only digits, dots, underscores or hyphens is no word and breaks the row, so "10
        // 20 30" passes.
        if (std::none_of(outside.begin() + i, outside.begin() + end,
                         [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
            inRow = 0;
        } else {
            if (inRow++ == 0) rowStart = i;
            if (inRow >= 3)
                return "English outside brackets (\"" + outside.substr(rowStart, end - rowStart) +
                       "\") in: " + std::string(text);
        }
        // Only exactly one blank followed by a word byte continues the row. Two blanks or any
        // punctuation end it, as does a \x01 left by a bracket or placeholder.
        const bool blankThenWord = end + 1 < outside.size() && outside[end] == ' ' && isWordByte(outside[end + 1]);
        i = blankThenWord ? end + 1 : end;
        if (!blankThenWord) inRow = 0;
    }
    return "";
}

} // namespace clientlist::test
