// 云更新骁龙版 game.db (addresses as integers in network byte order) and 绿化大师 *.db
// (addresses as integers in host byte order). A zero address means "absent".
#include "ErrorPolicy.h"
#include "IPv4.h"
#include "IntegerText.h"
#include "MacAddress.h"
#include "Readers.h"
#include "SqliteDatabase.h"
#include "SqliteNames.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

// dns when the first server is set, both joined when the second is too, else the host's.
std::string JoinDns(const std::string& first, const std::string& second, const std::string& hostDns) {
    if (first.empty()) return hostDns;
    if (second.empty()) return first;
    return first + "," + second;
}

template <typename ToText>
std::string AddressOrEmpty(int32_t value, ToText toText) {
    return value == 0 ? std::string() : toText(static_cast<uint32_t>(value));
}

} // namespace

void LoadYGXGameDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        SqliteQuery query = database.Query(kGameDbQuery);
        for (; !query.Eof(); query.Next()) {
            const std::string section = UpperCase(query.Text("mac"));
            writer.WriteValue(section, "mac", section);
            // Numbers that do not parse, or do not fit 32 bits, count as 0.
            const int32_t ip = ParseInt32OrZero(query.Text("ip"));
            if (ip == 0) continue; // the section keeps only its mac line
            writer.WriteValue(section, "ip", NetIntToIPv4(static_cast<uint32_t>(ip)));
            writer.WriteValue(section, "computer", query.Text("MACHINE"));
            const int32_t mask = ParseInt32OrZero(query.Text("mark"));
            writer.WriteValue(section, "subnetmask",
                              mask ? NetIntToIPv4(static_cast<uint32_t>(mask)) : context.SubNetMask);
            // The gateway is parsed as 64 bits, so an unsigned value above 2^31 still converts.
            const uint32_t gate = static_cast<uint32_t>(ParseInt64OrZero(query.Text("gate")));
            writer.WriteValue(section, "gateway", gate ? NetIntToIPv4(gate) : context.GateWay);
            writer.WriteValue(section, "dns",
                              JoinDns(AddressOrEmpty(ParseInt32OrZero(query.Text("dns")), NetIntToIPv4),
                                      AddressOrEmpty(ParseInt32OrZero(query.Text("dns2")), NetIntToIPv4),
                                      context.ServerDns));
        }
        context.Save(writer);
    });
}

void LoadLHDSDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        SqliteQuery query = database.Query(kLhdsQuery);
        for (; !query.Eof(); query.Next()) {
            const std::string mac = NormalizeMac(UpperCase(query.Text("client_mac")), '-');
            if (SameText(mac, kZeroMac)) continue; // unparsable or all-zero MAC
            writer.WriteValue(mac, "mac", mac);
            // Integer columns give their low 32 bits; a text column must hold a number.
            const int32_t ip = query.Int32ByDeclaredType("client_ip");
            if (ip == 0) continue;
            writer.WriteValue(mac, "ip", IntToIPv4(static_cast<uint32_t>(ip)));
            writer.WriteValue(mac, "computer", query.Text("client_name"));
            const int32_t mask = query.Int32ByDeclaredType("client_mask");
            writer.WriteValue(mac, "subnetmask", mask ? IntToIPv4(static_cast<uint32_t>(mask)) : context.SubNetMask);
            const int32_t gate = query.Int32ByDeclaredType("client_gate_way");
            writer.WriteValue(mac, "gateway", gate ? IntToIPv4(static_cast<uint32_t>(gate)) : context.GateWay);
            writer.WriteValue(mac, "dns",
                              JoinDns(AddressOrEmpty(query.Int32ByDeclaredType("client_dns1"), IntToIPv4),
                                      AddressOrEmpty(query.Int32ByDeclaredType("client_dns2"), IntToIPv4),
                                      context.ServerDns));
        }
        context.Save(writer);
    });
}

} // namespace clientlist
