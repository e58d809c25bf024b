// Messages between the program and the process that reads an Access file for it, over a
// local socket (POSIX) or a pair of pipes (Windows): each a kind byte, a 32-bit length and
// that many bytes. Either side may die or fall silent; a receive says so instead of waiting
// for ever. The transport itself is in posix/ and windows/.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

// Kinds of message. To the reading process: a statement. From it: the file opened, a
// statement's columns, each row (both as packed fields), the end of the rows, or an error's text.
namespace access_message {
constexpr char kQuery = 'Q';
constexpr char kOpened = 'O';
constexpr char kColumns = 'C';
constexpr char kRow = 'R';
constexpr char kDone = 'D';
constexpr char kError = 'E';
} // namespace access_message

class AccessChannel {
  public:
    // A socket to read and write (POSIX), or a pipe to read from and one to write to (Windows
    // handles); the channel closes them.
    explicit AccessChannel(std::intptr_t socket) : in_(socket), out_(socket) {}
    AccessChannel(std::intptr_t readEnd, std::intptr_t writeEnd) : in_(readEnd), out_(writeEnd) {}
    ~AccessChannel();
    AccessChannel(const AccessChannel&) = delete;
    AccessChannel& operator=(const AccessChannel&) = delete;

    // False when the other side has gone. Send writes what was queued before it, then the
    // message; Queue holds messages back until some 64 KiB have gathered (rows of a table,
    // which then cross in a few writes rather than one each).
    bool Send(char kind, std::string_view payload);
    bool Queue(char kind, std::string_view payload);

    struct Message {
        char kind = 0;
        std::string payload;
    };
    enum class Received { Message, Closed, TimedOut };
    // Waits for the next message; Closed also covers a message that breaks the framing.
    Received Receive(Message& message, std::chrono::milliseconds limit);
    // The same without a time limit.
    Received Receive(Message& message);

    void Close();

  private:
    Received Fill(size_t size, int timeoutMs); // until buffer_ holds size bytes (Message when it does)

    // The platform's part: all bytes written (false when the other side has gone), and some
    // bytes read within the time (negative: no limit) into chunk.
    bool WriteAll(std::string_view bytes);
    Received ReadSome(char* chunk, size_t size, int timeoutMs, size_t& got);
    static void CloseEnd(std::intptr_t end);
    bool IsOpen() const { return in_ != kClosed; }

    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t in_;
    std::intptr_t out_;
    std::string queued_; // messages queued to be written
    std::string buffer_; // received bytes, those before start_ already taken
    size_t start_ = 0;
};

// A list of fields as one payload, and back; Unpack raises AccessError on a malformed one.
std::string PackFields(const std::vector<std::string>& fields);
std::vector<std::string> UnpackFields(std::string_view payload);

} // namespace clientlist
