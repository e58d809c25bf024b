// A folder of the program's own among the system's temporary files, for private copies of a
// source that a library would otherwise write beside (SQLite's write-ahead log, the Access
// driver's lock file). It goes with the object. A process that dies first leaves its folder
// behind: the folder's name says which process made it, and RemoveAbandonedPrivateFolders,
// run when a program starts, removes those whose process is gone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace clientlist {

class PrivateFolder {
  public:
    PrivateFolder(); // FileError when it cannot be made
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Removes the private folders of processes that are gone, with everything in them; a folder
// that cannot be removed now stays for the next time. Never raises.
void RemoveAbandonedPrivateFolders();

// Which process made a private folder: its id, and when it started (ids are used again).
struct ProcessIdentity {
    uint64_t id = 0;
    uint64_t started = 0;
    bool operator==(const ProcessIdentity&) const = default;
};

// The name of a private folder of that process, and back (nothing for any other name).
std::string PrivateFolderName(const ProcessIdentity& owner, uint64_t serial);
std::optional<ProcessIdentity> PrivateFolderOwner(const std::string& name);

// The platform's part (posix/ and windows/).
ProcessIdentity ThisProcess();
// True also when it cannot be told: a folder is never taken from a process that may live.
bool ProcessIsRunning(const ProcessIdentity& process);

} // namespace clientlist
