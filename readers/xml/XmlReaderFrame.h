// What the XML readers share: the frame around their walk (discard on error: a conversion
// is all or nothing) and the rule that turns one workstation element into a record.
#pragma once

#include "ErrorPolicy.h"
#include "Messages.h"
#include "ReaderContext.h"
#include "XmlDocument.h"
#include "XmlStream.h"

#include <optional>
#include <string>
#include <string_view>

namespace clientlist {

// Opens the file as a stream and hands it to walk, which writes the records (reading the
// file again for a second pass where it needs one); then saves. Any error is shown after
// "读取数据库文件异常：" and nothing is saved. A file without any XML in it is no source of
// this kind.
template <typename Walk>
void ConvertXmlFile(ReaderContext& context, const std::string& path, Walk&& walk) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kFileErrorPrefix, [&] {
        XmlStream stream(path);
        if (stream.IsEmpty()) throw WrongFormatError(Say<Msg::XmlNoDocument>());
        walk(stream, writer);
        context.Save(writer);
    });
}

// Raises WrongFormatError unless the root element has the name (ignoring the case of A to Z).
void RequireRootName(const XmlNode& root, std::string_view name);

// A workstation element: its name attribute, its MAC normalised; nothing when the name is
// empty or the MAC is missing, unreadable or all zeros.
struct WorkstationIdentity {
    std::string computer;
    std::string mac;
};
std::optional<WorkstationIdentity> ReadWorkstationIdentity(const XmlNode& element, std::string_view nameAttribute);

} // namespace clientlist
