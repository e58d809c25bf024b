#include "AccessSourceCopy.h"

#include "AccessDatabase.h" // AccessError
#include "AccessFile.h"
#include "FileIO.h"
#include "Messages.h"
#include "WideText.h"

#include <windows.h>

#include <memory>

namespace clientlist {

using windows::SystemMessage;
using windows::Wide;

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

FileHandle Opened(HANDLE handle) { return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle); }

// Opened without sharing, or with a range locked: the program that holds it must let go first.
bool HeldByAnotherProgram(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// what: the file step that failed (Msg::FileCannotOpen, ...), said of the file.
template <Msg what>
[[noreturn]] void Fail(const std::string& file, DWORD error) {
    if (HeldByAnotherProgram(error)) throw AccessError(Say<Msg::AccessSourceInUse>());
    throw AccessError(Say<Msg::AccessCannotRead>(Say<what>(file, SystemMessage(error))));
}

// The copy keeps the source's extension when it is a plain one (the driver may go by it) and
// is otherwise named in ASCII: the copy's name is the program's own choice.
std::wstring CopyName(const std::string& source) {
    const std::wstring extension = NativePath(source).extension().wstring();
    bool plain = extension.size() >= 2 && extension.size() <= 8;
    for (size_t i = 1; plain && i < extension.size(); ++i) {
        const wchar_t c = extension[i];
        plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    }
    return L"source" + (plain ? extension : std::wstring(L".mdb"));
}

} // namespace

std::string CopyForTheAccessDriver(const std::string& source, const std::filesystem::path& folder) {
    // Everything shared: the old product may have the file open for writing, which is fine.
    const FileHandle in =
        Opened(CreateFileW(Wide(source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in) Fail<Msg::FileCannotOpen>(source, GetLastError());
    CheckAccessHeader(source); // a file of another kind is not copied at all

    const std::filesystem::path copy = folder / CopyName(source);
    const FileHandle out = Opened(CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!out) Fail<Msg::FileCannotCreate>(Utf8Path(copy), GetLastError());
    std::unique_ptr<char[]> buffer(new char[1 << 20]);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(in.get(), buffer.get(), 1 << 20, &read, nullptr))
            Fail<Msg::FileCannotRead>(source, GetLastError());
        if (read == 0) break;
        for (DWORD done = 0; done < read;) {
            DWORD written = 0;
            if (!WriteFile(out.get(), buffer.get() + done, read - done, &written, nullptr) || written == 0)
                Fail<Msg::FileCannotWrite>(Utf8Path(copy), GetLastError());
            done += written;
        }
    }
    return Utf8Path(copy);
}

} // namespace clientlist
