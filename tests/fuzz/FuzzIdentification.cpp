// What the formats say of a file: the first byte picks the file's name (some formats decide by
// it), the rest is the file. Whatever the bytes, every format must answer without a crash.
#include "FuzzSupport.h"
#include "SourceCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const names[] = {"list.txt", "list.clt",     "nmenu.xml", "MZD.Ini",
                                        "db.xml",   "computer.ONC", "site.pc",   "source.dat"};
    const char* name = names[data[0] % (sizeof names / sizeof names[0])];
    clientlist::fuzz::ScratchDirectory& dir = clientlist::fuzz::Scratch();
    dir.Write(name, data + 1, size - 1);
    clientlist::IdentifySource(dir.Path(name));
    return 0;
}
