// access_standin.exe MODE PATH: a reading process that misbehaves. It answers the opening and
// a statement with two columns and one row, then aborts ("crash") or falls silent ("hang").
// access_standin.exe abandon PATH: a program that dies while it reads PATH with a hanging
// stand-in, leaving the private copy behind.
#include "AccessChannel.h"
#include "AccessDatabase.h"
#include "WideText.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

void Abandon(const std::wstring& path) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    using namespace clientlist;
    AccessDatabase database(windows::Narrow(path), {windows::Narrow(std::wstring(self, length)), {"hang"}});
    AccessQuery query = database.Query("SELECT Name FROM tClient");
    std::abort();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace clientlist;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc < 3) return 2;
    const std::wstring mode = argv[1];
    if (mode == L"abandon") Abandon(argv[2]);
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
