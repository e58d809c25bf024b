/*
 * Creates a uniquely named folder in the temporary directory and removes it when the object ends.
 * The folder's name encodes the creating process's id and start time plus a random serial.
 * RemoveAbandonedPrivateFolders parses those names back with PrivateFolderOwner and deletes the
 * folders whose process is no longer running.
 */
#include "PrivateFolder.h"

#include "FileIO.h"
#include "Messages.h"

#include <charconv>
#include <chrono>
#include <random>
#include <system_error>
#include <thread>

namespace clientlist {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "clientlist-private-";

// A file in the folder may still be open for a moment after the process that used it ended
// (Windows closes a dead process's handles a little later): try again for a while.
bool RemoveFolder(const fs::path& folder) {
    // Up to 41 tries, 50 ms apart, which is about two seconds in all.
    for (int attempt = 0;; ++attempt) {
        std::error_code error;
        fs::remove_all(folder, error);
        if (!error) return true;
        if (attempt == 40) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Accepts a number only when it fills the whole text, so "12x" and "" fail.
bool ParseNumber(std::string_view text, int base, uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string PrivateFolderName(const ProcessIdentity& owner, uint64_t serial) {
    // A 64-bit value needs at most 16 hex digits, plus one byte for the terminator. For id 1234,
    // start time 0x1a2b and serial 0xff, the result is "clientlist-private-1234-1a2b-ff".
    char started[17], unique[17];
    *std::to_chars(started, started + 16, owner.started, 16).ptr = 0;
    *std::to_chars(unique, unique + 16, serial, 16).ptr = 0;
    return std::string(kPrefix) + std::to_string(owner.id) + "-" + started + "-" + unique;
}

std::optional<ProcessIdentity> PrivateFolderOwner(const std::string& name) {
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(kPrefix.size());
    const size_t first = rest.find('-');
    // The id and the start time contain no dash; everything after the second dash is the serial.
    const size_t second = first == std::string_view::npos ? first : rest.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    ProcessIdentity owner;
    uint64_t serial = 0;
    // The serial is parsed only to check the name's form and is then dropped. The example name
    // gives {1234, 0x1a2b}.
    if (!ParseNumber(rest.substr(0, first), 10, owner.id) ||
        !ParseNumber(rest.substr(first + 1, second - first - 1), 16, owner.started) ||
        !ParseNumber(rest.substr(second + 1), 16, serial))
        return std::nullopt;
    return owner;
}

PrivateFolder::PrivateFolder() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) throw FileError(Say<Msg::NoTemporaryFolder>(error.message()));
    const ProcessIdentity self = ThisProcess();
    std::random_device random;
    for (int attempt = 0; path_.empty(); ++attempt) {
        // Two draws make a 64-bit serial.
        const uint64_t serial = (uint64_t(random()) << 32) | random();
        fs::path candidate = temporary / PrivateFolderName(self, serial);
        // Returns false without an error when the name already exists, which leads to another try.
        // An error, or more than 101 taken names, throws.
        if (fs::create_directory(candidate, error)) path_ = candidate;
        else if (error || attempt > 100)
            throw FileError(Say<Msg::CannotCreatePrivateFolder>(Utf8Path(temporary),
                                                                error ? error.message() : Say<Msg::EveryNameTaken>()));
    }
}

PrivateFolder::~PrivateFolder() { RemoveFolder(path_); } // what stays is removed at a later start

void RemoveAbandonedPrivateFolders() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) return;
    fs::directory_iterator entries(temporary, error), end;
    // Listing stops at the first iteration error.
    for (; !error && entries != end; entries.increment(error)) {
        const std::optional<ProcessIdentity> owner = PrivateFolderOwner(Utf8Path(entries->path().filename()));
        std::error_code ignored;
        // symlink_status does not follow links, so only a real directory qualifies. This process's
        // own folders survive, because ProcessIsRunning holds for it.
        const bool folder = entries->symlink_status(ignored).type() == fs::file_type::directory;
        if (owner && folder && !ProcessIsRunning(*owner)) fs::remove_all(entries->path(), ignored);
    }
}

} // namespace clientlist
