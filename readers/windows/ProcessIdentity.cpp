// A process on Windows: its id and its creation time (100-nanosecond units since 1601).
#include "PrivateFolder.h"

#include <windows.h>

namespace clientlist {

namespace {

uint64_t CreationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

} // namespace

ProcessIdentity ThisProcess() { return {GetCurrentProcessId(), CreationTime(GetCurrentProcess())}; }

bool ProcessIsRunning(const ProcessIdentity& process) {
    if (process.id > MAXDWORD) return false;
    const HANDLE handle =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(process.id));
    if (!handle) return GetLastError() != ERROR_INVALID_PARAMETER; // that is: no such process
    const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    const uint64_t created = CreationTime(handle);
    CloseHandle(handle);
    if (ended) return false;
    return created == 0 || created == process.started; // another creation: the id was used again
}

} // namespace clientlist
