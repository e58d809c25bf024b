// Writes café-like sources of N workstations, one format of each family, into a directory:
//   clientlist-bench-generate DIR N
// csx.dat (SQLite), kb.xml (XML in GBK) and ClientConfig.xml (XML in UTF-8), wks.ini (INI in
// GBK), xinyu.txt (信佑 text in GBK), swp.clt (顺无盘 JSON in UTF-8), ipmac.txt (IP MAC text)
// and data.mdb (Access, a copy of the Data.mdb fixture with the workstations as its rows).
//
// The workstations look like a café's: Chinese computer names (收银台, 包间01, 网吧A区-12 …)
// beside a few plain ones, MAC addresses in every notation the products write, and now and
// then a missing name, address, mask or gateway. Workstation i is the same in every size.
#include "AccessTableWriter.h"

#include <iconv.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Workstation {
    std::string name; // UTF-8; empty when the source lacks it
    std::string ip;   // empty when the source lacks it
    std::string mac;  // in one of the notations
    std::string mask, gateway;
    uint32_t ipNumber;
};

uint64_t Mix(uint64_t x) { // splitmix64: a fixed random stream per workstation
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string Format(const char* format, unsigned long a, unsigned long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string Name(unsigned long i, uint64_t h) {
    const char zone = static_cast<char>('A' + (h >> 8) % 6);
    const unsigned kind = h % 100;
    if (kind < 2) return ""; // not named in the source
    if (kind < 5) return h & 256 ? "收银台" : "收银台2";
    if (kind < 25) return Format("包间%02lu", i % 60 + 1);
    if (kind < 55) return std::string("网吧") + zone + Format("区-%02lu", i % 99 + 1);
    if (kind < 70) return Format("大厅%03lu", i % 500 + 1);
    if (kind < 80) return std::string("电竞区") + zone + Format("-%03lu", i % 300 + 1);
    if (kind < 85) return Format("VIP包厢%02lu", i % 30 + 1);
    return Format("PC%04lu", i % 10000);
}

std::string Mac(unsigned long i, uint64_t h) {
    const unsigned b[6] = {
        0x00, 0x1A, unsigned(i >> 24) & 255, unsigned(i >> 16) & 255, unsigned(i >> 8) & 255, unsigned(i) & 255};
    const char* notation[] = {"%02X-%02X-%02X-%02X-%02X-%02X", "%02x-%02x-%02x-%02x-%02x-%02x",
                              "%02x:%02x:%02x:%02x:%02x:%02x", "%02X:%02X:%02X:%02X:%02X:%02X",
                              "%02X%02X%02X%02X%02X%02X",      "%02x%02x%02x%02x%02x%02x"};
    char text[24];
    std::snprintf(text, sizeof text, notation[(h >> 16) % 6], b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

Workstation Nth(unsigned long i) {
    const uint64_t h = Mix(i);
    Workstation w;
    w.name = Name(i, h);
    w.mac = Mac(i, h);
    w.ipNumber = (10u << 24) | (i & 0xFFFFFF);
    if ((h >> 24) % 100 != 0) w.ip = Format("10.%lu.", (i >> 16) & 255) + Format("%lu.%lu", (i >> 8) & 255, i & 255);
    if ((h >> 32) % 33 != 0) w.mask = "255.255.255.0";
    if ((h >> 40) % 31 != 0) w.gateway = "10.0.0.1";
    return w;
}

[[noreturn]] void Fail(const std::string& what) {
    std::cerr << "clientlist-bench-generate: " << what << "\n";
    std::exit(1);
}

// UTF-8 to GBK (every name here is in GB2312, so nothing is lost).
std::string Gbk(const std::string& utf8) {
    static const iconv_t cd = iconv_open("GBK", "UTF-8");
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* dst = out.data();
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) Fail("no GBK for " + utf8);
    out.resize(out.size() - outLeft);
    return out;
}

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) Fail(std::string("sqlite: ") + sqlite3_errmsg(db));
}

void Bind(sqlite3_stmt* insert, int column, const std::string& value) {
    if (value.empty()) sqlite3_bind_null(insert, column);
    else sqlite3_bind_text(insert, column, value.c_str(), -1, SQLITE_TRANSIENT);
}

void WriteCsx(const std::string& path, unsigned long n) {
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    Check(sqlite3_exec(db,
                       "CREATE TABLE Client(ComputerName TEXT, IPAddress TEXT, MACAddress TEXT, SubnetMask TEXT, "
                       "Gateway TEXT, DNSServers TEXT); BEGIN;",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO Client VALUES(?,?,?,?,?,'10.0.0.53,10.0.0.54')", -1, &insert, nullptr),
          db);
    for (unsigned long i = 1; i <= n; ++i) {
        const Workstation w = Nth(i);
        Bind(insert, 1, w.name);
        Bind(insert, 2, w.ip);
        Bind(insert, 3, w.mac);
        Bind(insert, 4, w.mask);
        Bind(insert, 5, w.gateway);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

template <typename Line>
void WriteText(const std::string& path, const std::string& head, const std::string& tail, unsigned long n, Line line) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    for (unsigned long i = 1; i <= n; ++i) out << line(Nth(i), i);
    out << tail;
    if (!out) Fail("cannot write " + path);
}

// name="value" when the source has the value.
std::string Attribute(const char* name, const std::string& value) {
    return value.empty() ? "" : std::string(" ") + name + "=\"" + value + "\"";
}

std::string Element(const char* name, const std::string& value) {
    return value.empty() ? "" : std::string("<") + name + ">" + value + "</" + name + ">";
}

std::string Key(const char* name, const std::string& value) {
    return value.empty() ? "" : std::string(name) + "=" + value + "\r\n";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: clientlist-bench-generate DIR N\n";
        return 2;
    }
    const std::string dir = argv[1];
    const unsigned long n = std::strtoul(argv[2], nullptr, 10);

    WriteCsx(dir + "/csx.dat", n);
    WriteText(dir + "/kb.xml",
              "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<KB>\r\n <netGroup><g gateway=\"10.0.0.1\" "
              "dns1=\"10.0.0.53\" dns2=\"10.0.0.54\"/></netGroup>\r\n <areaGroup><a "
              "subMask=\"255.255.255.0\"/></areaGroup>\r\n <wks>\r\n",
              " </wks>\r\n</KB>\r\n", n, [](const Workstation& w, unsigned long) {
                  return "  <w" + Attribute("cName", Gbk(w.name)) + Attribute("MAC", w.mac) +
                         Attribute("clientIP", w.ip) + "/>\r\n";
              });
    WriteText(dir + "/ClientConfig.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ClientInfor>\r\n",
              "</ClientInfor>\r\n", n, [](const Workstation& w, unsigned long) {
                  return " <ClientConfig><Mac>" + w.mac + "</Mac><IP>" + std::to_string(w.ipNumber) + "</IP>" +
                         Element("Name", w.name) +
                         "<Mask>4294967040</Mask><Gateway>167772161</Gateway><DNS1>167772213</DNS1>"
                         "<DNS2>167772214</DNS2></ClientConfig>\r\n";
              });
    WriteText(dir + "/wks.ini", "", "", n, [](const Workstation& w, unsigned long) {
        return "[" + w.mac + "]\r\n" + Key("WksName", Gbk(w.name)) + Key("IpAddr", w.ip) + Key("Netmask", w.mask) +
               Key("Gateway", w.gateway);
    });
    WriteText(dir + "/xinyu.txt", "NAME,IP,MAC\r\n", "", n,
              [](const Workstation& w, unsigned long) { return Gbk(w.name) + "," + w.ip + "," + w.mac + "\r\n"; });
    WriteText(dir + "/swp.clt", "{\"macList\":[\r\n", "]}\r\n", n, [n](const Workstation& w, unsigned long i) {
        return "{\"mac\":\"" + w.mac + "\",\"ip\":\"" + w.ip + "\",\"pc\":\"" + w.name + "\"}" +
               (i < n ? ",\r\n" : "\r\n");
    });
    WriteText(dir + "/ipmac.txt", "", "", n, [](const Workstation& w, unsigned long i) {
        // Either order, as the products write it.
        return (i % 7 == 0 ? w.mac + " " + w.ip : w.ip + " " + w.mac) + "\r\n";
    });
    clientlist::bench::AccessTableWriter access(CLIENTLIST_BENCH_ACCESS_TEMPLATE, "Computer");
    for (unsigned long i = 1; i <= n; ++i) {
        const Workstation w = Nth(i);
        access.AddRow({w.name, w.ip, w.mac});
    }
    access.SaveAs(dir + "/data.mdb");
    return 0;
}
