#include "ConversionDriver.h"

#include "ClientListWriter.h"
#include "FileIO.h"
#include "Messages.h"

#include <exception>
#include <filesystem>

namespace clientlist {

namespace {

// The folder as the operator would recognise it: without the separator at its end (a root
// such as "/" or "C:\" keeps it), and the current directory by name when the source was
// named without one.
std::string FolderForPeople(std::string folder) {
    if (folder.empty()) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        return error ? std::string(".") : Utf8Path(current);
    }
    const bool endsInSeparator = DirectoryEnd(folder) == folder.size() && folder.back() != ':';
    if (endsInSeparator && folder.size() > 1) {
        const char before = folder[folder.size() - 2];
        if (before != ':' && before != '/' && before != '\\') folder.pop_back();
    }
    return folder;
}

// The system's reason without its closing full stop, so a sentence can go on after it.
std::string WithoutFinalStop(std::string reason) {
    for (const std::string stop : {"。", "."})
        if (reason.size() >= stop.size() && reason.compare(reason.size() - stop.size(), stop.size(), stop) == 0)
            reason.erase(reason.size() - stop.size());
    return reason;
}

ConversionOutcome FolderRefused(UserInterface& ui, const std::string& listPath, const FolderNotWritableError& error) {
    ui.ShowMessageBox(FolderNotWritableMessage(error.folder, error.reason), "错误", MessageIcon::Error);
    return {ConversionStatus::FolderNotWritable, listPath};
}

} // namespace

std::string FolderNotWritableMessage(const std::string& folder, const std::string& reason) {
    return Say<Msg::FolderNotWritable>(FolderForPeople(folder), WithoutFinalStop(reason));
}

ConversionOutcome RunConversion(ReaderContext& context, const std::string& pathText, const SourceFormat& format,
                                const std::string& outputFolder) {
    UserInterface& ui = context.ui();
    if (pathText.empty()) {
        ui.ShowMessageBox(kEmptyPathMessage, "提示", MessageIcon::Error);
        return {ConversionStatus::EmptyPath, {}};
    }
    if (!RegularFileExists(pathText)) {
        ui.ShowMessageBox(kMissingFileMessage, "提示", MessageIcon::Error);
        return {ConversionStatus::MissingFile, {}};
    }

    const ReaderFunction reader = format.reader;
    if (!reader) {
        ui.ShowMessageBox(kNotBuiltMessage, "错误", MessageIcon::Error);
        return {ConversionStatus::Failed, {}};
    }

    // A folder the list cannot be saved in is found before the source is read, not after.
    const std::string listPath = ClientListWriter::OutputPathFor(pathText, outputFolder);
    try {
        CheckFolderTakesNewFile(ClientListWriter::DirectoryPart(listPath));
    } catch (const FolderNotWritableError& error) {
        return FolderRefused(ui, listPath, error);
    }

    context.FDataBase = pathText;
    context.ResetConversionState(outputFolder);
    try {
        reader(context, pathText);
    } catch (const FolderNotWritableError& error) {
        // the folder stopped taking files while the source was read
        return FolderRefused(ui, listPath, error);
    } catch (const std::exception&) {
        ui.ShowMessageBox(kGeneralErrorMessage, "错误", MessageIcon::Error);
        return {ConversionStatus::Failed, {}};
    }

    if (!context.Saved()) {
        // A reader that showed its own error has said what went wrong; one that returned
        // without saving and without a word must not pass for a success either.
        if (context.ReaderMessages() > 0) return {ConversionStatus::ReaderReported, {}};
        ui.ShowMessageBox(kGeneralErrorMessage, "错误", MessageIcon::Error);
        return {ConversionStatus::Failed, {}};
    }
    return {ConversionStatus::Completed, context.SavedList()};
}

void ShowCompletion(UserInterface& ui, const ConversionOutcome& outcome, const std::string& detail) {
    ui.ShowCompletion(kCompletionPrefix + outcome.listPath, "关于", detail);
    ui.OpenFolder(ClientListWriter::DirectoryPart(outcome.listPath));
}

} // namespace clientlist
