// The Access channel's transport on Windows: two anonymous pipes. Anonymous pipes cannot be
// waited on with a time limit, so a limited receive looks at the pipe with PeekNamedPipe
// until bytes arrive, the writer goes, or the time is up.
#include "AccessChannel.h"

#include <windows.h>

#include <chrono>

namespace clientlist {

namespace {

HANDLE AsHandle(std::intptr_t end) { return reinterpret_cast<HANDLE>(end); }

} // namespace

void AccessChannel::CloseEnd(std::intptr_t end) { CloseHandle(AsHandle(end)); }

bool AccessChannel::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD ask = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
        if (!WriteFile(AsHandle(out_), bytes.data(), ask, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

AccessChannel::Received AccessChannel::ReadSome(char* chunk, size_t size, int timeoutMs, size_t& got) {
    const HANDLE pipe = AsHandle(in_);
    if (timeoutMs >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        DWORD waitMs = 0;
        for (;;) {
            DWORD available = 0;
            if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return Received::Closed;
            if (available > 0) {
                size = std::min<size_t>(size, available);
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) return Received::TimedOut;
            waitMs = std::min<DWORD>(waitMs + 1, 10); // answers come quickly; waiting long is rare
            Sleep(waitMs);
        }
    }
    DWORD read = 0;
    if (!ReadFile(pipe, chunk, static_cast<DWORD>(std::min<size_t>(size, 1u << 20)), &read, nullptr) || read == 0)
        return Received::Closed;
    got = read;
    return Received::Message;
}

} // namespace clientlist
