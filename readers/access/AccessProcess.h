// The process that reads an Access file for the program (posix/AccessProcess.cpp forks one;
// windows/AccessProcess.cpp starts clientlist-access.exe), and the channel to it.
#pragma once

#include "AccessChannel.h"
#include "PrivateFolder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace clientlist {

#ifdef _WIN32
// A program that reads the file: its path (UTF-8) and the words that stand before the file's
// path on its command line. It answers requests on its standard input and output.
struct AccessReadingProcess {
    std::string program;
    std::vector<std::string> arguments;
};
#else
// A function run in a process of its own: it answers requests on the channel until it closes.
using AccessReadingProcess = void (*)(AccessChannel& channel, const std::string& path);
#endif

// The reading process this platform uses: libmdb in a forked process on POSIX systems; on
// Windows clientlist-access.exe beside the program, a 32-bit program because the Access
// driver every Windows has is 32-bit only.
AccessReadingProcess DefaultAccessReadingProcess();

class AccessProcess {
  public:
    // Raises AccessError when the process cannot be started (on Windows also when the file
    // cannot be copied for it).
    AccessProcess(const AccessReadingProcess& process, const std::string& path);
    ~AccessProcess(); // closes the channel, ends the process, and removes the copy
    AccessProcess(const AccessProcess&) = delete;
    AccessProcess& operator=(const AccessProcess&) = delete;

    bool Running() const { return running_; }
    AccessChannel& Channel() { return *channel_; }
    // Ends the process (it has nothing to save) and says how it ended.
    std::string Stop();

  private:
    std::optional<PrivateFolder> folder_; // Windows: the copy the driver reads (AccessSourceCopy.h)
    std::optional<AccessChannel> channel_;
    std::intptr_t process_ = 0; // the process id, or the process handle
    std::intptr_t job_ = 0;     // Windows: the job that limits the process's memory
    bool running_ = false;      // until it has been ended and reaped
};

} // namespace clientlist
