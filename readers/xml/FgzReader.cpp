// 方格子 keeps its workstations either in nmenu.xml or in the SQLite database nmenu.db; the
// extension of the chosen file says which.
#include "ErrorPolicy.h"
#include "FileIO.h"
#include "Messages.h"
#include "Readers.h"
#include "SqliteDatabase.h"
#include "TextCodec.h"
#include "TextUtil.h"
#include "XmlNames.h"
#include "XmlReaderFrame.h"

namespace clientlist {

namespace {

// From the last "." of the file name on, the dot included; "" when the name has none.
std::string_view Extension(std::string_view path) {
    std::string_view name = path.substr(DirectoryEnd(path));
    size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

void LoadNMenuXml(ReaderContext& context, const std::string& path) {
    ConvertXmlFile(context, path, [&](XmlStream& stream, ClientListWriter& writer) {
        const XmlNode root = stream.Root();
        RequireRootName(root, kNMenuXmlRoot);
        const std::string version = root.Attribute(kNMenuVersionAttribute);
        if (!SameText(version, kNMenuVersion)) throw WrongFormatError(Say<Msg::NmenuWrongVersion>(version));
        stream.ForEachRootChild([&](const XmlNode& computer) {
            if (!computer.NameIs("Computer")) return;
            std::optional<WorkstationIdentity> identity = ReadWorkstationIdentity(computer, "Name");
            if (!identity) return;
            ClientRecord record;
            record.mac = identity->mac;
            record.ip = computer.Attribute("IP");
            record.computer = identity->computer;
            record.subnetmask = computer.Attribute("Netmask"); // the host's mask and gateway are not used
            record.gateway = computer.Attribute("Gateway");
            record.dns = context.ServerDns;
            writer.WriteRecord(record);
        });
    });
}

void LoadNMenuDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        SqliteQuery query = database.Query(kNMenuDbQuery);
        for (; !query.Eof(); query.Next()) {
            // The MAC is taken as written, separators and all, only cut and upper-cased.
            writer.WriteRecord(context.WithHostValues(UpperCase(Utf16Prefix(query.Text("MAC"), 17)), query.Text("IP"),
                                                      query.Text("Name")));
        }
        context.Save(writer);
    });
}

} // namespace

void LoadFGZDb(ReaderContext& context, const std::string& path) {
    std::string_view extension = Extension(path);
    if (SameText(extension, kNMenuXmlExtension)) LoadNMenuXml(context, path);
    else if (SameText(extension, kNMenuDbExtension)) LoadNMenuDb(context, path);
    else throw WrongFormatError(Say<Msg::FgzWrongExtension>(extension));
}

} // namespace clientlist
