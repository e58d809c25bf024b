// The parts of file handling that are the same on every platform; the system calls are in
// posix/FileSystem.cpp and windows/FileSystem.cpp.
#include "FileIO.h"
#include "Messages.h"

#include <algorithm>

namespace clientlist {

// The message names the current directory "." when folder is empty, while the folder field keeps
// "" as the caller gave it.
FolderNotWritableError::FolderNotWritableError(const std::string& folder, const std::string& reason)
    : FileError(Say<Msg::FolderTakesNoFile>(folder.empty() ? std::string(".") : folder, reason)), folder(folder),
      reason(reason) {}

std::filesystem::path NativePath(const std::string& utf8) {
    // Each byte becomes one char8_t, so the path constructor reads the text as UTF-8.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

size_t InputFile::Read(char* buffer, size_t size) {
    // Advances only by what was actually read, so a short read at the end leaves the position at
    // the file's size.
    const size_t n = ReadAt(position_, buffer, size);
    position_ += n;
    return n;
}

std::string ReadWholeFile(const std::string& path, size_t maxBytes) {
    InputFile file(path);
    std::string content;
    // Reserves no more than the file's size, so the default SIZE_MAX does not allocate up front.
    content.reserve(std::min(maxBytes, file.Size()));
    char buffer[1 << 16];
    while (content.size() < maxBytes) {
        // Never asks for more than the bytes still allowed, so the content stops exactly at
        // maxBytes.
        const size_t n = file.Read(buffer, std::min(sizeof buffer, maxBytes - content.size()));
        if (n == 0) break;
        content.append(buffer, n);
    }
    return content;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    WriteFileAtomically(path, [&](const ChunkSink& write) { write(bytes); });
}

} // namespace clientlist
