// The INI formats are told apart by the shape of their workstation sections: how a section
// is named (a MAC address, "工作站__…", twelve characters, anything) and which keys it has.
// computer.ONC and *.pc share theirs; their file names decide where they can.
//
// The file is walked once for all of them, line by line as the profile functions read it,
// but on its bytes: keys and the names that decide are ASCII, and a line is cut at CR and LF
// alone, which no ANSI character contains. Only a section whose keys fit has its name decoded.
#include "IniIdentification.h"

#include "IniLineRules.h"
#include "IniNames.h"
#include "MacAddress.h"
#include "TextCodec.h"
#include "TextUtil.h"

#include <array>

namespace clientlist {

namespace {

// Which formats' workstation sections the file holds.
struct IniShapes {
    bool wksIni = false, wz = false, mzd = false, obm = false, oncOrPc = false, infoIni = false;
    bool All() const { return wksIni && wz && mzd && obm && oncOrPc && infoIni; }
};

// The keys of a section that the shapes ask about, as the first line of each gives them (the
// later ones do not count); the others are not kept.
class SectionKeys {
  public:
    void Clear() { present_.fill(false); }

    void Add(std::string_view key, std::string_view value) {
        const size_t slot = Slot(key);
        if (slot == kAsked.size() || present_[slot]) return;
        present_[slot] = true;
        values_[slot].assign(value);
    }

    bool Has(std::initializer_list<const char*> keys) const {
        for (const char* key : keys)
            if (!present_[Slot(key)]) return false;
        return true;
    }
    bool Filled(std::initializer_list<const char*> keys) const {
        for (const char* key : keys)
            if (Value(key).empty()) return false;
        return true;
    }
    std::string_view Value(const char* key) const {
        const size_t slot = Slot(key);
        return present_[slot] ? std::string_view(values_[slot]) : std::string_view();
    }

  private:
    // Every key a shape asks about; names that differ only in case share the first slot.
    static constexpr std::array<std::string_view, 17> kAsked = {
        wks_ini::kName,       wks_ini::kAddress, wz_ini::kMac,          wz_ini::kAddress,         mzd_ini::kName,
        mzd_ini::kAddress,    mzd_ini::kMac,     obm_conf::kMac,        obm_conf::kName,          obm_conf::kAddress,
        onc_pc::kAddress,     onc_pc::kName,     info_ini::kClientName, info_ini::kClientAddress, info_ini::kPcName,
        info_ini::kPcAddress, wz_ini::kName};

    static size_t Slot(std::string_view key) {
        for (size_t i = 0; i < kAsked.size(); ++i)
            if (key.size() == kAsked[i].size() && SameText(key, kAsked[i])) return i;
        return kAsked.size();
    }

    std::array<bool, kAsked.size() + 1> present_{}; // the last for keys not asked about
    std::array<std::string, kAsked.size()> values_;
};

class ShapeScan {
  public:
    explicit ShapeScan(TextEncoding encoding)
        : ansi_(encoding == TextEncoding::Ansi),
          mzdPrefix_(ansi_ ? EncodeText(mzd_ini::kWorkstationPrefix, TextEncoding::Ansi)
                           : std::string(mzd_ini::kWorkstationPrefix)) {}

    // False once every shape is found.
    bool Line(std::string_view line) {
        const IniLine parsed = ParseIniLine(line, scratch_);
        if (parsed.kind == IniLine::Kind::Header) {
            FinishSection();
            name_.assign(parsed.name);
            keys_.Clear();
            inSection_ = !name_.empty(); // "[]" names no section; its keys belong to none
        } else if (parsed.kind == IniLine::Kind::Key && inSection_) {
            keys_.Add(parsed.name, parsed.value);
        }
        return !found_.All();
    }

    IniShapes Finish() {
        FinishSection();
        return found_;
    }

  private:
    void FinishSection() {
        if (!inSection_) return;
        inSection_ = false;
        const bool macName = IsAscii(name_) && NormalizeMac(name_, '-') != kZeroMac;
        // obm.conf's sections also carry a Mac key, wks.ini's a WksName.
        found_.wksIni |= macName && keys_.Has({wks_ini::kName, wks_ini::kAddress}) && !keys_.Has({obm_conf::kMac});
        found_.wz |= keys_.Has({wz_ini::kMac, wz_ini::kAddress});
        found_.mzd |= name_.starts_with(mzdPrefix_) && keys_.Filled({mzd_ini::kName, mzd_ini::kAddress, mzd_ini::kMac});
        found_.obm |= IsObmWorkstation();
        found_.oncOrPc |= macName && keys_.Has({onc_pc::kAddress, onc_pc::kName}) && !keys_.Has({wks_ini::kName});
        found_.infoIni |= macName && (keys_.Has({info_ini::kClientName, info_ini::kClientAddress}) ||
                                      keys_.Has({info_ini::kPcName, info_ini::kPcAddress}));
    }

    // A section the reader writes: named as long as a bare MAC, with a MAC of that length, a
    // name and an address.
    bool IsObmWorkstation() const {
        using namespace obm_conf;
        const std::string_view mac = keys_.Value(kMac);
        if (!IsAscii(mac) || mac.size() != kBareMacLength || !keys_.Filled({kName, kAddress})) return false;
        if (IsAscii(name_)) return name_.size() == kBareMacLength;
        return Utf16Length(ansi_ ? DecodeText(name_, TextEncoding::Ansi) : name_) == kBareMacLength;
    }

    bool ansi_;
    std::string mzdPrefix_; // as the file writes it
    std::string scratch_;
    std::string name_;
    SectionKeys keys_;
    bool inSection_ = false;
    IniShapes found_;
};

const IniShapes& Shapes(const SourceSample& sample) {
    return sample.Shared<IniShapes>([](const SourceSample& s) {
        if (s.IsSqlite() || s.IsAccess() || s.IsBinary() || s.FirstCharacter() == '<' || s.FirstCharacter() == '{')
            return IniShapes{};
        ShapeScan scan(s.EncodingOf(SourceSample::TextReading::AsIni));
        s.ForEachTextLine(SourceSample::TextReading::AsIni, [&](std::string_view line) { return scan.Line(line); });
        return scan.Finish();
    });
}

} // namespace

Identification IdentifyWksIni(const SourceSample& sample) { return YesIf(Shapes(sample).wksIni); }
Identification IdentifyWzIni(const SourceSample& sample) { return YesIf(Shapes(sample).wz); }
Identification IdentifyMzdIni(const SourceSample& sample) { return YesIf(Shapes(sample).mzd); }
Identification IdentifyObmConf(const SourceSample& sample) { return YesIf(Shapes(sample).obm); }
Identification IdentifyInfoIni(const SourceSample& sample) { return YesIf(Shapes(sample).infoIni); }

Identification IdentifyComputerOnc(const SourceSample& sample) {
    if (!Shapes(sample).oncOrPc || sample.ExtensionIs(onc_pc::kPcExtension)) return Identification::No;
    return sample.NameIs(onc_pc::kOncFileName) ? Identification::Yes : Identification::Unsure;
}

Identification IdentifyMtPc(const SourceSample& sample) {
    if (!Shapes(sample).oncOrPc || sample.NameIs(onc_pc::kOncFileName)) return Identification::No;
    return sample.ExtensionIs(onc_pc::kPcExtension) ? Identification::Yes : Identification::Unsure;
}

} // namespace clientlist
