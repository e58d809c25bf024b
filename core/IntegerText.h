// Integer parsing in the syntax the original platform's number conversion accepts:
// optional leading blanks, an optional sign, then decimal digits, or hex digits after
// "$", "0x" or "0X" (also after "x"/"X" alone, as that conversion allows).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace clientlist {

// The value when the whole text is such an integer within the 32-bit signed range.
std::optional<int32_t> ParseInt32(std::string_view text);

// The same with the 64-bit signed range.
std::optional<int64_t> ParseInt64(std::string_view text);

// The value, or 0 for anything that does not parse.
inline int32_t ParseInt32OrZero(std::string_view text) { return ParseInt32(text).value_or(0); }
inline int64_t ParseInt64OrZero(std::string_view text) { return ParseInt64(text).value_or(0); }

} // namespace clientlist
