/*
 * Drives the reading process from the program's side. The constructor starts it and waits for its
 * opened answer, Query sends one statement and takes its column names, and AccessQuery pulls rows
 * one message at a time. Connection holds the state these share: answering says rows may still
 * arrive, and statements numbers them so that an older AccessQuery stops instead of reading
 * another's rows. Silence, a broken frame or an unexpected kind raises AccessError.
 */
#include "AccessDatabase.h"

#include "AccessChannel.h"
#include "AccessProcess.h"
#include "Messages.h"
#include "TextUtil.h"

#include <optional>

namespace clientlist {

using namespace access_message;

// The program's end of the reading process.
struct AccessDatabase::Connection {
    std::optional<AccessProcess> process;
    std::chrono::milliseconds silenceLimit{};
    bool answering = false;  // rows of the latest statement are still to come
    uint64_t statements = 0; // sent so far; the latest is the one answering

    bool Running() const { return process && process->Running(); }
    std::string Stop() { return process ? process->Stop() : Say<Msg::ReaderAlreadyStopped>(); }

    // Throws when the process has ended or the write fails, with the text Stop gives about how it
    // ended.
    void Send(char kind, std::string_view payload) {
        if (Running() && process->Channel().Send(kind, payload)) return;
        throw AccessError(Say<Msg::AccessCannotRead>(Stop()));
    }

    AccessChannel::Message Receive() {
        AccessChannel::Message message;
        AccessChannel::Received received =
            Running() ? process->Channel().Receive(message, silenceLimit) : AccessChannel::Received::Closed;
        if (received == AccessChannel::Received::Message) return message;
        // Nothing more can be read once a receive fails, so later Next calls end at once.
        answering = false;
        if (received == AccessChannel::Received::TimedOut) {
            Stop();
            throw AccessError(Say<Msg::AccessCannotRead>(Say<Msg::AccessStoppedAnswering>()));
        }
        throw AccessError(Say<Msg::AccessDamaged>(Stop()));
    }

    // Takes the rest of an earlier statement's rows.
    void FinishAnswer() {
        // Rows are discarded up to the end or error message, so the next statement's answer is not
        // taken for an old row.
        while (answering) {
            const char kind = Receive().kind;
            if (kind == kDone || kind == kError) answering = false;
        }
    }
};

AccessDatabase::AccessDatabase(const std::string& path, const ReadingProcess& process,
                               std::chrono::milliseconds silenceLimit)
    : connection_(std::make_unique<Connection>()) {
    connection_->process.emplace(process, path);
    connection_->silenceLimit = silenceLimit;

    // The first message must report the file opened; an error message's text is raised as it
    // stands.
    const AccessChannel::Message answer = connection_->Receive();
    if (answer.kind == kError) throw AccessError(answer.payload);
    if (answer.kind != kOpened) throw AccessError(Say<Msg::AccessCannotRead>(connection_->Stop()));
}

AccessDatabase::~AccessDatabase() = default;

AccessQuery AccessDatabase::Query(const std::string& sql) {
    Connection& connection = *connection_;
    connection.FinishAnswer();
    connection.Send(kQuery, sql);
    AccessChannel::Message answer = connection.Receive();
    if (answer.kind == kError) throw AccessError(answer.payload);
    if (answer.kind != kColumns) throw AccessError(Say<Msg::AccessCannotRead>(connection.Stop()));
    connection.answering = true;
    // Incrementing statements makes every earlier AccessQuery see a mismatch and report the end on
    // its next Next.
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
    // An older statement, or one whose rows are finished, only marks the end.
    if (eof_ || !connection_->answering || statement_ != connection_->statements) {
        eof_ = true;
        return;
    }
    eof_ = true; // until a row arrives
    AccessChannel::Message answer = connection_->Receive();
    switch (answer.kind) {
    case kRow:
        row_ = UnpackFields(answer.payload);
        // A field count that differs from the columns throws, and eof_ stays true, leaving the
        // query at its end.
        if (row_.size() != columns_.size()) throw AccessError(Say<Msg::AccessBrokenRow>());
        eof_ = false;
        return;
    case kDone: connection_->answering = false; return;
    case kError: connection_->answering = false; throw AccessError(answer.payload);
    // Any other kind breaks the exchange, so the process is stopped.
    default: throw AccessError(Say<Msg::AccessCannotRead>(connection_->Stop()));
    }
}

// Searches linearly, ignoring case; the first matching column wins, and -1 means none does.
int AccessQuery::Index(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (SameText(columns_[i], name)) return static_cast<int>(i);
    return -1;
}

bool AccessQuery::HasColumn(std::string_view name) const { return Index(name) >= 0; }

std::string AccessQuery::Text(std::string_view name) const {
    const int index = Index(name);
    if (index < 0) throw AccessError(Say<Msg::AccessColumnNotFound>(name));
    // Checked after the column, so a missing column is reported even past the last row.
    if (eof_) throw AccessError("no current row");
    return row_[static_cast<size_t>(index)];
}

} // namespace clientlist
