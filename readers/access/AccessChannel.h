// Messages between the program and the process that reads an Access file for it, over a
// local socket: each a kind byte, a 32-bit length and that many bytes. Either side may die
// or fall silent; a receive says so instead of waiting for ever.
#pragma once

#include <chrono>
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
    explicit AccessChannel(int socket) : socket_(socket) {}
    ~AccessChannel();
    AccessChannel(const AccessChannel&) = delete;
    AccessChannel& operator=(const AccessChannel&) = delete;

    // False when the other side has gone.
    bool Send(char kind, std::string_view payload);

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

    int socket_;
    std::string buffer_; // received bytes, those before start_ already taken
    size_t start_ = 0;
};

// A list of fields as one payload, and back; Unpack raises AccessError on a malformed one.
std::string PackFields(const std::vector<std::string>& fields);
std::vector<std::string> UnpackFields(std::string_view payload);

} // namespace clientlist
