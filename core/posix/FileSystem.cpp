// Files on POSIX systems: descriptors, mkstemp, fsync and rename.
#include "FileIO.h"
#include "Messages.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace clientlist {

namespace {

// Builds the message chosen by the template argument from the path and the C library's text for
// the errno value passed in.
template <Msg what>
std::string Reason(const std::string& path, int error) {
    return Say<what>(path, std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
  public:
    // mkstemp needs a writable NUL-terminated copy whose trailing "XXXXXX" it overwrites in place.
    // path_ takes the real name only on success, so after a failure path_ still holds the pattern,
    // created_ stays false and the destructor removes nothing.
    explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
        std::vector<char> buffer(path_.begin(), path_.end());
        buffer.push_back('\0');
        fd_ = mkstemp(buffer.data());
        created_ = fd_ >= 0;
        if (created_) path_.assign(buffer.data());
    }
    ~TemporaryFile() {
        if (fd_ >= 0) close(fd_);
        // Removal depends on created_ rather than fd_, because closeNow sets fd_ to -1 before the
        // rename. After release the file has become the target and must stay.
        if (created_ && !released_) unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // The close result is returned so a late write error reported by close still counts. fd_ is
    // cleared either way so the destructor does not close a second time.
    int closeNow() {
        int rc = close(fd_);
        fd_ = -1;
        return rc;
    }
    void release() { released_ = true; }

  private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool released_ = false;
};

// umask can only be read by setting it, so it is set to 0 and at once put back to the old mask.
mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

// Gives the index just past the last '/', or 0 without one. "a/b/c" gives 4, so substr(0, 4) is
// "a/b/"; a bare name gives an empty directory, which means the current one.
size_t DirectoryEnd(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// A '/' is added only to a non-empty folder that lacks one, so an empty folder yields the bare
// name.
std::string PathInFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path.append(name);
}

std::optional<std::string> ExtendedLengthPath(const std::string&) { return std::nullopt; }

std::string PathForFileManager(const std::string& folder) { return folder; }

bool RegularFileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// errno still holds mkstemp's error here, because the constructor makes no further calls after a
// failure.
void CheckFolderTakesNewFile(const std::string& folder) {
    TemporaryFile trial(PathInFolder(folder, ".Client.list.XXXXXX"));
    if (!trial.ok()) throw FolderNotWritableError(folder, std::strerror(errno));
}

InputFile::InputFile(const std::string& path) : path_(path) {
    handle_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle_ < 0) throw FileError(Reason<Msg::FileCannotOpen>(path, errno));
}

InputFile::~InputFile() { close(static_cast<int>(handle_)); }

// pread reads at the offset without moving a shared file position. An interrupted call is retried;
// a short count, 0 at end of file included, is returned as it is.
size_t InputFile::ReadAt(uint64_t offset, char* buffer, size_t size) const {
    for (;;) {
        const ssize_t n = pread(static_cast<int>(handle_), buffer, size, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) throw FileError(Reason<Msg::FileCannotRead>(path_, errno));
    }
}

// A failed fstat and a size of zero or less both give 0.
size_t InputFile::Size() const {
    struct stat info {};
    return fstat(static_cast<int>(handle_), &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
}

// The temporary file sits in the target's own directory so that rename stays on one file system
// and swaps the name in one step.
void WriteFileAtomically(const std::string& path, const ChunkProducer& produce) {
    const std::string directory = path.substr(0, DirectoryEnd(path));

    TemporaryFile temp(directory + ".Client.list.XXXXXX");
    if (!temp.ok()) throw FolderNotWritableError(directory, std::strerror(errno));

    struct stat existing {};
    // An existing target keeps its permission bits, setuid, setgid and sticky included. A new file
    // gets 0666 without the umask bits, so umask 022 gives 0644.
    mode_t mode = (stat(path.c_str(), &existing) == 0) ? (existing.st_mode & 07777) : (0666 & ~CurrentUmask());
    fchmod(temp.fd(), mode);

    // A partial write moves on through the chunk until all of it is written; EINTR repeats the
    // call.
    produce([&](std::string_view chunk) {
        const char* data = chunk.data();
        size_t left = chunk.size();
        while (left > 0) {
            ssize_t n = write(temp.fd(), data, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileError(Reason<Msg::FileCannotWrite>(path, errno));
            }
            data += n;
            left -= static_cast<size_t>(n);
        }
    });
    // Data reaches the disk before the rename, so the name never points at an unwritten file.
    // EINVAL, fsync's answer for files that cannot be synced, is let through.
    if (fsync(temp.fd()) != 0 && errno != EINVAL) throw FileError(Reason<Msg::FileCannotWrite>(path, errno));
    if (temp.closeNow() != 0) throw FileError(Reason<Msg::FileCannotWrite>(path, errno));
    if (rename(temp.path().c_str(), path.c_str()) != 0) throw FileError(Reason<Msg::FileCannotReplace>(path, errno));
    // Release happens only after the rename succeeds; any throw above leaves the temporary file to
    // be unlinked.
    temp.release();
}

} // namespace clientlist
