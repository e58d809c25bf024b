// i8.xml, the export of i8: read through its typed binding. Unlike the other XML readers it
// adds to an earlier "Client.list" instead of replacing it, skips no computer, and leaves
// every error to the driver.
#include "ErrorPolicy.h"
#include "I8.h"
#include "MacAddress.h"
#include "Messages.h"
#include "Readers.h"

namespace clientlist {

void LoadI8XMLDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path, /*clear=*/false);
    XmlDocument document = XmlDocument::LoadFromFile(path);
    if (document.IsEmpty()) throw WrongFormatError(Say<Msg::XmlNoDocument>());
    std::shared_ptr<i8::IXMLCollectionsTypeI8> computers = i8::BindCollectionsRoot(document);
    for (int i = 0; i < computers->Count(); ++i) {
        std::shared_ptr<i8::IXMLComputerType> computer = computers->Computer(i);
        std::string mac = NormalizeMac(computer->GetMacAddr(), '-');
        std::string ip = computer->GetNetAddr();
        writer.WriteRecord(context.WithHostValues(std::move(mac), std::move(ip), computer->GetName()));
    }
    context.Save(writer);
}

} // namespace clientlist
