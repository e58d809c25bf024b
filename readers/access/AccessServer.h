// The reading process's side of the channel, for any engine with the shape of MdbDatabase:
// open the file, then answer each statement with its columns, its rows and an end, or with
// an error's text, until the program closes the channel.
#pragma once

#include "AccessChannel.h"

#include <exception>
#include <optional>
#include <string>

namespace clientlist {

template <typename Database>
void ServeAccessQueries(AccessChannel& channel, const std::string& path) {
    using namespace access_message;
    std::optional<Database> database;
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
            auto query = database->Query(request.payload);
            if (!channel.Send(kColumns, PackFields(query.Columns()))) return;
            for (; !query.Eof(); query.Next())
                if (!channel.Queue(kRow, PackFields(query.Row()))) return;
            if (!channel.Send(kDone, {})) return;
        } catch (const std::exception& error) {
            if (!channel.Send(kError, error.what())) return;
        }
    }
}

} // namespace clientlist
