// Reads {"macList": [...]} files element by element: a SAX handler for nlohmann::json that
// builds one element of the list at a time and hands it over, so a list of any length needs
// memory for one element only. It reports what the document held: whether it was an object,
// and what its (last) "macList" member was.
#pragma once

#include "TextNames.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace clientlist {

class MacListScanner {
  public:
    using Json = nlohmann::json;
    enum class List { Missing, Array, Object, Other };

    // onList: a "macList" member begins (a later one replaces what an earlier one gave);
    // onElement: one element of an array-valued "macList". Without onElement, elements are
    // not even built: a scan that only checks the document's shape.
    MacListScanner(std::function<void()> onList, std::function<void(const Json&)> onElement)
        : onList_(std::move(onList)), onElement_(std::move(onElement)) {}

    bool TopIsObject() const { return topIsObject_; }
    List LastList() const { return list_; }
    size_t ListCount() const { return listCount_; }

    // The handler interface of Json::sax_parse.
    bool null() {
        return Value([&](auto& b) { return b.null(); });
    }
    bool boolean(bool v) {
        return Value([&](auto& b) { return b.boolean(v); });
    }
    bool number_integer(Json::number_integer_t v) {
        return Value([&](auto& b) { return b.number_integer(v); });
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return Value([&](auto& b) { return b.number_unsigned(v); });
    }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value([&](auto& b) { return b.number_float(v, s); });
    }
    bool string(Json::string_t& v) {
        return Value([&](auto& b) { return b.string(v); });
    }
    bool binary(Json::binary_t& v) {
        return Value([&](auto& b) { return b.binary(v); });
    }
    bool start_object(std::size_t n) { return Open(true, n); }
    bool start_array(std::size_t n) { return Open(false, n); }
    bool end_object() { return Close(true); }
    bool end_array() { return Close(false); }
    bool key(Json::string_t& k) {
        if (builder_) return builder_->key(k);
        if (depth_ == 1) lastKey_ = k;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        throw ex;
    }

  private:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

    // Where a value that starts now belongs.
    void Starting(bool isObject, bool isArray) {
        if (depth_ == 0) {
            topIsObject_ = isObject;
        } else if (depth_ == 1 && topIsObject_ && lastKey_ == kMacListMember) {
            list_ = isArray ? List::Array : isObject ? List::Object : List::Other;
            listDepth_ = isArray ? 2 : -1;
            ++listCount_;
            if (onList_) onList_();
        } else if (depth_ == listDepth_ && (isObject || isArray) && onElement_) {
            element_.emplace();
            builder_.emplace(*element_, true);
        }
    }
    template <typename Forward>
    bool Value(Forward forward) {
        if (builder_) return forward(*builder_);
        Starting(false, false);
        return true;
    }
    bool Open(bool isObject, std::size_t n) {
        if (!builder_) Starting(isObject, !isObject);
        if (builder_) isObject ? builder_->start_object(n) : builder_->start_array(n);
        ++depth_;
        return true;
    }
    bool Close(bool isObject) {
        --depth_;
        if (builder_) {
            isObject ? builder_->end_object() : builder_->end_array();
            if (depth_ == listDepth_) {
                onElement_(*element_);
                builder_.reset();
                element_.reset();
            }
        } else if (depth_ == 1 && listDepth_ == 2 && !isObject) {
            listDepth_ = -1; // the list has ended
        }
        return true;
    }

    std::function<void()> onList_;
    std::function<void(const Json&)> onElement_;
    int depth_ = 0;      // containers open
    int listDepth_ = -1; // depth of the elements while inside an array-valued macList
    bool topIsObject_ = false;
    List list_ = List::Missing;
    size_t listCount_ = 0;
    std::string lastKey_;
    std::optional<Json> element_;
    std::optional<Builder> builder_;
};

} // namespace clientlist
