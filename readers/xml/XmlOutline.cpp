#include "XmlOutline.h"

#include "TextUtil.h"

#include <cctype>

namespace clientlist {

namespace {

constexpr size_t kLongestStartTag = 1 << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameStart(unsigned char c) { return c >= 0x80 || std::isalpha(c) || c == '_' || c == ':'; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

size_t NameEnd(std::string_view text, size_t at) {
    while (at < text.size() && IsNameChar(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// The attributes of a complete start tag ("<name ... >"); as many as are well formed.
std::vector<std::pair<std::string, std::string>> Attributes(std::string_view tag, size_t at) {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (;;) {
        while (at < tag.size() && IsBlank(tag[at])) ++at;
        const size_t nameEnd = NameEnd(tag, at);
        if (nameEnd == at) return attributes;
        const std::string_view name = tag.substr(at, nameEnd - at);
        at = nameEnd;
        while (at < tag.size() && IsBlank(tag[at])) ++at;
        if (at >= tag.size() || tag[at] != '=') return attributes;
        ++at;
        while (at < tag.size() && IsBlank(tag[at])) ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return attributes;
        const size_t close = tag.find(tag[at], at + 1);
        if (close == std::string_view::npos) return attributes;
        attributes.emplace_back(name, tag.substr(at + 1, close - at - 1));
        at = close + 1;
    }
}

// Walks the text before the root element piece by piece, keeping only what is not yet
// passed over (the end of a long comment is looked for without holding the comment).
class RootTagScan {
  public:
    // False once the root tag is found, or the text turns out not to be XML.
    bool Feed(std::string_view piece) {
        text_.append(piece);
        for (;;) {
            switch (state_) {
            case State::Between: {
                size_t at = 0;
                while (at < text_.size() && IsBlank(text_[at])) ++at;
                text_.erase(0, at);
                if (text_.empty()) return true;
                if (text_[0] != '<') return false;
                if (std::string_view("<!--").starts_with(text_)) return true; // "<", "<!" or "<!-": wait
                if (text_.starts_with("<!--")) Enter(State::Comment, 4);
                else if (text_.starts_with("<?")) Enter(State::Instruction, 2);
                else if (text_.starts_with("<!")) Enter(State::DocumentType, 2);
                else if (text_.size() > 1 && IsNameStart(static_cast<unsigned char>(text_[1]))) state_ = State::Root;
                else return false;
                break;
            }
            case State::Comment:
                if (!Skip("-->")) return true;
                break;
            case State::Instruction:
                if (!Skip("?>")) return true;
                break;
            case State::DocumentType:
                if (!SkipDocumentType()) return true;
                break;
            case State::Root: return !TakeRoot();
            }
        }
    }

    XmlRootTag Result() const { return root_; }

  private:
    enum class State { Between, Comment, Instruction, DocumentType, Root };

    void Enter(State state, size_t consumed) {
        state_ = state;
        text_.erase(0, consumed);
    }

    // Passes over the text up to the end mark; without it, keeps only what may begin the mark.
    bool Skip(std::string_view end) {
        const size_t found = text_.find(end);
        if (found == std::string::npos) {
            text_.erase(0, text_.size() - std::min(text_.size(), end.size() - 1));
            return false;
        }
        Enter(State::Between, found + end.size());
        return true;
    }

    // A document type ends at the first ">" outside quotes and outside its internal subset.
    bool SkipDocumentType() {
        for (size_t at = 0; at < text_.size(); ++at) {
            const char c = text_[at];
            if (quote_) {
                if (c == quote_) quote_ = 0;
            } else if (c == '"' || c == '\'') {
                quote_ = c;
            } else if (c == '[') {
                ++subset_;
            } else if (c == ']' && subset_ > 0) {
                --subset_;
            } else if (c == '>' && subset_ == 0) {
                Enter(State::Between, at + 1);
                return true;
            }
        }
        text_.clear();
        return false;
    }

    // The root's start tag, once its ">" (outside quoted values) has come.
    bool TakeRoot() {
        char quote = 0;
        for (size_t at = 1; at < text_.size(); ++at) {
            const char c = text_[at];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                const size_t nameEnd = NameEnd(text_, 1);
                root_.name = text_.substr(1, nameEnd - 1);
                root_.attributes = Attributes(std::string_view(text_).substr(0, at), nameEnd);
                return true;
            }
        }
        return text_.size() > kLongestStartTag; // no XML start tag is that long: give up
    }

    State state_ = State::Between;
    std::string text_;
    char quote_ = 0;  // in a document type: the quote of the literal being passed
    int subset_ = 0;  // in a document type: depth of "[" of its internal subset
    XmlRootTag root_; // found
};

} // namespace

XmlRootTag ReadXmlRootTag(const SourceSample& sample) {
    if (sample.FirstCharacter() != '<') return {};
    RootTagScan scan;
    sample.ForEachTextPiece(SourceSample::TextReading::ByMark,
                            [&](std::string_view piece) { return scan.Feed(piece); });
    return scan.Result();
}

bool HasXmlElement(const SourceSample& sample, std::string_view name) {
    // Each piece is searched with the end of the one before, so that a tag split between
    // them is seen whole.
    const size_t keep = name.size() + 1;
    std::string text;
    bool found = false;
    sample.ForEachTextPiece(SourceSample::TextReading::ByMark, [&](std::string_view piece) {
        text.append(piece);
        for (size_t at = text.find('<'); at != std::string::npos && !found; at = text.find('<', at + 1)) {
            const size_t end = at + 1 + name.size();
            if (end >= text.size()) break; // its end is in the next piece
            found = SameText(std::string_view(text).substr(at + 1, name.size()), name) &&
                    (IsBlank(text[end]) || text[end] == '>' || text[end] == '/');
        }
        text.erase(0, text.size() - std::min(text.size(), keep));
        return !found;
    });
    return found;
}

} // namespace clientlist
