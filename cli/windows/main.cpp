// clientlist.exe: converts one source file into "Client.list" from the Windows command line.
// Arguments arrive as UTF-16 (wmain) and are UTF-8 inside, like everything else.
#include "CommandLineTool.h"
#include "ConsoleStream.h"
#include "NetCfg.h"
#include "PrivateFolder.h"
#include "WideText.h"

#include <windows.h>

#include <ostream>

int wmain(int argc, wchar_t** argv) {
    clientlist::RemoveAbandonedPrivateFolders(); // left by a run that was killed
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(clientlist::windows::Narrow(argv[i]));
    clientlist::windows::ConsoleStreamBuffer outBuffer(STD_OUTPUT_HANDLE), errBuffer(STD_ERROR_HANDLE);
    std::ostream out(&outBuffer), err(&errBuffer);
    const int status =
        clientlist::RunCommandLine(arguments, out, err, [] { return clientlist::ProbeHostNetworkDefaults(); });
    out.flush();
    err.flush();
    return status;
}
