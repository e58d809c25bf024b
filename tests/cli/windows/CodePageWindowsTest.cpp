// The Windows command line as an operator runs it: clientlist.exe started with wide
// arguments naming a Chinese folder with a blank, its output redirected (UTF-8, as on Linux),
// and "Client.list" written in the system's ANSI code page or the one CLIENTLIST_CODEPAGE names.
#include "CodePage.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

const char* kCsx = "CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers);"
                   "INSERT INTO Client VALUES('网吧é','10.0.0.5','aa-bb-cc-dd-ee-ff','m','g','d');";

// "网吧é" in the code pages the tests run under; another code page has no expectation here.
std::string NameIn(unsigned codePage) {
    if (codePage == 936) return "\xCD\xF8\xB0\xC9\xA8\xA6";
    if (codePage == 1252) return "??\xE9";
    return "";
}

struct ProgramRun {
    DWORD status = 0;
    std::string out;
};

// Runs clientlist.exe (beside the tests, in ..\bin) with the arguments, CLIENTLIST_CODEPAGE
// set to codePage, and standard output into a pipe.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::wstring& codePage) {
    wchar_t self[MAX_PATH];
    std::wstring program(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    program.erase(program.find_last_of(L"\\/") + 1);
    program += L"..\\bin\\clientlist.exe";
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::string& word : arguments) commandLine += L" \"" + windows::Wide(word) + L"\"";

    std::wstring environment;
    wchar_t* inherited = GetEnvironmentStringsW();
    for (const wchar_t* entry = inherited; *entry; entry += wcslen(entry) + 1)
        if (_wcsnicmp(entry, L"CLIENTLIST_CODEPAGE=", 20) != 0) environment += std::wstring(entry) + L'\0';
    FreeEnvironmentStringsW(inherited);
    environment += L"CLIENTLIST_CODEPAGE=" + codePage + L'\0';

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    ProgramRun run;
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &process);
    CloseHandle(writeEnd);
    EXPECT_TRUE(started) << windows::SystemMessage(GetLastError());
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.out.append(buffer, got);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.status);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    return run;
}

} // namespace

TEST(CodePageOnWindows, TheAnsiCodePageIsTheSystems) {
    const UINT system = GetACP();
    EXPECT_EQ(AnsiCodePageName(), "CP" + std::to_string(system));
    if (NameIn(system).empty()) GTEST_SKIP() << "no expectation for code page " << system;
    EXPECT_EQ(EncodeText("网吧é", TextEncoding::Ansi), NameIn(system));
    EXPECT_EQ(DecodeText(NameIn(system), TextEncoding::Ansi), system == 936 ? "网吧é" : "??é");
}

TEST(CodePageOnWindows, ConvertsUnderAChineseFolderInTheSystemsOrTheNamedCodePage) {
    TempDir dir; // "clientlist 测试-…"
    const std::string source = dir / "网吧 列表.dat";
    MakeSqliteFile(source, kCsx);
    struct Case {
        std::wstring setting;
        unsigned codePage;
    };
    for (const Case& c :
         {Case{L"", GetACP()}, Case{L"936", 936}, Case{L"CP1252", 1252}, Case{L"GBK", 936}, Case{L"GB2312", 936}}) {
        const ProgramRun run = RunProgram({"--format", "1", source}, c.setting);
        EXPECT_EQ(run.status, 0u) << run.out;
        // Redirected output is the UTF-8 the Linux program writes, whatever the code page.
        EXPECT_EQ(run.out, "完成！导出的文件位置：" + dir.path() + "/Client.list\n");
        if (NameIn(c.codePage).empty()) continue;
        EXPECT_NE(ReadFile(dir / "Client.list").find("computer=" + NameIn(c.codePage) + "\r\n"), std::string::npos)
            << "CLIENTLIST_CODEPAGE=" << windows::Narrow(c.setting);
    }
}
