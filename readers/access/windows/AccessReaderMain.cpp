// clientlist-access.exe: reads one Access file for the program over its standard input and
// output (AccessChannel), through the Access driver of Windows. A 32-bit program, because the
// Access driver that comes with every Windows exists only for 32-bit programs. Its command
// line: clientlist-access.exe PATH.
#include "AccessChannel.h"
#include "AccessServer.h"
#include "OdbcDatabase.h"
#include "WideText.h"

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    // A crash ends this process quietly; the program reports it, with no system dialog waiting.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc < 2) return 2;
    clientlist::AccessChannel channel(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE)),
                                      reinterpret_cast<std::intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE)));
    clientlist::ServeAccessQueries<clientlist::OdbcDatabase>(channel, clientlist::windows::Narrow(argv[argc - 1]));
    return 0;
}
