#include "ConversionDriver.h"

#include "ClientListWriter.h"
#include "FileIO.h"
#include "ListSummary.h"

#include <exception>

namespace clientlist {

ConversionOutcome RunConversion(ReaderContext& context, const std::string& pathText, const SourceFormat& format) {
    UserInterface& ui = context.ui();
    if (pathText.empty()) {
        ui.ShowMessageBox(kEmptyPathMessage, "提示", MessageIcon::Error);
        return ConversionOutcome::EmptyPath;
    }
    if (!RegularFileExists(pathText)) {
        ui.ShowMessageBox(kMissingFileMessage, "提示", MessageIcon::Error);
        return ConversionOutcome::MissingFile;
    }

    const ReaderFunction reader = format.reader;
    if (!reader) {
        ui.ShowMessageBox(kNotBuiltMessage, "错误", MessageIcon::Error);
        return ConversionOutcome::Failed;
    }

    context.ResetConversionState();
    try {
        reader(context, pathText);
    } catch (const std::exception&) {
        ui.ShowMessageBox(kGeneralErrorMessage, "错误", MessageIcon::Error);
        return ConversionOutcome::Failed;
    }

    if (!context.Saved()) {
        // A reader that showed its own error has said what went wrong; one that returned
        // without saving and without a word must not pass for a success either.
        if (context.ReaderMessages() > 0) return ConversionOutcome::ReaderReported;
        ui.ShowMessageBox(kGeneralErrorMessage, "错误", MessageIcon::Error);
        return ConversionOutcome::Failed;
    }

    const std::string directory = ClientListWriter::DirectoryPart(context.FDataBase);
    std::string detail;
    if (ui.WantsListSummary()) {
        try {
            detail = SummaryText(SummarizeClientListFile(directory + "Client.list"));
        } catch (const std::exception&) {
            // the list was saved; a summary that cannot be made is left out
        }
    }
    ui.ShowCompletion(kCompletionPrefix + directory + "Client.list", "关于", detail);
    ui.OpenFolder(directory);
    return ConversionOutcome::Completed;
}

} // namespace clientlist
