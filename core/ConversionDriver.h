// One press of "生成": check the path, make sure the list's folder takes a new file, run the
// reader of the chosen format, and say what went wrong; the outcome names the list saved. The
// face (dialog, command line) then shows the completion with what it wants to add.
#pragma once

#include "ReaderContext.h"
#include "SourceFormat.h"

#include <string>

namespace clientlist {

enum class ConversionStatus {
    EmptyPath,         // "请选择要导出的数据库文件！"
    MissingFile,       // "指定的数据库文件不存在！"
    FolderNotWritable, // the list's folder takes no new file; said so, nothing read or saved
    Completed,         // "Client.list" saved
    ReaderReported,    // the reader showed its own error and saved nothing
    Failed,            // the driver's general error was shown
};

struct ConversionOutcome {
    ConversionStatus status;
    // Completed: the saved "Client.list", as its writer named it. FolderNotWritable: the list
    // that could not be saved. Otherwise empty.
    std::string listPath;
};

inline constexpr const char* kEmptyPathMessage = "请选择要导出的数据库文件！";
inline constexpr const char* kMissingFileMessage = "指定的数据库文件不存在！";
inline constexpr const char* kGeneralErrorMessage = "导出时出现错误。请检查数据来源的格式是否正确。";
inline constexpr const char* kCompletionPrefix = "完成！导出的文件位置：";
inline constexpr const char* kNotBuiltMessage = "此数据来源格式的读取功能尚未提供。";

// Runs the format's reader on the file (a format without a reader says it is not built).
// "Client.list" goes into outputFolder, or beside the source when that is empty.
ConversionOutcome RunConversion(ReaderContext& context, const std::string& pathText, const SourceFormat& format,
                                const std::string& outputFolder = {});

// The completion message ("完成！导出的文件位置：" and the list's path) with the face's detail
// under it, then the list's folder opened in the file manager.
void ShowCompletion(UserInterface& ui, const ConversionOutcome& outcome, const std::string& detail = {});

// What the operator reads when the list's folder takes no new file: which folder, the
// system's reason, and what to do.
std::string FolderNotWritableMessage(const std::string& folder, const std::string& reason);

} // namespace clientlist
