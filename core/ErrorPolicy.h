// The three ways a reader handles an error: discard (show it, save nothing), keep (show
// it, save what was collected) and escalate (catch nothing; the driver shows its general
// error). Escalation needs no helper: it is the absence of a guard.
#pragma once

#include "FileIO.h"
#include "ReaderContext.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace clientlist {

// Message prefixes of the readers' own errors.
inline constexpr const char* kDatabaseErrorPrefix = "连接数据库异常："; // SQLite sources
inline constexpr const char* kFileErrorPrefix = "读取数据库文件异常："; // all other sources

// Raised when the chosen file is not of the reader's format (a wrong root element, no known
// table). It always reaches the driver, which shows its general error: a conversion never
// ends silently without output.
struct WrongFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs body; any error but WrongFormatError and FolderNotWritableError (a save into a folder
// that takes no file, which the driver explains) is shown with the prefix and swallowed.
// Returns true when body finished without error.
template <typename Body>
bool DiscardOnError(ReaderContext& context, const std::string& prefix, Body&& body) {
    try {
        body();
        return true;
    } catch (const WrongFormatError&) {
        throw;
    } catch (const FolderNotWritableError&) {
        throw;
    } catch (const std::exception& error) {
        context.ShowReaderError(prefix, error.what());
        return false;
    }
}

// As DiscardOnError, then saves what the writer holds, error or not. A failing save escalates.
template <typename Body>
void KeepOnError(ReaderContext& context, ClientListWriter& writer, const std::string& prefix, Body&& body) {
    DiscardOnError(context, prefix, body);
    context.Save(writer);
}

} // namespace clientlist
