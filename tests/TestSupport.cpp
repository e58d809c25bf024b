#include "TestSupport.h"

#include "FileIO.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>

namespace clientlist::test {

namespace fs = std::filesystem;

TempDir::TempDir(FolderName name) {
    // A Chinese name with a blank: every test also shows that such folders work.
    const std::string prefix = name == FolderName::Chinese ? "clientlist 测试-" : "clientlist-test-";
    std::random_device random;
    for (int attempt = 0; path_.empty(); ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / NativePath(prefix + std::to_string(random()));
        if (fs::create_directory(candidate)) path_ = Utf8Path(candidate);
        else if (attempt > 100) throw std::runtime_error("cannot create a temporary folder");
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(NativePath(path_), ignored);
}

WorkingFolder::WorkingFolder(const std::string& folder) : before_(Utf8Path(fs::current_path())) {
    fs::current_path(NativePath(folder));
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    fs::current_path(NativePath(before_), ignored);
}

std::vector<std::string> RecordingUserInterface::Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

std::string AccessFixture(const std::string& name) {
    return ReadFile(std::string(CLIENTLIST_TEST_DATA) + "/access/" + name);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(NativePath(folder)))
        names.push_back(Utf8Path(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(NativePath(path), error);
}

void MakeSqliteFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("SQL failed: " + message);
}

long long ModificationTime(const std::string& path) {
    std::error_code error;
    const auto time = fs::last_write_time(NativePath(path), error);
    return error ? -1 : static_cast<long long>(time.time_since_epoch().count());
}

std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::string Section(const std::string& name, const std::vector<std::string>& keys) {
    std::vector<std::string> lines = {"[" + name + "]"};
    lines.insert(lines.end(), keys.begin(), keys.end());
    lines.push_back("");
    return CrLf(lines);
}

std::string HostSection(const std::string& mac, const std::string& ip, const std::string& computer) {
    return Section(mac, {"mac=" + mac, "ip=" + ip, "computer=" + computer, kHostMask, kHostGateway, kHostDns});
}

ConversionResult ConvertFile(ReaderFunction reader, const std::string& fileName, const std::string& sourceBytes,
                             const std::string& earlier, FolderName folder) {
    TempDir dir(folder);
    WriteFile(dir / fileName, sourceBytes);
    if (!earlier.empty()) WriteFile(dir / "Client.list", earlier);
    ReaderRun run;
    ConversionResult result;
    try {
        reader(run.context, dir / fileName);
    } catch (const std::exception& e) {
        result.raised = true;
        result.raisedText = e.what();
    }
    result.messages = run.ui.Texts();
    if (!FileExists(dir / "Client.list")) {
        result.clientList = "<none>";
    } else {
        std::string after = ReadFile(dir / "Client.list");
        result.clientList = (!earlier.empty() && after == earlier) ? "<unchanged>" : after;
    }
    return result;
}

} // namespace clientlist::test
