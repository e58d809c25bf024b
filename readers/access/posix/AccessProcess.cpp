// The reading process on POSIX systems: a fork that runs libmdb, with its address space
// limited, talking over a socket pair.
#include "AccessProcess.h"

#include "AccessDatabase.h" // AccessError
#include "AccessServer.h"
#include "LibMdbDatabase.h"
#include "Messages.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace clientlist {

namespace {

// The reading process may take this much memory beyond what it starts with: plenty for any
// workstation table, and a file that makes libmdb ask for more ends the process, not the machine.
constexpr uint64_t kReadingMemory = 2ull << 30;

void LimitMemoryOfThisProcess() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    if (!read) return;
    const uint64_t limit = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + kReadingMemory;
    rlimit current{};
    if (getrlimit(RLIMIT_AS, &current) != 0 || (current.rlim_cur != RLIM_INFINITY && current.rlim_cur <= limit)) return;
    current.rlim_cur = limit;
    setrlimit(RLIMIT_AS, &current);
}

void ReadWithLibMdb(AccessChannel& channel, const std::string& path) { ServeAccessQueries<MdbDatabase>(channel, path); }

} // namespace

AccessReadingProcess DefaultAccessReadingProcess() { return ReadWithLibMdb; }

AccessProcess::AccessProcess(const AccessReadingProcess& process, const std::string& path) {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw AccessError(Say<Msg::AccessCannotRead>(std::strerror(errno)));
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(sockets[0]);
        close(sockets[1]);
        throw AccessError(Say<Msg::AccessCannotRead>(std::strerror(error)));
    }
    if (pid == 0) {
        // The reading process: serve, then leave without running anything of the program's.
        close(sockets[0]);
        LimitMemoryOfThisProcess();
        try {
            AccessChannel channel(sockets[1]);
            process(channel, path);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(sockets[1]);
    process_ = pid;
    running_ = true;
    channel_.emplace(sockets[0]);
}

AccessProcess::~AccessProcess() {
    channel_.reset(); // a process still waiting for a statement ends at this
    Stop();
}

std::string AccessProcess::Stop() {
    if (!running_) return Say<Msg::ReaderAlreadyStopped>();
    const pid_t pid = static_cast<pid_t>(process_);
    kill(pid, SIGKILL); // no effect on one that has ended already
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    running_ = false;
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        return Say<Msg::ReaderStoppedOnSignal>(std::to_string(WTERMSIG(status)), strsignal(WTERMSIG(status)));
    return Say<Msg::ReaderEndedEarly>();
}

} // namespace clientlist
