// The Access channel's transport on POSIX systems: one stream socket, waited on with poll.
#include "AccessChannel.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace clientlist {

void AccessChannel::CloseEnd(std::intptr_t end) { close(static_cast<int>(end)); }

bool AccessChannel::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a side that has gone is an answer, not a SIGPIPE.
        const ssize_t n = send(static_cast<int>(out_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

AccessChannel::Received AccessChannel::ReadSome(char* chunk, size_t size, int timeoutMs, size_t& got) {
    const int socket = static_cast<int>(in_);
    for (;;) {
        if (timeoutMs >= 0) {
            pollfd ready{socket, POLLIN, 0};
            const int polled = poll(&ready, 1, timeoutMs);
            if (polled < 0 && errno == EINTR) continue;
            if (polled == 0) return Received::TimedOut;
            if (polled < 0) return Received::Closed;
        }
        const ssize_t n = recv(socket, chunk, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Received::Closed;
        got = static_cast<size_t>(n);
        return Received::Message;
    }
}

} // namespace clientlist
