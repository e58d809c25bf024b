// access_standin.exe MODE PATH: a reading process that misbehaves. It answers the opening and
// a statement with two columns and one row, then aborts ("crash") or falls silent ("hang").
#include "AccessChannel.h"

#include <windows.h>

#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
    using namespace clientlist;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc < 3) return 2;
    const std::wstring mode = argv[1];
    AccessChannel channel(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE)),
                          reinterpret_cast<std::intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE)));
    channel.Send(access_message::kOpened, {});
    AccessChannel::Message request;
    channel.Receive(request);
    channel.Send(access_message::kColumns, PackFields({"Name", "IP"}));
    channel.Send(access_message::kRow, PackFields({"PC01", "10.0.0.1"}));
    if (mode == L"crash") std::abort();
    Sleep(INFINITE);
    return 0;
}
