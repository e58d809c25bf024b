// Files on Windows: wide-character paths throughout, in the "\\?\" form that has no length
// limit (LongPath.h), and a new "Client.list" written to a temporary file in the same folder,
// flushed to disk, then put in place with ReplaceFileW (which keeps the earlier file's
// attributes and security) or MoveFileExW when there was none.
#include "FileIO.h"
#include "LongPath.h"
#include "Messages.h"
#include "WideText.h"

#include <windows.h>

#include <random>

namespace clientlist {

using windows::ApiPath;
using windows::Narrow;
using windows::SystemMessage;
using windows::WithoutExtendedPrefix;

namespace {

// Builds the chosen message from the path and the system's text for a Windows error code.
template <Msg what>
std::string Reason(const std::string& path, DWORD error) {
    return Say<what>(path, SystemMessage(error));
}

// InputFile keeps its handle as an integer; this turns it back into a HANDLE.
HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Closes the handle and deletes the temporary file unless released.
class TemporaryFile {
  public:
    // Tries up to 100 random names; only a name clash moves on to another name, and success or any
    // other error ends the loop. CREATE_NEW with no sharing never opens an existing file. error_
    // starts as ERROR_FILE_EXISTS, so the loop runs at least once and 100 clashes leave created()
    // false. The directory ends in a separator or is empty, so the name is appended directly.
    explicit TemporaryFile(const std::string& directory) {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
            path_ = ApiPath(directory + ".Client.list." + std::to_string(random()) + ".tmp");
            handle_ = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            error_ = handle_ == INVALID_HANDLE_VALUE ? GetLastError() : 0;
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) break;
        }
    }
    ~TemporaryFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        // created() still holds after closeNow, so an unreleased file is deleted even once its
        // handle is closed.
        if (created() && !released_) DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool created() const { return error_ == 0; }
    DWORD error() const { return error_; }
    HANDLE handle() const { return handle_; }
    const std::wstring& path() const { return path_; }
    // Reports whether CloseHandle succeeded; the caller reads GetLastError right after.
    bool closeNow() {
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }
    void release() { released_ = true; }

  private:
    std::wstring path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD error_ = ERROR_FILE_EXISTS;
    bool released_ = false;
};

} // namespace

// '\\', '/' and ':' all end a directory, so "C:file" gives 2 and a drive-relative name keeps its
// drive as the directory.
size_t DirectoryEnd(std::string_view path) {
    const size_t end = path.find_last_of("\\/:");
    return end == std::string_view::npos ? 0 : end + 1;
}

std::string PathInFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // No backslash is added after a folder that already ends in a separator or a drive colon, so
    // "C:" with "x" gives "C:x".
    if (!path.empty() && DirectoryEnd(path) != path.size()) path += '\\';
    return path.append(name);
}

// Always gives a value here: the "\\?\" form, back in UTF-8.
std::optional<std::string> ExtendedLengthPath(const std::string& path) { return Narrow(ApiPath(path)); }

// A folder whose plain form is shorter than MAX_PATH comes back unchanged. A longer one is tried
// in its short (8.3) form. The first call returns the buffer size including the terminator, and
// the second returns the length without it, so length >= size means it did not fit. Any failure,
// or a short form still MAX_PATH or longer, returns the folder as given.
std::string PathForFileManager(const std::string& folder) {
    const std::wstring extended = ApiPath(folder);
    if (folder.empty() || WithoutExtendedPrefix(extended).size() < MAX_PATH) return folder;
    const DWORD size = GetShortPathNameW(extended.c_str(), nullptr, 0);
    if (size == 0) return folder;
    std::wstring shortForm(size, L'\0');
    const DWORD length = GetShortPathNameW(extended.c_str(), shortForm.data(), size);
    if (length == 0 || length >= size) return folder;
    shortForm = WithoutExtendedPrefix(std::wstring_view(shortForm).substr(0, length));
    return shortForm.size() < MAX_PATH ? Narrow(shortForm) : folder;
}

bool RegularFileExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(ApiPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(ApiPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An empty name gives the folder with a trailing separator, the form TemporaryFile appends to.
void CheckFolderTakesNewFile(const std::string& folder) {
    TemporaryFile trial(PathInFolder(folder, ""));
    if (!trial.created()) throw FolderNotWritableError(folder, SystemMessage(trial.error()));
}

InputFile::InputFile(const std::string& path) : path_(path) {
    // Others may go on reading and even writing it: the product that wrote it may still run.
    HANDLE file =
        CreateFileW(ApiPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw FileError(Reason<Msg::FileCannotOpen>(path, GetLastError()));
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

InputFile::~InputFile() { CloseHandle(AsHandle(handle_)); }

// An OVERLAPPED on this synchronous handle sets where each read starts. Requests are capped at 1u
// << 30 bytes so the count fits a DWORD. The loop runs until size is filled, ERROR_HANDLE_EOF or 0
// bytes ends the file, or another error throws.
size_t InputFile::ReadAt(uint64_t offset, char* buffer, size_t size) const {
    size_t total = 0;
    while (total < size) {
        OVERLAPPED at{};
        const uint64_t where = offset + total;
        at.Offset = static_cast<DWORD>(where);
        at.OffsetHigh = static_cast<DWORD>(where >> 32);
        const DWORD ask = static_cast<DWORD>(std::min<size_t>(size - total, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(AsHandle(handle_), buffer + total, ask, &got, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) break;
            throw FileError(Reason<Msg::FileCannotRead>(path_, error));
        }
        if (got == 0) break;
        total += got;
    }
    return total;
}

// A failed call and a size of zero or less both give 0.
size_t InputFile::Size() const {
    LARGE_INTEGER size{};
    return GetFileSizeEx(AsHandle(handle_), &size) && size.QuadPart > 0 ? static_cast<size_t>(size.QuadPart) : 0;
}

// The new list is written to a temporary file in the target's folder and flushed. Only then is the
// target's state checked and the file put in place, so readers never see a half-written list.
void WriteFileAtomically(const std::string& path, const ChunkProducer& produce) {
    const std::string directory = path.substr(0, DirectoryEnd(path));
    TemporaryFile temp(directory);
    if (!temp.created()) throw FolderNotWritableError(directory, SystemMessage(temp.error()));

    produce([&](std::string_view chunk) {
        while (!chunk.empty()) {
            // WriteFile takes a DWORD count, so each call asks for at most 1u << 30 bytes; a short
            // write leaves the rest of the chunk for the next pass.
            const DWORD ask = static_cast<DWORD>(std::min<size_t>(chunk.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(temp.handle(), chunk.data(), ask, &written, nullptr))
                throw FileError(Reason<Msg::FileCannotWrite>(path, GetLastError()));
            chunk.remove_prefix(written);
        }
    });
    // Flushing before the swap keeps the replaced name from pointing at data still in cache.
    if (!FlushFileBuffers(temp.handle())) throw FileError(Reason<Msg::FileCannotWrite>(path, GetLastError()));
    if (!temp.closeNow()) throw FileError(Reason<Msg::FileCannotWrite>(path, GetLastError()));

    const std::wstring target = ApiPath(path);
    // A folder at the target is refused outright. An existing file is checked for locks. With no
    // file at all, ReplaceFileW fails with ERROR_FILE_NOT_FOUND and the move below takes over.
    const DWORD existing = GetFileAttributesW(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY))
        throw FileError(Say<Msg::FileIsAFolder>(path));
    // A list another program holds open without sharing cannot be replaced: found out before
    // ReplaceFileW, which under Wine leaves a temporary file of its own in the folder then.
    if (existing != INVALID_FILE_ATTRIBUTES) {
        // Opening for DELETE with full sharing fails with a sharing violation only when another
        // handle denies delete access. Any other failure is left for ReplaceFileW to report.
        HANDLE held = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
            throw FileError(Reason<Msg::FileCannotReplace>(path, ERROR_SHARING_VIOLATION));
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    }
    if (!ReplaceFileW(target.c_str(), temp.path().c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                      nullptr)) {
        DWORD error = GetLastError();
        // No earlier file to replace: move the new one into place.
        if (error == ERROR_FILE_NOT_FOUND && MoveFileExW(temp.path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            temp.release();
            return;
        }
        // When the move was tried and failed, its own error is reported instead of
        // ERROR_FILE_NOT_FOUND.
        if (error == ERROR_FILE_NOT_FOUND) error = GetLastError();
        throw FileError(Reason<Msg::FileCannotReplace>(path, error));
    }
    // Released only after a successful replace, so every throw above deletes the temporary file.
    temp.release();
}

} // namespace clientlist
