// The reading process on Windows: clientlist-access.exe, started with pipes for its standard
// input and output, inside a job that limits its memory and ends it with the program. It
// reads a private copy of the file, which the program makes before and removes after it.
#include "AccessProcess.h"

#include "AccessDatabase.h" // AccessError
#include "AccessSourceCopy.h"
#include "FileIO.h"
#include "Messages.h"
#include "WideText.h"

#include <windows.h>

#include <cstdio>

namespace clientlist {

using windows::Narrow;
using windows::SystemMessage;
using windows::Wide;

namespace {

// The reading process may take this much memory: plenty for any workstation table, and a
// file that makes the driver ask for more ends the process, not the machine.
constexpr SIZE_T kReadingMemory = SIZE_T(1) << 31;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// One word of a command line, quoted the way CommandLineToArgvW and the C runtime read it back.
std::wstring QuotedArgument(const std::wstring& word) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// Closes the handles it holds unless they were handed on.
struct PipeEnds {
    HANDLE parentRead = nullptr, childWrite = nullptr, childRead = nullptr, parentWrite = nullptr;
    ~PipeEnds() {
        for (HANDLE h : {parentRead, childWrite, childRead, parentWrite})
            if (h) CloseHandle(h);
    }
};

std::string HowItEnded(DWORD code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    const std::string number = code < 0x10000 ? std::to_string(code) : hex;
    switch (code) {
    case 3: return Say<Msg::ReaderExitCodeMeaning>(number, Say<Msg::ExitAborted>());
    case 0xC0000005: return Say<Msg::ReaderExitCodeMeaning>(number, Say<Msg::ExitAccessViolation>());
    case 0xC00000FD: return Say<Msg::ReaderExitCodeMeaning>(number, Say<Msg::ExitStackOverflow>());
    case 0xC0000017: return Say<Msg::ReaderExitCodeMeaning>(number, Say<Msg::ExitOutOfMemory>());
    case 0xC0000409: return Say<Msg::ReaderExitCodeMeaning>(number, Say<Msg::ExitFailFast>());
    default: return Say<Msg::ReaderExitCode>(number);
    }
}

} // namespace

AccessReadingProcess DefaultAccessReadingProcess() {
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (length < self.size()) {
            self.resize(length);
            break;
        }
        self.resize(self.size() * 2);
    }
    const size_t slash = self.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : self.substr(0, slash + 1);
    return {Narrow(folder + L"clientlist-access.exe"), {}};
}

AccessProcess::AccessProcess(const AccessReadingProcess& process, const std::string& path) {
    try {
        folder_.emplace();
    } catch (const FileError& error) {
        throw AccessError(Say<Msg::AccessCannotRead>(error.what()));
    }
    const std::string copy = CopyForTheAccessDriver(path, folder_->Path());

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    PipeEnds pipes;
    if (!CreatePipe(&pipes.parentRead, &pipes.childWrite, &inherit, 0) ||
        !CreatePipe(&pipes.childRead, &pipes.parentWrite, &inherit, 0))
        throw AccessError(Say<Msg::AccessCannotRead>(Say<Msg::AccessNoPipe>(SystemMessage(GetLastError()))));
    SetHandleInformation(pipes.parentRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(pipes.parentWrite, HANDLE_FLAG_INHERIT, 0);
    // What the driver says goes nowhere: the program's messages are its own.
    HANDLE nowhere =
        CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);

    const std::wstring program = Wide(process.program);
    std::wstring commandLine = QuotedArgument(program);
    for (const std::string& word : process.arguments) commandLine += L" " + QuotedArgument(Wide(word));
    commandLine += L" " + QuotedArgument(Wide(copy));

    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                                  JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
        limits.ProcessMemoryLimit = kReadingMemory;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = pipes.childRead;
    startup.hStdOutput = pipes.childWrite;
    startup.hStdError = nowhere != INVALID_HANDLE_VALUE ? nowhere : nullptr;
    PROCESS_INFORMATION started{};
    const BOOL created = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
    const DWORD createError = GetLastError();
    if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
    if (!created) {
        if (job) CloseHandle(job);
        throw AccessError(
            Say<Msg::AccessCannotRead>(Say<Msg::AccessCannotStart>(process.program, SystemMessage(createError))));
    }
    if (job && !AssignProcessToJobObject(job, started.hProcess)) {
        CloseHandle(job); // runs without the limit rather than not at all
        job = nullptr;
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);

    process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
    job_ = reinterpret_cast<std::intptr_t>(job);
    running_ = true;
    channel_.emplace(reinterpret_cast<std::intptr_t>(pipes.parentRead),
                     reinterpret_cast<std::intptr_t>(pipes.parentWrite));
    pipes.parentRead = pipes.parentWrite = nullptr; // the channel has them now
}

AccessProcess::~AccessProcess() {
    channel_.reset(); // a process still waiting for a statement ends at this
    Stop();
    if (job_) CloseHandle(AsHandle(job_));
    // Then the copy goes, with whatever the driver left beside it (folder_).
}

std::string AccessProcess::Stop() {
    if (!running_) return Say<Msg::ReaderAlreadyStopped>();
    const HANDLE process = AsHandle(process_);
    // A process whose channel broke is usually ending already: give it a moment to finish.
    const bool endedByItself = WaitForSingleObject(process, 500) == WAIT_OBJECT_0;
    if (!endedByItself) TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    running_ = false;
    if (endedByItself && code != 0 && code != 1) return HowItEnded(code);
    return Say<Msg::ReaderEndedEarly>();
}

} // namespace clientlist
