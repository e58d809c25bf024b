#include "AccessDatabase.h"

#include "AccessChannel.h"
#include "LibMdbDatabase.h"
#include "TextUtil.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace clientlist {

using namespace access_message;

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

} // namespace

void AccessDatabase::ReadWithLibMdb(AccessChannel& channel, const std::string& path) {
    std::optional<MdbDatabase> database;
    try {
        database.emplace(path);
    } catch (const std::exception& error) {
        channel.Send(kError, error.what());
        return;
    }
    if (!channel.Send(kOpened, {})) return;
    AccessChannel::Message request;
    while (channel.Receive(request) == AccessChannel::Received::Message && request.kind == kQuery) {
        try {
            MdbQuery query = database->Query(request.payload);
            if (!channel.Send(kColumns, PackFields(query.Columns()))) return;
            for (; !query.Eof(); query.Next())
                if (!channel.Send(kRow, PackFields(query.Row()))) return;
            if (!channel.Send(kDone, {})) return;
        } catch (const std::exception& error) {
            if (!channel.Send(kError, error.what())) return;
        }
    }
}

// The program's end of the reading process.
struct AccessDatabase::Connection {
    pid_t pid = -1; // until reaped
    std::optional<AccessChannel> channel;
    std::chrono::milliseconds silenceLimit{};
    bool answering = false; // rows of the latest statement are still to come
    uint64_t statements = 0; // sent so far; the latest is the one answering

    ~Connection() {
        channel.reset(); // a process still waiting for a statement ends at this
        Stop();
    }

    // Ends the process (it has nothing to save) and says how it ended.
    std::string Stop() {
        if (pid <= 0) return "it had already stopped";
        kill(pid, SIGKILL); // no effect on one that has ended already
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
            return "it stopped on signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
        return "it ended early";
    }

    void Send(char kind, std::string_view payload) {
        if (pid > 0 && channel->Send(kind, payload)) return;
        throw AccessError("the Access database cannot be read: " + Stop());
    }

    AccessChannel::Message Receive() {
        AccessChannel::Message message;
        AccessChannel::Received received =
            pid > 0 ? channel->Receive(message, silenceLimit) : AccessChannel::Received::Closed;
        if (received == AccessChannel::Received::Message) return message;
        answering = false;
        if (received == AccessChannel::Received::TimedOut) {
            Stop();
            throw AccessError("the Access database cannot be read: reading it stopped answering");
        }
        throw AccessError("the Access database is damaged: " + Stop());
    }

    // Takes the rest of an earlier statement's rows.
    void FinishAnswer() {
        while (answering) {
            const char kind = Receive().kind;
            if (kind == kDone || kind == kError) answering = false;
        }
    }
};

AccessDatabase::AccessDatabase(const std::string& path, ReadingProcess process, std::chrono::milliseconds silenceLimit)
    : connection_(std::make_unique<Connection>()) {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw AccessError(std::string("the Access database cannot be read: ") + std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(sockets[0]);
        close(sockets[1]);
        throw AccessError(std::string("the Access database cannot be read: ") + std::strerror(error));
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
    connection_->pid = pid;
    connection_->channel.emplace(sockets[0]);
    connection_->silenceLimit = silenceLimit;

    const AccessChannel::Message answer = connection_->Receive();
    if (answer.kind == kError) throw AccessError(answer.payload);
    if (answer.kind != kOpened) throw AccessError("the Access database cannot be read: " + connection_->Stop());
}

AccessDatabase::~AccessDatabase() = default;

AccessQuery AccessDatabase::Query(const std::string& sql) {
    Connection& connection = *connection_;
    connection.FinishAnswer();
    connection.Send(kQuery, sql);
    AccessChannel::Message answer = connection.Receive();
    if (answer.kind == kError) throw AccessError(answer.payload);
    if (answer.kind != kColumns) throw AccessError("the Access database cannot be read: " + connection.Stop());
    connection.answering = true;
    AccessQuery query(connection, ++connection.statements, UnpackFields(answer.payload));
    query.Next(); // the first row, or the end
    return query;
}

AccessQuery::AccessQuery(AccessDatabase::Connection& connection, uint64_t statement, std::vector<std::string> columns)
    : connection_(&connection), statement_(statement), columns_(std::move(columns)), eof_(false) {}

AccessQuery::~AccessQuery() = default;

AccessQuery::AccessQuery(AccessQuery&& other) noexcept
    : connection_(other.connection_), statement_(other.statement_), columns_(std::move(other.columns_)),
      row_(std::move(other.row_)), eof_(other.eof_) {}

void AccessQuery::Next() {
    if (eof_ || !connection_->answering || statement_ != connection_->statements) {
        eof_ = true;
        return;
    }
    eof_ = true; // until a row arrives
    AccessChannel::Message answer = connection_->Receive();
    switch (answer.kind) {
    case kRow:
        row_ = UnpackFields(answer.payload);
        if (row_.size() != columns_.size()) throw AccessError("the Access reading process sent a broken row");
        eof_ = false;
        return;
    case kDone: connection_->answering = false; return;
    case kError: connection_->answering = false; throw AccessError(answer.payload);
    default: throw AccessError("the Access database cannot be read: " + connection_->Stop());
    }
}

int AccessQuery::Index(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (SameText(columns_[i], name)) return static_cast<int>(i);
    return -1;
}

bool AccessQuery::HasColumn(std::string_view name) const { return Index(name) >= 0; }

std::string AccessQuery::Text(std::string_view name) const {
    const int index = Index(name);
    if (index < 0) throw AccessError("column \"" + std::string(name) + "\" not found");
    if (eof_) throw AccessError("no current row");
    return row_[static_cast<size_t>(index)];
}

} // namespace clientlist
