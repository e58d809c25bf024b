// A folder made read-only the way a café server's is for the operator, also when the tests
// run as root (as CI does): root would write anyway, so it sets aside the capabilities that
// override file permissions while the folder is read-only, and takes them up again after.
#include "TestSupport.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace clientlist::test {

namespace {

using Capabilities = __user_cap_data_struct[_LINUX_CAPABILITY_U32S_3];

bool GetCapabilities(Capabilities& data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(Capabilities& data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

// Whether a new file can be made in the folder, tried with the plainest call there is.
bool TakesNewFile(const std::string& folder) {
    const std::string trial = folder + "/.read-only-trial";
    const int fd = open(trial.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(trial.c_str());
    return true;
}

} // namespace

struct ReadOnlyFolder::Saved {
    mode_t mode = 0700;
    bool capabilitiesChanged = false;
    Capabilities capabilities{};
};

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder) : folder_(folder), saved_(new Saved) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) saved_->mode = info.st_mode & 07777;
    if (chmod(folder.c_str(), 0555) != 0) {
        whyNot_ = std::string("chmod failed: ") + std::strerror(errno);
        return;
    }
    // This thread only (capabilities are per thread); the tests run conversions on it.
    if (GetCapabilities(saved_->capabilities)) {
        Capabilities reduced;
        std::memcpy(reduced, saved_->capabilities, sizeof reduced);
        reduced[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        saved_->capabilitiesChanged = SetCapabilities(reduced);
    }
    if (TakesNewFile(folder))
        whyNot_ =
            "this process may write into a folder of mode 0555 (it runs with privileges that cannot be set aside)";
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (saved_->capabilitiesChanged) SetCapabilities(saved_->capabilities);
    chmod(folder_.c_str(), saved_->mode);
    delete saved_;
}

} // namespace clientlist::test
