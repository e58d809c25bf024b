// A whole conversion: the first byte picks the format, the rest is the source file. Whatever
// the bytes, the run must end without a crash, and unless it completed, the earlier
// "Client.list" must be exactly as it was.
#include "ConversionDriver.h"
#include "FuzzSupport.h"
#include "Readers.h"
#include "SourceCatalogue.h"
#include "SourceFormat.h"

#include <cstdlib>
#include <cstring>

namespace {

class SilentUserInterface : public clientlist::UserInterface {
  public:
    void ShowMessage(const std::string&) override {}
    void ShowMessageBox(const std::string&, const std::string&, clientlist::MessageIcon) override {}
    void OpenFolder(const std::string&) override {}
};

// The name the source gets; nmenu's reader chooses its branch by the extension.
const char* SourceName(uint8_t kind, uint8_t selector) {
    if (kind == 11) return (selector & 1) ? "nmenu.db" : "nmenu.xml";
    return "source.dat";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto catalogue = clientlist::SourceCatalogue();
    const clientlist::SourceFormat& format = catalogue[data[0] % catalogue.size()];
    clientlist::fuzz::ScratchDirectory& dir = clientlist::fuzz::Scratch();
    const char* name = SourceName(format.kind, data[0] / catalogue.size());
    dir.Write(name, data + 1, size - 1);
    const std::string earlier = "[EARLIER]\r\nmac=EARLIER\r\n\r\n";
    dir.Write("Client.list", reinterpret_cast<const uint8_t*>(earlier.data()), earlier.size());

    SilentUserInterface ui;
    clientlist::ReaderContext context(ui);
    context.SetHostDefaults({"10.0.0.1", "255.255.255.0", "10.0.0.53"});
    auto outcome = clientlist::RunConversion(context, dir.Path(name), format);
    if (outcome.status != clientlist::ConversionStatus::Completed && dir.Read("Client.list") != earlier) {
        std::fprintf(stderr, "a conversion that did not complete changed the earlier Client.list\n");
        std::abort();
    }
    return 0;
}
