// A SQLite format says yes when the file compiles its reader's statement. csx.dat and
// diskless.db select from the same table: a table that has the columns of both can be read
// by either, and then the file name that one of them fixes decides; without it both are unsure.
#include "SqliteIdentification.h"

#include "SqliteNames.h"
#include "TextUtil.h"

#include <algorithm>

namespace clientlist {

namespace {

Identification IntegratedEdition(const SourceSample& sample, const char* ownQuery, std::string_view ownName,
                                 const char* otherQuery, std::string_view otherName) {
    if (!sample.SqliteAccepts(ownQuery)) return Identification::No;
    if (!sample.SqliteAccepts(otherQuery) || sample.NameIs(ownName)) return Identification::Yes;
    return sample.NameIs(otherName) ? Identification::No : Identification::Unsure;
}

} // namespace

Identification IdentifyCsxDat(const SourceSample& sample) {
    return IntegratedEdition(sample, kCsxDatQuery, kCsxDatFileName, kDisklessDbQuery, kDisklessDbFileName);
}

Identification IdentifyDisklessDb(const SourceSample& sample) {
    return IntegratedEdition(sample, kDisklessDbQuery, kDisklessDbFileName, kCsxDatQuery, kCsxDatFileName);
}

Identification IdentifyVndDb(const SourceSample& sample) {
    // The reader takes the first of its tables that the file has, whatever that table holds.
    const std::vector<std::string>& tables = sample.SqliteTables();
    for (const char* table : kVndTables)
        if (std::any_of(tables.begin(), tables.end(), [&](const std::string& t) { return SameText(t, table); }))
            return YesIf(sample.SqliteAccepts(VndQuery(table)));
    return Identification::No;
}

Identification IdentifyGameDb(const SourceSample& sample) { return YesIf(sample.SqliteAccepts(kGameDbQuery)); }
Identification IdentifyLhdsDb(const SourceSample& sample) { return YesIf(sample.SqliteAccepts(kLhdsQuery)); }
Identification IdentifyWwds9Db(const SourceSample& sample) { return YesIf(sample.SqliteAccepts(kWwds9Query)); }

} // namespace clientlist
