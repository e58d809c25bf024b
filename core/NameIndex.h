// Finds numbered names (sections, say) by name, ignoring the case of A to Z; the first number
// added under a name keeps it. The names themselves stay with the caller, who hands in a
// function from number to name: the index holds four bytes per slot.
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
        const size_t mask = slots_.size() - 1;
        for (size_t slot = CaseInsensitiveHash(name) & mask;; slot = (slot + 1) & mask) {
            const uint32_t entry = slots_[slot];
            if (entry == 0) return std::nullopt;
            if (SameText(nameOf(entry - 1), name)) return entry - 1;
        }
    }

    // Adds number under its name unless an earlier number has that name.
    template <typename NameOf>
    void Add(size_t number, NameOf&& nameOf) {
        if ((count_ + 1) * 2 > slots_.size()) Grow(nameOf);
        const std::string_view name = nameOf(number);
        const size_t mask = slots_.size() - 1;
        for (size_t slot = CaseInsensitiveHash(name) & mask;; slot = (slot + 1) & mask) {
            const uint32_t entry = slots_[slot];
            if (entry == 0) {
                slots_[slot] = static_cast<uint32_t>(number + 1);
                ++count_;
                return;
            }
            if (SameText(nameOf(entry - 1), name)) return;
        }
    }

private:
    template <typename NameOf>
    void Grow(NameOf&& nameOf) {
        std::vector<uint32_t> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
        const size_t mask = slots_.size() - 1;
        for (uint32_t entry : old) {
            if (entry == 0) continue;
            size_t slot = CaseInsensitiveHash(nameOf(entry - 1)) & mask;
            while (slots_[slot] != 0) slot = (slot + 1) & mask;
            slots_[slot] = entry;
        }
    }

    std::vector<uint32_t> slots_; // number + 1, 0 for free
    size_t count_ = 0;
};

} // namespace clientlist
