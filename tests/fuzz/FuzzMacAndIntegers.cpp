// MAC and integer parsing, and the address conversions, on any text.
#include "IPv4.h"
#include "IntegerText.h"
#include "MacAddress.h"

#include <cstdint>
#include <string_view>

// ParseMac fills bytes only on success, so FormatMac runs only on a parsed address. NormalizeMac
// gets the raw text either way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    clientlist::MacBytes bytes{};
    if (clientlist::ParseMac(text, bytes)) (void)clientlist::FormatMac(bytes, ':');
    (void)clientlist::NormalizeMac(text, '-');
    // The signed result is cast to uint32_t, so a parsed -1 reaches the conversion as 4294967295
    // instead of being skipped.
    if (auto value = clientlist::ParseInt32(text)) (void)clientlist::NetIntToIPv4(static_cast<uint32_t>(*value));
    if (auto value = clientlist::ParseInt64(text)) (void)clientlist::IntToIPv4(static_cast<uint32_t>(*value));
    return 0;
}
