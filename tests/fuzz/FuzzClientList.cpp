// An earlier "Client.list" of any bytes: loading it, adding a record and rendering it back.
#include "ClientListWriter.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clientlist::fuzz::ScratchDirectory& dir = clientlist::fuzz::Scratch();
    dir.Write("Client.list", data, size);
    try {
        clientlist::ClientListWriter writer;
        writer.Open(dir.Path("source.db"));
        clientlist::ClientRecord record{"00-1A-2B-3C-4D-5E", "10.0.0.1",   "PC01",
                                        "255.255.255.0",     "10.0.0.254", "1.1.1.1"};
        writer.WriteRecord(record);
        writer.WriteValue("earlier", "mac", "x");
        (void)writer.RenderBytes();
    } catch (const std::exception&) {
    }
    return 0;
}
