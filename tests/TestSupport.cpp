#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace clientlist::test {

TempDir::TempDir() {
    char pattern[] = "/tmp/clientlist-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> RecordingUserInterface::Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool FileExists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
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
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return -1;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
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
                             const std::string& earlier) {
    TempDir dir;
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
