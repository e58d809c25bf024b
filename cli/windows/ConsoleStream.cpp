/*
 * Collects output in pending_ and writes it out on each newline, on flush and on destruction. A
 * console handle gets UTF-16 through WriteConsoleW, and any other handle gets the raw bytes
 * through WriteFile. A UTF-8 character cut off at the end of the buffer is held back until its
 * remaining bytes arrive.
 */
#include "ConsoleStream.h"

#include "WideText.h"

#include <windows.h>

namespace clientlist::windows {

ConsoleStreamBuffer::ConsoleStreamBuffer(unsigned long standardHandle) : handle_(GetStdHandle(standardHandle)) {
    DWORD mode = 0;
    // GetConsoleMode fails on a file or pipe, so redirected output takes the WriteFile path.
    console_ = handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr && GetConsoleMode(handle_, &mode);
}

ConsoleStreamBuffer::~ConsoleStreamBuffer() { sync(); }

ConsoleStreamBuffer::int_type ConsoleStreamBuffer::overflow(int_type c) {
    if (c != traits_type::eof()) pending_ += traits_type::to_char_type(c);
    // Single characters, including std::endl's newline, come through here, which makes the stream
    // line-buffered.
    if (c == '\n') sync();
    return traits_type::not_eof(c);
}

// Bulk text is only buffered, so a newline inside it is written at the next newline character or
// flush.
std::streamsize ConsoleStreamBuffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<size_t>(count));
    return count;
}

int ConsoleStreamBuffer::sync() {
    // Without a usable handle, the buffered text is dropped and the call still reports success.
    if (pending_.empty() || handle_ == INVALID_HANDLE_VALUE || handle_ == nullptr) {
        pending_.clear();
        return 0;
    }
    // Only whole UTF-8 characters go out; a character cut at the end waits for its rest.
    size_t whole = pending_.size();
    size_t back = 0;
    while (back < 3 && back < whole && (static_cast<unsigned char>(pending_[whole - 1 - back]) & 0xC0) == 0x80) ++back;
    if (back < whole) {
        const unsigned char lead = static_cast<unsigned char>(pending_[whole - 1 - back]);
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need > back + 1) whole -= back + 1;
    }
    const std::string_view out(pending_.data(), whole);
    bool ok = true;
    if (console_) {
        const std::wstring text = Wide(out);
        DWORD written = 0;
        ok = text.empty() || WriteConsoleW(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        for (std::string_view rest = out; ok && !rest.empty();) {
            DWORD written = 0;
            // WriteFile may write only part of the text, so the loop resends the rest. A failure
            // or a zero-byte write ends the loop.
            ok = WriteFile(handle_, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) && written > 0;
            rest.remove_prefix(written);
        }
    }
    // Only the part that was handed over is erased, even when the write failed.
    pending_.erase(0, whole);
    return ok ? 0 : -1;
}

} // namespace clientlist::windows
