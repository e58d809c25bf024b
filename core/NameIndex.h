// Finds numbered names (sections, say) by name, ignoring the case of A to Z; the first number
// added under a name keeps it. The names themselves stay with the caller, who hands in a
// function from number to name. Each slot holds a number and 32 bits of its name's hash: a
// probe looks at a name only when those match, and growing never reads the names again.
#pragma once

#include "TextUtil.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace clientlist {

// Each byte of the word that is one of A to Z made a to z, every other byte as it was.
inline uint64_t FoldAsciiUpperCase(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const uint64_t low7 = word & ~kHigh;
    const uint64_t atLeastA = low7 + kOnes * (0x80 - 'A');     // high bit set where the byte is 'A' or above
    const uint64_t aboveZ = low7 + kOnes * (0x80 - 'Z' - 1);   // high bit set where it is above 'Z'
    const uint64_t upper = atLeastA & ~aboveZ & ~word & kHigh; // ASCII and A to Z
    return word | (upper >> 2);                                // 0x20: the lower-case letter
}

// A hash of the name with A to Z folded to a to z, eight bytes at a time: equal for names
// SameText finds equal.
inline uint64_t CaseInsensitiveHash(std::string_view name) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t hash = name.size() * kMultiplier;
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, name.data() + i, sizeof word);
        hash = (hash ^ FoldAsciiUpperCase(word)) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (i < name.size()) {
        uint64_t word = 0;
        std::memcpy(&word, name.data() + i, name.size() - i);
        hash = (hash ^ FoldAsciiUpperCase(word)) * kMultiplier;
    }
    hash ^= hash >> 32;
    return hash * 0xBF58476D1CE4E5B9ull;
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
