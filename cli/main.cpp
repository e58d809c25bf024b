// clientlist: converts one source file into "Client.list" from the command line.
#include "CommandLineTool.h"
#include "NetCfg.h"
#include "PrivateFolder.h"

#include <iostream>

int main(int argc, char** argv) {
    clientlist::RemoveAbandonedPrivateFolders(); // left by a run that was killed
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return clientlist::RunCommandLine(arguments, std::cout, std::cerr,
                                      [] { return clientlist::ProbeHostNetworkDefaults(); });
}
