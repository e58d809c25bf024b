/*
 * Frames messages for the channel to the reading process: each is one kind byte, a 32-bit length
 * copied in host byte order, then the payload. Queue gathers frames in queued_ and writes them
 * once about 64 KiB have built up, while Send writes whatever has gathered. Receive fills buffer_
 * through ReadSome until a whole frame is present, then takes it by advancing start_. PackFields
 * and UnpackFields nest the same length prefix inside a payload.
 */
#include "AccessChannel.h"

#include "AccessDatabase.h" // AccessError
#include "Messages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace clientlist {

namespace {

// Rows of a workstation table are small; anything near this is a broken message.
constexpr uint32_t kMaxPayload = 256u << 20;

void AppendSize(std::string& out, uint32_t size) { out.append(reinterpret_cast<const char*>(&size), sizeof size); }

uint32_t SizeAt(std::string_view bytes) {
    uint32_t size;
    std::memcpy(&size, bytes.data(), sizeof size);
    return size;
}

} // namespace

AccessChannel::~AccessChannel() { Close(); }

// With the single-socket constructor, in_ and out_ hold the same handle, so it is closed only
// once. Resetting both makes a second Close, such as the destructor's, do nothing.
void AccessChannel::Close() {
    if (in_ != kClosed) CloseEnd(in_);
    if (out_ != kClosed && out_ != in_) CloseEnd(out_);
    in_ = out_ = kClosed;
}

bool AccessChannel::Queue(char kind, std::string_view payload) {
    if (payload.size() > kMaxPayload || !IsOpen()) return false;
    queued_ += kind;
    AppendSize(queued_, static_cast<uint32_t>(payload.size()));
    queued_.append(payload);
    // Below 65536 bytes the frame only waits; at or above it, everything queued is written, and
    // queued_ is emptied even when the write fails.
    if (queued_.size() < (64u << 10)) return true;
    const bool written = WriteAll(queued_);
    queued_.clear();
    return written;
}

bool AccessChannel::Send(char kind, std::string_view payload) {
    if (!Queue(kind, payload)) return false;
    // Queue may already have flushed, leaving nothing to write.
    const bool written = queued_.empty() || WriteAll(queued_);
    queued_.clear();
    return written;
}

AccessChannel::Received AccessChannel::Fill(size_t size, int timeoutMs) {
    char chunk[1 << 16];
    // Each ReadSome gets the whole timeoutMs, so the limit bounds each wait for bytes rather than
    // the whole frame.
    while (buffer_.size() - start_ < size) {
        size_t got = 0;
        if (Received read = ReadSome(chunk, sizeof chunk, timeoutMs, got); read != Received::Message) return read;
        buffer_.erase(0, start_); // messages taken leave room, once per read rather than per message
        start_ = 0;
        buffer_.append(chunk, got);
    }
    return Received::Message;
}

AccessChannel::Received AccessChannel::Receive(Message& message, std::chrono::milliseconds limit) {
    // A negative limit becomes -1, meaning no limit; larger values are capped to fit an int.
    const int timeoutMs = limit.count() < 0 ? -1 : static_cast<int>(std::min<int64_t>(limit.count(), INT32_MAX));
    constexpr size_t kHead = 1 + sizeof(uint32_t);
    if (!IsOpen()) return Received::Closed;
    if (Received head = Fill(kHead, timeoutMs); head != Received::Message) return head;
    const uint32_t size = SizeAt(std::string_view(buffer_).substr(start_ + 1));
    if (size > kMaxPayload) return Received::Closed;
    // For example, a 3-byte payload needs 5 + 3 = 8 bytes from start_.
    if (Received body = Fill(kHead + size, timeoutMs); body != Received::Message) return body;
    message.kind = buffer_[start_];
    message.payload.assign(buffer_, start_ + kHead, size);
    start_ += kHead + size;
    return Received::Message;
}

AccessChannel::Received AccessChannel::Receive(Message& message) {
    return Receive(message, std::chrono::milliseconds(-1));
}

// For example, {"ab"} packs to 4 + 4 + 2 = 10 bytes: the count, one length, then the field.
std::string PackFields(const std::vector<std::string>& fields) {
    std::string packed;
    AppendSize(packed, static_cast<uint32_t>(fields.size()));
    for (const std::string& field : fields) {
        AppendSize(packed, static_cast<uint32_t>(field.size()));
        packed.append(field);
    }
    return packed;
}

std::vector<std::string> UnpackFields(std::string_view payload) {
    auto take = [&](size_t size) {
        // A count or length larger than the bytes left throws instead of reading past the payload.
        if (payload.size() < size) throw AccessError(Say<Msg::AccessBrokenMessage>());
        std::string_view piece = payload.substr(0, size);
        payload.remove_prefix(size);
        return piece;
    };
    const uint32_t count = SizeAt(take(sizeof(uint32_t)));
    std::vector<std::string> fields;
    for (uint32_t i = 0; i < count; ++i) fields.emplace_back(take(SizeAt(take(sizeof(uint32_t)))));
    return fields;
}

} // namespace clientlist
