// Writes sources of N workstations, one format of each family, into a directory:
//   clientlist-bench-generate DIR N
// csx.dat (SQLite), kb.xml and ClientConfig.xml (XML), wks.ini (INI), xinyu.txt (信佑 text),
// swp.clt (顺无盘 JSON) and ipmac.txt (IP MAC text).
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Workstation {
    std::string name, ip, mac;
    unsigned long ipNumber;
};

Workstation Nth(unsigned long i) {
    char name[16], ip[24], mac[24];
    std::snprintf(name, sizeof name, "PC%07lu", i);
    const unsigned long address = (10ul << 24) | (i & 0xFFFFFF);
    std::snprintf(ip, sizeof ip, "%lu.%lu.%lu.%lu", address >> 24, (address >> 16) & 255, (address >> 8) & 255,
                  address & 255);
    std::snprintf(mac, sizeof mac, "00-1a-%02lx-%02lx-%02lx-%02lx", (i >> 24) & 255, (i >> 16) & 255, (i >> 8) & 255,
                  i & 255);
    return {name, ip, mac, address};
}

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::cerr << "sqlite: " << sqlite3_errmsg(db) << "\n";
        std::exit(1);
    }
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
    Check(sqlite3_prepare_v2(db, "INSERT INTO Client VALUES(?,?,?,'255.0.0.0','10.0.0.1','10.0.0.53,10.0.0.54')", -1,
                             &insert, nullptr),
          db);
    for (unsigned long i = 1; i <= n; ++i) {
        const Workstation w = Nth(i);
        sqlite3_bind_text(insert, 1, w.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, w.ip.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, w.mac.c_str(), -1, SQLITE_TRANSIENT);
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
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        std::exit(1);
    }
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
    WriteText(
        dir + "/kb.xml",
        "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<KB>\r\n <netGroup><g gateway=\"10.0.0.1\" dns1=\"10.0.0.53\" "
        "dns2=\"10.0.0.54\"/></netGroup>\r\n <areaGroup><a subMask=\"255.0.0.0\"/></areaGroup>\r\n <wks>\r\n",
        " </wks>\r\n</KB>\r\n", n, [](const Workstation& w, unsigned long) {
            return "  <w cName=\"" + w.name + "\" MAC=\"" + w.mac + "\" clientIP=\"" + w.ip + "\"/>\r\n";
        });
    WriteText(dir + "/ClientConfig.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ClientInfor>\r\n",
              "</ClientInfor>\r\n", n, [](const Workstation& w, unsigned long) {
                  return " <ClientConfig><Mac>" + w.mac + "</Mac><IP>" + std::to_string(w.ipNumber) + "</IP><Name>" +
                         w.name +
                         "</Name><Mask>4278190080</Mask><Gateway>167772161</Gateway><DNS1>167772213</DNS1>"
                         "<DNS2>167772214</DNS2></ClientConfig>\r\n";
              });
    WriteText(dir + "/wks.ini", "", "", n, [](const Workstation& w, unsigned long) {
        return "[" + w.mac + "]\r\nWksName=" + w.name + "\r\nIpAddr=" + w.ip +
               "\r\nNetmask=255.0.0.0\r\nGateway=10.0.0.1\r\n";
    });
    WriteText(dir + "/xinyu.txt", "NAME,IP,MAC\r\n", "", n,
              [](const Workstation& w, unsigned long) { return w.name + "," + w.ip + "," + w.mac + "\r\n"; });
    WriteText(dir + "/swp.clt", "{\"macList\":[\r\n", "]}\r\n", n, [n](const Workstation& w, unsigned long i) {
        return "{\"mac\":\"" + w.mac + "\",\"ip\":\"" + w.ip + "\",\"pc\":\"" + w.name + "\"}" +
               (i < n ? ",\r\n" : "\r\n");
    });
    WriteText(dir + "/ipmac.txt", "", "", n,
              [](const Workstation& w, unsigned long) { return w.ip + " " + w.mac + "\r\n"; });
    return 0;
}
