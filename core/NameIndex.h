// Finds numbered names (sections, say) by name, ignoring the case of A to Z; the first number
// added under a name keeps it. The names themselves stay with the caller, who hands in a
// function from number to name. Each slot holds a number and 32 bits of its name's hash: a
// probe looks at a name only when those match, and growing never reads the names again.
#pragma once

#include "TextUtil.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace clientlist {

// FNV-1a over the name with A to Z folded to a to z: equal for names SameText finds equal.
inline uint64_t CaseInsensitiveHash(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

class NameIndex {
  public:
    void Clear() {
        slots_.clear();
        count_ = 0;
    }

    template <typename NameOf>
    std::optional<size_t> Find(std::string_view name, NameOf&& nameOf) const {
        if (slots_.empty()) return std::nullopt;
        const uint32_t hash = Hash32(name);
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint64_t entry = slots_[slot];
            if (entry == 0) return std::nullopt;
            if (HashOf(entry) == hash && SameText(nameOf(NumberOf(entry)), name)) return NumberOf(entry);
        }
    }

    // Adds number under its name unless an earlier number has that name; returns that
    // earlier number, or nothing when number was added.
    template <typename NameOf>
    std::optional<size_t> Add(size_t number, NameOf&& nameOf) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const std::string_view name = nameOf(number);
        const uint32_t hash = Hash32(name);
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint64_t entry = slots_[slot];
            if (entry == 0) {
                slots_[slot] = (static_cast<uint64_t>(hash) << 32) | static_cast<uint32_t>(number + 1);
                ++count_;
                return std::nullopt;
            }
            if (HashOf(entry) == hash && SameText(nameOf(NumberOf(entry)), name)) return NumberOf(entry);
        }
    }

  private:
    static uint32_t Hash32(std::string_view name) { return static_cast<uint32_t>(CaseInsensitiveHash(name) >> 32); }
    static uint32_t HashOf(uint64_t entry) { return static_cast<uint32_t>(entry >> 32); }
    static size_t NumberOf(uint64_t entry) { return static_cast<uint32_t>(entry) - 1; }

    void Grow() {
        std::vector<uint64_t> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
        const size_t mask = slots_.size() - 1;
        for (uint64_t entry : old) {
            if (entry == 0) continue;
            size_t slot = HashOf(entry) & mask;
            while (slots_[slot] != 0) slot = (slot + 1) & mask;
            slots_[slot] = entry;
        }
    }

    std::vector<uint64_t> slots_; // hash << 32 | (number + 1); 0 for free
    size_t count_ = 0;
};

} // namespace clientlist
