// A process on Linux: its id and its start time in clock ticks after boot, both from /proc.
#include "PrivateFolder.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace clientlist {

namespace {

// The 22nd field of /proc/PID/stat; the second, the program's name, may hold blanks and
// parentheses, so the fields are counted after its closing parenthesis.
std::optional<uint64_t> StartTime(uint64_t id) {
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    uint64_t started = 0;
    if (!(fields >> started)) return std::nullopt;
    return started;
}

} // namespace

ProcessIdentity ThisProcess() {
    const uint64_t id = static_cast<uint64_t>(getpid());
    return {id, StartTime(id).value_or(0)};
}

bool ProcessIsRunning(const ProcessIdentity& process) {
    const pid_t pid = static_cast<pid_t>(process.id);
    if (pid <= 0 || static_cast<uint64_t>(pid) != process.id) return false;
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    const std::optional<uint64_t> started = StartTime(process.id);
    return !started || *started == process.started; // another start: the id was used again
}

} // namespace clientlist
