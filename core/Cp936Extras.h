// Code page 936 as Windows maps it, beyond GBK as other systems know it: 2,149 double-byte
// pairs (the user-defined areas AAA1-AFFE, F8A1-FEFE and A140-A7A0, and scattered unassigned
// pairs of rows A1-A9) map one to one onto the private-use characters U+E000-U+E864, and the
// single byte FF onto U+F8F5. Names in the products' files sometimes use them; a platform
// whose GBK lacks them uses these functions so that such names convert as on Windows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace clientlist {

// A run of pairs that map to consecutive private-use characters: the run's first character,
// its first pair, and its length (within a run the pairs' trail bytes count up by one).
struct Cp936ExtraRun {
    uint16_t character;
    uint16_t pair;
    uint16_t length;
};

// Every pair only Windows' code page 936 has, as runs in the order of their characters.
std::span<const Cp936ExtraRun> Cp936ExtraRuns();

// The character of a pair (lead byte << 8 | trail byte) that only Windows' code page 936 has.
std::optional<char32_t> Cp936ExtraCharacter(uint16_t pair);

// The pair (or, for U+F8F5, the single byte FF) of such a character.
std::optional<uint16_t> Cp936ExtraBytes(char32_t character);

constexpr char32_t kCp936ByteFF = 0xF8F5;

} // namespace clientlist
