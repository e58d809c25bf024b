// Paths as they are on a café server: a source deep in folders with Chinese names, over 260
// characters, and a source on a share (\\server\share\...). Each converts from the command
// line with the path as the operator types it, and the list lands beside the source. The test
// makes its folders and files through the "\\?\" form itself, independent of the program's.
#include "CommandLineTool.h"
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <sstream>

using namespace clientlist;
using namespace clientlist::test;

namespace {

const std::string kIni = "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n";
const char* kCsx = "CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers);"
                   "INSERT INTO Client VALUES('PC01','10.0.0.1','00-1a-2b-3c-4d-5e','m','g','d');";

std::wstring Extended(const std::string& path) {
    std::wstring wide = windows::Wide(path);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    if (wide.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + wide.substr(2);
    return L"\\\\?\\" + wide;
}

void WriteAnywhere(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(Extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadAnywhere(const std::string& path) {
    HANDLE file =
        CreateFileW(Extended(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<none>";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// A source of each family the readers share their file access with: INI, text, SQLite.
struct SourceCase {
    const char* name;
    const char* kind;
    const char* file;
    std::string bytes; // SQL for the SQLite source
};
void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

// Puts the source into the folder; a SQLite file is made in a short folder and moved there.
void PlaceSource(const SourceCase& c, const std::string& folder) {
    const std::string target = folder + "\\" + c.file;
    if (c.kind != std::string("1")) return WriteAnywhere(target, c.bytes);
    TempDir scratch;
    MakeSqliteFile(scratch / c.file, c.bytes);
    ASSERT_TRUE(MoveFileExW(Extended(scratch / c.file).c_str(), Extended(target).c_str(), MOVEFILE_COPY_ALLOWED));
}

struct CliRun {
    int status;
    std::string out, err;
};

CliRun Convert(const std::string& kind, const std::string& source) {
    std::ostringstream out, err;
    const int status = RunCommandLine({"--format", kind, source}, out, err, [] { return HostNetworkDefaults{}; });
    return {status, out.str(), err.str()};
}

class LongChinesePath : public testing::TestWithParam<SourceCase> {};

TEST_P(LongChinesePath, ConvertsAndTheListLandsBesideIt) {
    const SourceCase& c = GetParam();
    TempDir dir;
    std::string folder = dir.path();
    for (char& ch : folder)
        if (ch == '/') ch = '\\';
    while (windows::Wide(folder).size() < 300) {
        folder += "\\网吧客户机列表测试文件夹";
        ASSERT_TRUE(CreateDirectoryW(Extended(folder).c_str(), nullptr)) << windows::SystemMessage(GetLastError());
    }
    PlaceSource(c, folder);
    const CliRun run = Convert(c.kind, folder + "\\" + c.file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "完成！导出的文件位置：" + folder + "\\Client.list\n"); // as typed, no "\\?\"
    EXPECT_NE(ReadAnywhere(folder + "\\Client.list").find("[00-1A-2B-3C-4D-5E]\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongChinesePath,
                         testing::Values(SourceCase{"Ini", "3", "wks.ini", kIni},
                                         SourceCase{"Text", "26", "ipmac.txt", "10.0.0.1 00-1A-2B-3C-4D-5E\r\n"},
                                         SourceCase{"Sqlite", "1", "csx.dat", kCsx}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wine serves \\server\share\... from the folder dosdevices\unc\server\share of its prefix,
// which lets a test make a share of its own; elsewhere it needs a real share and skips.
class WineShare {
  public:
    WineShare() {
        using DosName = wchar_t*(CDECL*)(const char*);
        const auto dosName = reinterpret_cast<DosName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
        if (!dosName) return;
        char prefix[4096];
        const DWORD length = GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
        std::string unixPrefix = length > 0 && length < sizeof prefix ? std::string(prefix, length) : "";
        if (unixPrefix.empty()) {
            const DWORD home = GetEnvironmentVariableA("HOME", prefix, sizeof prefix);
            if (home == 0 || home >= sizeof prefix) return;
            unixPrefix = std::string(prefix, home) + "/.wine";
        }
        share_ = "clientlist 测试-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
        wchar_t* folder = dosName((unixPrefix + "/dosdevices/unc/localhost/" + share_).c_str());
        if (!folder) return;
        folder_ = windows::Narrow(folder);
        HeapFree(GetProcessHeap(), 0, folder);
        const std::string server = folder_.substr(0, folder_.rfind('\\')); // ...\dosdevices\unc\localhost
        CreateDirectoryW(Extended(server.substr(0, server.rfind('\\'))).c_str(), nullptr);
        CreateDirectoryW(Extended(server).c_str(), nullptr);
        if (!CreateDirectoryW(Extended(folder_).c_str(), nullptr)) folder_.clear();
    }
    ~WineShare() {
        if (folder_.empty()) return;
        for (const std::string name : {"网吧\\wks.ini", "网吧\\csx.dat", "网吧\\Client.list"})
            DeleteFileW(Extended(folder_ + "\\" + name).c_str());
        RemoveDirectoryW(Extended(folder_ + "\\网吧").c_str());
        RemoveDirectoryW(Extended(folder_).c_str());
    }
    bool Made() const { return !folder_.empty(); }
    std::string Unc() const { return "\\\\localhost\\" + share_; } // as the operator types it
    const std::string& Folder() const { return folder_; }          // where Wine keeps it

  private:
    std::string share_;
    std::string folder_;
};

class SharePath : public testing::TestWithParam<SourceCase> {};

TEST_P(SharePath, ConvertsAndTheListLandsBesideIt) {
    const SourceCase& c = GetParam();
    WineShare share;
    if (!share.Made()) GTEST_SKIP() << "needs a share: Wine's unc folder in its prefix, or a real \\\\server\\share";
    ASSERT_TRUE(CreateDirectoryW(Extended(share.Folder() + "\\网吧").c_str(), nullptr));
    PlaceSource(c, share.Unc() + "\\网吧");
    EXPECT_NE(ReadAnywhere(share.Folder() + "\\网吧\\" + c.file), "<none>") << "the share shows the folder";
    const CliRun run = Convert(c.kind, share.Unc() + "\\网吧\\" + c.file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "完成！导出的文件位置：" + share.Unc() + "\\网吧\\Client.list\n");
    EXPECT_NE(ReadAnywhere(share.Folder() + "\\网吧\\Client.list").find("[00-1A-2B-3C-4D-5E]\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharePath,
                         testing::Values(SourceCase{"Ini", "3", "wks.ini", kIni},
                                         SourceCase{"Sqlite", "1", "csx.dat", kCsx}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
