// One press of "生成": check the path, run the reader of the chosen format, tell the user
// where "Client.list" went (and open that folder) or that the conversion failed.
#pragma once

#include "ReaderContext.h"
#include "SourceFormat.h"

#include <string>

namespace clientlist {

enum class ConversionOutcome {
    EmptyPath,      // "请选择要导出的数据库文件！"
    MissingFile,    // "指定的数据库文件不存在！"
    Completed,      // "Client.list" saved; the completion message was shown
    ReaderReported, // the reader showed its own error and saved nothing
    Failed,         // the driver's general error was shown
};

inline constexpr const char* kEmptyPathMessage = "请选择要导出的数据库文件！";
inline constexpr const char* kMissingFileMessage = "指定的数据库文件不存在！";
inline constexpr const char* kGeneralErrorMessage = "导出时出现错误。请检查数据来源的格式是否正确。";
inline constexpr const char* kCompletionPrefix = "完成！导出的文件位置：";
inline constexpr const char* kNotBuiltMessage = "此数据来源格式的读取功能尚未提供。";

// Runs the format's reader on the file (a format without a reader says it is not built).
ConversionOutcome RunConversion(ReaderContext& context, const std::string& pathText, const SourceFormat& format);

} // namespace clientlist
