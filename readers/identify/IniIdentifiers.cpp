// INI sources are told apart by the shape of their workstation sections: how the section is
// named (a MAC address, "工作站__…", twelve characters, anything) and which keys it has.
// Computer.ONC and *.pc share theirs; their file names decide where they can.
#include "Identifiers.h"
#include "MacAddress.h"
#include "TextCodec.h"
#include "TextUtil.h"

#include <functional>

namespace clientlist {

namespace {

bool LooksLikeIni(const SourceSample& sample) {
    return !sample.IsSqlite() && !sample.IsAccess() && sample.XmlRoot().empty();
}

bool IsMacName(std::string_view name) { return NormalizeMac(name, '-') != "00-00-00-00-00-00"; }

// Whether some section of the head has the shape.
bool AnySection(const SourceSample& sample, const std::function<bool(std::string_view, const IniSection&)>& shape) {
    if (!LooksLikeIni(sample)) return false;
    bool found = false;
    sample.Ini().ForEachSection([&](std::string_view name, const IniSection& keys) {
        if (!found && shape(name, keys)) found = true;
    });
    return found;
}

bool Has(const IniSection& keys, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (!keys.ValueExists(name)) return false;
    return true;
}

Identification YesIf(bool shown) { return shown ? Identification::Yes : Identification::No; }

// MAC-named sections with IPAddr and Name: computer.ONC and *.pc alike.
bool OncOrPcShape(const SourceSample& sample) {
    return AnySection(sample, [](std::string_view name, const IniSection& keys) {
        return IsMacName(name) && Has(keys, {"IPAddr", "Name"}) && !keys.ValueExists("WksName");
    });
}

} // namespace

Identification IdentifyWksIni(const SourceSample& sample) {
    // Named by MAC with WksName and IpAddr; obm.conf's sections also carry a Mac key.
    return YesIf(AnySection(sample, [](std::string_view name, const IniSection& keys) {
        return IsMacName(name) && Has(keys, {"WksName", "IpAddr"}) && !keys.ValueExists("Mac");
    }));
}

Identification IdentifyWzIni(const SourceSample& sample) {
    // Either layout: wksname, MAC and IP keys, or sections named by computer with MAC and IP.
    return YesIf(AnySection(sample, [](std::string_view, const IniSection& keys) { return Has(keys, {"MAC", "IP"}); }));
}

Identification IdentifyMzdIni(const SourceSample& sample) {
    return YesIf(AnySection(sample, [](std::string_view name, const IniSection& keys) {
        return name.substr(0, std::string_view("工作站__").size()) == "工作站__" &&
               Has(keys, {"ComName", "WksIP", "MAC"});
    }));
}

Identification IdentifyObmConf(const SourceSample& sample) {
    return YesIf(AnySection(sample, [](std::string_view name, const IniSection& keys) {
        return Utf16Length(name) == 12 && Has(keys, {"Mac", "WksName", "IPAddr"});
    }));
}

Identification IdentifyComputerOnc(const SourceSample& sample) {
    if (!OncOrPcShape(sample) || sample.ExtensionIs(".pc")) return Identification::No;
    return sample.NameIs("computer.ONC") ? Identification::Yes : Identification::Unsure;
}

Identification IdentifyMtPc(const SourceSample& sample) {
    if (!OncOrPcShape(sample) || sample.NameIs("computer.ONC")) return Identification::No;
    return sample.ExtensionIs(".pc") ? Identification::Yes : Identification::Unsure;
}

Identification IdentifyInfoIni(const SourceSample& sample) {
    return YesIf(AnySection(sample, [](std::string_view name, const IniSection& keys) {
        return IsMacName(name) && (Has(keys, {"ClientName", "ClientIp"}) || Has(keys, {"PcName", "PcIP"}));
    }));
}

} // namespace clientlist
