#include "SourceSample.h"

#include "AccessDatabase.h"
#include "FileIO.h"
#include "SqliteDatabase.h"
#include "TextFile.h"
#include "TextLines.h"
#include "TextUtil.h"

#include <cctype>

namespace clientlist {

namespace {

constexpr size_t kHeadSize = 64 << 10;

bool IsNameStart(unsigned char c) { return c >= 0x80 || std::isalpha(c) || c == '_' || c == ':'; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

// The first element's name after the declaration, comments, processing instructions, a
// document type and blanks; "" when something else comes first.
std::string FirstElementName(std::string_view text) {
    size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
        if (i >= text.size() || text[i] != '<') return {};
        if (text.compare(i, 4, "<!--") == 0) {
            const size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) return {};
            i = end + 3;
        } else if (text.compare(i, 2, "<?") == 0) {
            const size_t end = text.find("?>", i + 2);
            if (end == std::string_view::npos) return {};
            i = end + 2;
        } else if (text.compare(i, 2, "<!") == 0) {
            const size_t end = text.find('>', i + 2); // a document type without an internal subset
            if (end == std::string_view::npos) return {};
            i = end + 1;
        } else {
            size_t end = i + 1;
            if (end >= text.size() || !IsNameStart(static_cast<unsigned char>(text[end]))) return {};
            while (end < text.size() && IsNameChar(static_cast<unsigned char>(text[end]))) ++end;
            return std::string(text.substr(i + 1, end - i - 1));
        }
    }
}

} // namespace

SourceSample::SourceSample(std::string path) : path_(std::move(path)) {
    name_ = path_.substr(DirectoryEnd(path_));
    try {
        InputFile file(path_);
        head_.resize(kHeadSize);
        head_.resize(file.ReadAt(0, head_.data(), head_.size()));
        whole_ = file.Size() <= head_.size();
    } catch (const FileError&) {
        head_.clear();
    }
}

SourceSample::~SourceSample() = default;

bool SourceSample::NameIs(std::string_view name) const { return SameText(name_, name); }

bool SourceSample::ExtensionIs(std::string_view extension) const {
    return name_.size() >= extension.size() &&
           SameText(std::string_view(name_).substr(name_.size() - extension.size()), extension);
}

bool SourceSample::IsSqlite() const { return head_.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0; }

bool SourceSample::SqliteTableHas(std::string_view table, std::initializer_list<std::string_view> columns) const {
    if (!sqliteTables_) {
        sqliteTables_.emplace();
        if (IsSqlite()) {
            try {
                SqliteDatabase database(path_);
                for (const std::string& name : database.TableNames()) {
                    std::set<std::string>& found = (*sqliteTables_)[UpperCase(name)];
                    std::string quoted; // the name as an SQL string literal
                    for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
                    SqliteQuery info = database.Query("SELECT name FROM pragma_table_info('" + quoted + "')");
                    for (; !info.Eof(); info.Next()) found.insert(UpperCase(info.Text("name")));
                }
            } catch (const std::exception&) {
                sqliteTables_->clear(); // not readable: no tables
            }
        }
    }
    const auto found = sqliteTables_->find(UpperCase(table));
    if (found == sqliteTables_->end()) return false;
    for (std::string_view column : columns)
        if (!found->second.count(UpperCase(column))) return false;
    return true;
}

bool SourceSample::IsAccess() const {
    if (head_.size() < 0x20 || head_[0] != 0) return false;
    const std::string_view signature(head_.data() + 4, 15);
    return signature == "Standard Jet DB" || signature == "Standard ACE DB";
}

bool SourceSample::AccessTableHas(std::string_view table, std::initializer_list<std::string_view> columns) const {
    if (!IsAccess()) return false;
    if (!accessTried_) {
        accessTried_ = true;
        try {
            access_ = std::make_unique<AccessDatabase>(path_);
        } catch (const std::exception&) {
            access_.reset();
        }
    }
    if (!access_) return false;
    auto known = accessColumns_.find(UpperCase(table));
    if (known == accessColumns_.end()) {
        std::optional<std::vector<std::string>> names;
        try {
            AccessQuery query = access_->Query("SELECT * FROM " + std::string(table));
            names = query.Columns(); // the rows are not wanted: the next statement ends them
        } catch (const std::exception&) {
            names.reset();
        }
        known = accessColumns_.emplace(UpperCase(table), names).first;
    }
    if (!known->second) return false;
    for (std::string_view column : columns) {
        bool has = false;
        for (const std::string& name : *known->second) has = has || SameText(name, column);
        if (!has) return false;
    }
    return true;
}

const std::string& SourceSample::XmlRoot() const {
    if (!xmlRoot_) xmlRoot_ = FirstElementName(Text());
    return *xmlRoot_;
}

const IniFile& SourceSample::Ini() const {
    if (!ini_) ini_ = std::make_unique<IniFile>(IniFile::FromBytes(head_));
    return *ini_;
}

const std::string& SourceSample::Text() const {
    if (!text_) text_ = DecodeTextFile(head_, TextFileEncoding::ByteOrderMarkOrAnsi); // as the text readers read
    return *text_;
}

const std::vector<std::string>& SourceSample::Lines() const {
    if (!lines_) {
        lines_.emplace();
        ForEachLine(Text(), [&](std::string_view line) { lines_->emplace_back(line); });
        if (!whole_ && !lines_->empty()) lines_->pop_back();
    }
    return *lines_;
}

} // namespace clientlist
