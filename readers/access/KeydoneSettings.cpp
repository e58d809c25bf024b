/*
 * Collects the four network settings from the name/value rows of the settings table, matching
 * names while ignoring case. A later row with the same name overwrites an earlier one.
 */
#include "KeydoneSettings.h"

#include "AccessDatabase.h"
#include "AccessNames.h"
#include "TextUtil.h"

namespace clientlist::keydone {

GlobalSettings ReadGlobalSettings(AccessDatabase& database) {
    GlobalSettings settings;
    // Any failure keeps the values read so far and leaves the rest empty.
    try {
        AccessQuery query = database.Query(kSettingsQuery);
        for (; !query.Eof(); query.Next()) {
            const std::string name = query.Text(kSettingName);
            if (SameText(name, kPrefixSetting)) settings.prefix = query.Text(kSettingValue);
            if (SameText(name, kNetMaskSetting)) settings.mask = query.Text(kSettingValue);
            if (SameText(name, kSegmentSetting)) settings.segment = query.Text(kSettingValue);
            if (SameText(name, kOffsetSetting)) settings.offset = query.Text(kSettingValue);
        }
    } catch (const std::exception&) {
    }
    return settings;
}

} // namespace clientlist::keydone
