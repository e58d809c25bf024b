// The Access driver of Windows opens a database in shared mode by creating a lock file
// ("name.ldb") beside it, even when asked only to read: in a folder the user may not write
// (Program Files without elevation, a read-only share, a CD) the open fails, and elsewhere the
// source's folder changes and a reading process that is killed leaves the lock file behind.
// So the driver reads a copy in a private folder of the program (PrivateFolder.h), made and
// removed by the program itself, which outlives the reading process.
#pragma once

#include <filesystem>
#include <string>

namespace clientlist {

// Copies the Access file into the folder and returns the copy's path (UTF-8). Raises
// AccessError: with Msg::AccessSourceInUse when another program holds the file without
// letting others read it (the old product's service, typically), with the system's reason
// when it cannot be read or copied, or when it is no Access database.
std::string CopyForTheAccessDriver(const std::string& source, const std::filesystem::path& folder);

} // namespace clientlist
