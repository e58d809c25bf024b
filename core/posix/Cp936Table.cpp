#include "Cp936Table.h"

#include "Cp936Extras.h"
#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <vector>

namespace clientlist {

namespace {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;

bool IsLead(unsigned char c) { return c >= kFirstLead && c <= kLastLead; }
bool IsTrail(unsigned char c) { return c >= kFirstTrail && c <= kLastTrail && c != 0x7F; }

// RAII holder of one iconv conversion descriptor.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much as it can; returns false at a sequence it cannot convert (or one cut
    // off at the end), where in points then.
    bool Run(const char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
        char* from = const_cast<char*>(in);
        const size_t rc = iconv(cd_, &from, &inLeft, &out, &outLeft);
        in = from;
        if (rc != static_cast<size_t>(-1)) return true;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // back to the initial state for the next call
        return false;
    }

  private:
    iconv_t cd_;
};

// Each pair's character (0: none), and each byte's from 80 to FF on its own.
class DecodingTable {
  public:
    DecodingTable() {
        Iconv gbk("UTF-16LE", "GBK");
        for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) ReadRow(gbk, lead);
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            const char in[1] = {static_cast<char>(byte)};
            singles_[byte - 0x80] = ConvertOne(gbk, in, 1);
        }
        for (const Cp936ExtraRun& run : Cp936ExtraRuns())
            for (unsigned k = 0; k < run.length; ++k) {
                const unsigned pair = run.pair + k;
                pairs_[Index(pair >> 8, pair & 0xFF)] = static_cast<uint16_t>(run.character + k);
            }
        singles_[0xFF - 0x80] = static_cast<uint16_t>(kCp936ByteFF);
    }

    uint16_t Pair(unsigned char lead, unsigned char trail) const { return pairs_[Index(lead, trail)]; }
    uint16_t Single(unsigned char byte) const { return singles_[byte - 0x80]; }

  private:
    static size_t Index(unsigned lead, unsigned trail) { return (lead - kFirstLead) * kTrails + (trail - kFirstTrail); }

    // The characters of one BMP unit the bytes give, or 0 when they give anything else.
    static uint16_t ConvertOne(Iconv& gbk, const char* bytes, size_t size) {
        char unit[8];
        char* out = unit;
        size_t outLeft = sizeof unit;
        const char* in = bytes;
        size_t inLeft = size;
        if (!gbk.Run(in, inLeft, out, outLeft) || inLeft != 0 || out - unit != 2) return 0;
        return static_cast<uint16_t>(static_cast<unsigned char>(unit[0]) | static_cast<unsigned char>(unit[1]) << 8);
    }

    // The row's pairs in one call where each gives one unit; a pair iconv refuses is
    // skipped whole and left at 0.
    void ReadRow(Iconv& gbk, unsigned lead) {
        std::string row;
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            row += static_cast<char>(lead);
            row += static_cast<char>(IsTrail(static_cast<unsigned char>(trail)) ? trail : kFirstTrail);
        }
        std::array<char, kTrails * 8> units{}; // room for more than one unit a pair, which is then seen
        const char* in = row.data();
        size_t inLeft = row.size();
        size_t pair = 0;
        while (inLeft > 0) {
            char* out = units.data();
            size_t outLeft = units.size();
            const char* start = in;
            const bool whole = gbk.Run(in, inLeft, out, outLeft);
            const size_t pairs = static_cast<size_t>(in - start) / 2;
            if (static_cast<size_t>(out - units.data()) != pairs * 2 || (in - start) % 2 != 0) {
                return ReadRowPairByPair(gbk, lead); // not one unit a pair: ask pair by pair
            }
            for (size_t k = 0; k < pairs; ++k)
                pairs_[Index(lead, kFirstTrail + pair + k)] = static_cast<uint16_t>(
                    static_cast<unsigned char>(units[2 * k]) | static_cast<unsigned char>(units[2 * k + 1]) << 8);
            pair += pairs;
            if (whole) break;
            ++pair; // refused: no character
            in += 2;
            inLeft -= 2;
        }
        pairs_[Index(lead, 0x7F)] = 0;
    }

    void ReadRowPairByPair(Iconv& gbk, unsigned lead) {
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            pairs_[Index(lead, trail)] = IsTrail(static_cast<unsigned char>(trail)) ? ConvertOne(gbk, bytes, 2) : 0;
        }
    }

    std::array<uint16_t, (kLastLead - kFirstLead + 1) * kTrails> pairs_{};
    std::array<uint16_t, 0x80> singles_{};
};

const DecodingTable& Decoding() {
    static const DecodingTable table;
    return table;
}

// The bytes of each BMP character: a pair as lead << 8 | trail, a single byte as itself,
// 0 when the code page lacks the character.
class EncodingTable {
  public:
    uint16_t Bytes(char32_t character) const {
        const Block* block = blocks_[character >> 8].load(std::memory_order_acquire);
        if (!block) block = Fill(character >> 8);
        return (*block)[character & 0xFF];
    }

  private:
    using Block = std::array<uint16_t, 256>;

    const Block* Fill(unsigned high) const {
        std::lock_guard<std::mutex> lock(filling_);
        if (const Block* done = blocks_[high].load(std::memory_order_acquire)) return done;
        auto block = std::make_unique<Block>();
        Iconv& gbk = encoder_;
        for (unsigned low = 0; low < 256; ++low) {
            const char32_t character = high << 8 | low;
            if (const auto extra = Cp936ExtraBytes(character)) {
                (*block)[low] = *extra;
                continue;
            }
            if (character >= 0xD800 && character <= 0xDFFF) continue; // no character of its own
            const char unit[2] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
            char bytes[4];
            char* out = bytes;
            size_t outLeft = sizeof bytes;
            const char* in = unit;
            size_t inLeft = sizeof unit;
            if (!gbk.Run(in, inLeft, out, outLeft)) continue;
            const size_t size = static_cast<size_t>(out - bytes);
            if (size == 1) (*block)[low] = static_cast<unsigned char>(bytes[0]);
            else if (size == 2)
                (*block)[low] = static_cast<uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                                      static_cast<unsigned char>(bytes[1]));
        }
        const Block* filled = block.get();
        owned_.push_back(std::move(block));
        blocks_[high].store(filled, std::memory_order_release);
        return filled;
    }

    mutable std::array<std::atomic<const Block*>, 256> blocks_{};
    mutable std::mutex filling_;
    mutable Iconv encoder_{"GBK", "UTF-16LE"}; // opened once: opening costs more than a block
    mutable std::vector<std::unique_ptr<Block>> owned_;
};

const EncodingTable& Encoding() {
    static const EncodingTable table;
    return table;
}

// Copies the ASCII run at the start of the bytes to put, eight bytes at a time, and returns
// its length. Short runs (names, values) go byte by byte: no call for a few bytes.
size_t CopyAsciiRun(const char* bytes, size_t size, char* put) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (word & 0x8080808080808080ull) break;
        std::memcpy(put + i, &word, sizeof word);
    }
    for (; i < size && static_cast<unsigned char>(bytes[i]) < 0x80; ++i) put[i] = bytes[i];
    return i;
}

// Writes the UTF-8 of a BMP character at out; returns the bytes written.
size_t PutUtf8(char* out, uint16_t unit) {
    if (unit < 0x80) {
        out[0] = static_cast<char>(unit);
        return 1;
    }
    if (unit < 0x800) {
        out[0] = static_cast<char>(0xC0 | unit >> 6);
        out[1] = static_cast<char>(0x80 | (unit & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | unit >> 12);
    out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (unit & 0x3F));
    return 3;
}

// The character of the well-formed three-byte sequence at bytes (most of CJK), or 0.
char32_t ThreeByteCharacter(const unsigned char* bytes, size_t available) {
    if (available < 3 || (bytes[0] & 0xF0) != 0xE0 || (bytes[1] & 0xC0) != 0x80 || (bytes[2] & 0xC0) != 0x80) return 0;
    const char32_t character = (bytes[0] & 0x0F) << 12 | (bytes[1] & 0x3F) << 6 | (bytes[2] & 0x3F);
    return character >= 0x800 && (character < 0xD800 || character > 0xDFFF) ? character : 0;
}

// Input is converted a block at a time into a buffer on the stack, which then goes to the
// output in one piece: no growing the output byte by byte.
constexpr size_t kBlock = 4096;

} // namespace

void DecodeCp936(std::string_view bytes, std::string& out) {
    const DecodingTable& table = Decoding();
    char buffer[3 * kBlock + 3]; // a byte gives at most three bytes of UTF-8
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t blockEnd = std::min(bytes.size(), i + kBlock);
        char* put = buffer;
        while (i < blockEnd) {
            const size_t ascii = CopyAsciiRun(bytes.data() + i, blockEnd - i, put);
            put += ascii;
            i += ascii;
            if (i == blockEnd) break;
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (IsLead(c) && i + 1 < bytes.size() && IsTrail(static_cast<unsigned char>(bytes[i + 1]))) {
                if (const uint16_t unit = table.Pair(c, static_cast<unsigned char>(bytes[i + 1]))) {
                    put += PutUtf8(put, unit);
                    i += 2; // may end one byte past the block: the buffer has room for it
                    continue;
                }
            }
            const uint16_t unit = table.Single(c);
            if (unit) put += PutUtf8(put, unit);
            else *put++ = '?';
            ++i;
        }
        out.append(buffer, static_cast<size_t>(put - buffer));
    }
}

void EncodeCp936(std::string_view utf8, std::string& out) {
    const EncodingTable& table = Encoding();
    char buffer[kBlock + 4]; // never more bytes than the UTF-8 took
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t blockEnd = std::min(utf8.size(), i + kBlock);
        char* put = buffer;
        while (i < blockEnd) {
            const size_t ascii = CopyAsciiRun(utf8.data() + i, blockEnd - i, put);
            put += ascii;
            i += ascii;
            if (i == blockEnd) break;
            size_t length = 3;
            uint32_t character =
                ThreeByteCharacter(reinterpret_cast<const unsigned char*>(utf8.data()) + i, utf8.size() - i);
            if (character == 0) character = DecodeUtf8At(utf8.substr(i), length);
            if (length == 0) {
                const size_t invalid = InvalidUtf8Length(utf8.data() + i, utf8.size() - i);
                *put++ = '?';
                if (invalid == 4) *put++ = '?'; // as iconv's pass counts a stretch of four
                i += invalid;
                continue;
            }
            i += length;
            if (character > 0xFFFF) { // two UTF-16 units, as on Windows
                *put++ = '?';
                *put++ = '?';
                continue;
            }
            const uint16_t encoded = table.Bytes(character);
            if (encoded == 0) {
                *put++ = '?';
            } else if (encoded < 0x100) {
                *put++ = static_cast<char>(encoded);
            } else {
                *put++ = static_cast<char>(encoded >> 8);
                *put++ = static_cast<char>(encoded & 0xFF);
            }
        }
        out.append(buffer, static_cast<size_t>(put - buffer));
    }
}

} // namespace clientlist
