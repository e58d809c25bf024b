#include "Cp936Extras.h"

#include <iterator>

namespace clientlist {

namespace {

// Runs of pairs that map to consecutive private-use characters, in the order of the
// characters: the run's first character, its first pair, and its length (within a run the
// pairs' trail bytes count up by one). Read from MultiByteToWideChar(936); the Windows tests
// check every pair against it again.
struct Run {
    uint16_t character;
    uint16_t pair;
    uint16_t length;
};

constexpr Run kRuns[] = {
    {0xE000, 0xAAA1, 94}, {0xE05E, 0xABA1, 94}, {0xE0BC, 0xACA1, 94}, {0xE11A, 0xADA1, 94}, {0xE178, 0xAEA1, 94},
    {0xE1D6, 0xAFA1, 94}, {0xE234, 0xF8A1, 94}, {0xE292, 0xF9A1, 94}, {0xE2F0, 0xFAA1, 94}, {0xE34E, 0xFBA1, 94},
    {0xE3AC, 0xFCA1, 94}, {0xE40A, 0xFDA1, 94}, {0xE468, 0xFEA1, 94}, {0xE4C6, 0xA140, 63}, {0xE505, 0xA180, 33},
    {0xE526, 0xA240, 63}, {0xE565, 0xA280, 33}, {0xE586, 0xA340, 63}, {0xE5C5, 0xA380, 33}, {0xE5E6, 0xA440, 63},
    {0xE625, 0xA480, 33}, {0xE646, 0xA540, 63}, {0xE685, 0xA580, 33}, {0xE6A6, 0xA640, 63}, {0xE6E5, 0xA680, 33},
    {0xE706, 0xA740, 63}, {0xE745, 0xA780, 33}, {0xE766, 0xA2AB, 6},  {0xE76C, 0xA2E3, 2},  {0xE76E, 0xA2EF, 2},
    {0xE770, 0xA2FD, 2},  {0xE772, 0xA4F4, 11}, {0xE77D, 0xA5F7, 8},  {0xE785, 0xA6B9, 8},  {0xE78D, 0xA6D9, 7},
    {0xE794, 0xA6EC, 2},  {0xE796, 0xA6F3, 1},  {0xE797, 0xA6F6, 9},  {0xE7A0, 0xA7C2, 15}, {0xE7AF, 0xA7F2, 13},
    {0xE7BC, 0xA896, 11}, {0xE7C7, 0xA8BC, 1},  {0xE7C8, 0xA8BF, 1},  {0xE7C9, 0xA8C1, 4},  {0xE7CD, 0xA8EA, 21},
    {0xE7E2, 0xA958, 1},  {0xE7E3, 0xA95B, 1},  {0xE7E4, 0xA95D, 3},  {0xE7E7, 0xA989, 13}, {0xE7F4, 0xA997, 13},
    {0xE801, 0xA9F0, 15}, {0xE810, 0xD7FA, 5},  {0xE815, 0xFE50, 47}, {0xE844, 0xFE80, 33},
};

} // namespace

std::optional<char32_t> Cp936ExtraCharacter(uint16_t pair) {
    for (const Run& run : kRuns)
        if (pair >= run.pair && pair < run.pair + run.length) return char32_t(run.character + (pair - run.pair));
    return std::nullopt;
}

std::optional<uint16_t> Cp936ExtraBytes(char32_t character) {
    if (character == kCp936ByteFF) return uint16_t{0xFF};
    for (const Run& run : kRuns)
        if (character >= run.character && character < char32_t(run.character + run.length))
            return uint16_t(run.pair + (character - run.character));
    return std::nullopt;
}

} // namespace clientlist
