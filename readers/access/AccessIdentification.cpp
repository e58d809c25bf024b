#include "AccessIdentification.h"

#include "AccessDatabase.h"
#include "AccessNames.h"
#include "KeydoneSettings.h"
#include "TextUtil.h"

#include <algorithm>

namespace clientlist {

namespace {

bool Runs(const SourceSample& sample, const char* query) {
    AccessDatabase* database = sample.Access();
    if (!database) return false;
    try {
        database->Query(query); // a table or a named column the file lacks fails here
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

Identification IdentifyDataMdb(const SourceSample& sample) { return YesIf(Runs(sample, kDataMdbQuery)); }
Identification IdentifyI8DeskMdb(const SourceSample& sample) { return YesIf(Runs(sample, kI8DeskQuery)); }

Identification IdentifyKeydoneMdb(const SourceSample& sample) {
    using namespace keydone;
    AccessDatabase* database = sample.Access();
    if (!database) return Identification::No;
    std::vector<std::string> columns;
    try {
        columns = database->Query(kWorkstationsQuery).Columns();
    } catch (const std::exception&) {
        return Identification::No; // no workstation table of its name
    }
    auto has = [&](const char* column) {
        return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return SameText(c, column); });
    };
    // The reader stops at the first row whose columns leave it without a MAC, a name (the
    // alias or the workstation number) or an address (its own column, or one composed from
    // the number and the network-wide settings).
    if (!has(kMac) || (!has(kAliasName) && !has(kWksName))) return Identification::Unsure;
    if (has(kIPAddr) || has(kIp)) return Identification::Yes;
    if (!has(kWksName)) return Identification::Unsure;
    const GlobalSettings settings = ReadGlobalSettings(*database);
    return YesIfComplete(!settings.prefix.empty() && !settings.segment.empty() && !settings.offset.empty());
}

} // namespace clientlist
