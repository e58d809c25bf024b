// Whole-file reading and the atomic replacement of an output file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace clientlist {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A folder that takes no new file (no permission, a read-only medium, a full disk): nothing
// can be saved there.
struct FolderNotWritableError : FileError {
    FolderNotWritableError(const std::string& folder, const std::string& reason);
    std::string folder; // as the caller named it; "" for the current directory
    std::string reason; // the system's own words
};

bool RegularFileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Raises FolderNotWritableError unless a new file can be created in the folder ("" for the
// current directory). The trial file is removed at once; nothing else changes.
void CheckFolderTakesNewFile(const std::string& folder);

// Where the directory part of a path ends: after its last "/" (on Windows its last "\", "/"
// or ":"); 0 when it has none.
size_t DirectoryEnd(std::string_view path);

// The name inside the folder: joined with the platform's separator unless the folder ends in one.
std::string PathInFolder(std::string_view folder, std::string_view name);

// On Windows, the absolute "\\?\" form of the path ("\\?\UNC\server\share\..." for a share),
// which the system's file functions take at any length; elsewhere nothing, as no such limit
// exists. For libraries that open files themselves.
std::optional<std::string> ExtendedLengthPath(const std::string& path);

// A form of a folder's path the desktop's file manager opens: on Windows, for a folder whose
// path is too long for Explorer, its short (8.3) form where the volume keeps one; otherwise
// the path as it is.
std::string PathForFileManager(const std::string& folder);

// Paths are UTF-8 text inside the program; these turn them into the platform's own paths
// and back (on Windows, wide-character paths), never through a local code page.
std::filesystem::path NativePath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

// A file open for reading, closed with the object. FileError with the system's reason when
// it cannot be opened or read.
class InputFile {
  public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to size bytes; 0 at the end of the file.
    size_t Read(char* buffer, size_t size);
    // Up to size bytes from the given offset, the read position untouched; 0 past the end.
    size_t ReadAt(uint64_t offset, char* buffer, size_t size) const;
    size_t Size() const;

  private:
    std::string path_;
    std::intptr_t handle_ = -1; // the descriptor, or the Windows file handle
    uint64_t position_ = 0;     // where Read goes on
};

// The whole content (or its first maxBytes); FileError with the system's reason when it
// cannot be read.
std::string ReadWholeFile(const std::string& path, size_t maxBytes = SIZE_MAX);

// Writes the bytes to a temporary file beside path and renames it over path, so that a
// failure at any point leaves an earlier file exactly as it was and no temporary behind.
// FolderNotWritableError when the folder takes no new file.
// A new file gets the usual permissions (0666 less the umask); a replaced one keeps its mode.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// The same for content produced piece by piece, so that a large file never has to be held
// whole in memory: produce calls the sink with each chunk in order.
using ChunkSink = std::function<void(std::string_view)>;
using ChunkProducer = std::function<void(const ChunkSink&)>;
void WriteFileAtomically(const std::string& path, const ChunkProducer& produce);

} // namespace clientlist
