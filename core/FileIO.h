// Whole-file reading and the atomic replacement of an output file.
#pragma once

#include <stdexcept>
#include <string>

namespace clientlist {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool RegularFileExists(const std::string& path);

// The whole content; FileError with the system's reason when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file beside path and renames it over path, so that a
// failure at any point leaves an earlier file exactly as it was and no temporary behind.
// A new file gets the usual permissions (0666 less the umask); a replaced one keeps its mode.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

} // namespace clientlist
