/*
 * Runs one command line and returns its exit status. Normal output goes to out and errors go to
 * err. The information actions are answered at once. A conversion first checks the output folder,
 * settles "auto" through IdentifySource, and takes the host network defaults from probeHost with
 * any command-line overrides. It then runs RunConversion through a console UI and can summarise
 * the saved list afterwards. The exit status is 0, 1 when an error was shown, or 2 for a usage
 * problem.
 */
#include "CommandLineTool.h"

#include "FileIO.h"
#include "ListSummary.h"
#include "Messages.h"

#include "CommandLineOptions.h"
#include "ConsoleUserInterface.h"
#include "ConversionDriver.h"
#include "FindCommand.h"
#include "Readers.h"
#include "SourceCatalogue.h"

namespace clientlist {

namespace {

// One line per format that recognises the file: KIND, yes or unsure, caption.
void PrintVerdicts(std::ostream& out, const std::vector<FormatVerdict>& verdicts) {
    // The verdicts are printed in the order IdentifySource gives them.
    for (const FormatVerdict& v : verdicts)
        out << int(v.format->kind) << '\t' << (v.verdict == Identification::Yes ? "yes" : "unsure") << '\t'
            << v.format->caption << '\n';
}

} // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const std::function<HostNetworkDefaults()>& probeHost) {
    ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.options) {
        // Every usage error is followed by the full usage text, on err.
        err << "clientlist: " << parsed.error << "\n" << kUsageText;
        return kExitUsage;
    }
    const CommandLineOptions& options = *parsed.options;

    switch (options.action) {
    case CommandLineOptions::Action::Help: out << kUsageText; return kExitOk;
    case CommandLineOptions::Action::Version: out << "clientlist " CLIENTLIST_VERSION "\n"; return kExitOk;
    case CommandLineOptions::Action::ListFormats:
        for (const SourceFormat& row : SourceCatalogue()) out << int(row.kind) << '\t' << row.caption << '\n';
        return kExitOk;
    case CommandLineOptions::Action::ShowHost: {
        HostNetworkDefaults host = probeHost();
        out << "gateway=" << host.gateway << "\nsubnetmask=" << host.subnetMask << "\ndns=" << host.dns << '\n';
        return kExitOk;
    }
    case CommandLineOptions::Action::Identify: {
        const std::vector<FormatVerdict> verdicts = IdentifySource(options.source);
        PrintVerdicts(out, verdicts);
        // Only the first verdict is checked, because "yes" verdicts come first, so only-unsure or
        // no verdicts give exit status 1.
        const bool yes = !verdicts.empty() && verdicts.front().verdict == Identification::Yes; // "yes" first
        return yes ? kExitOk : kExitErrorShown;
    }
    case CommandLineOptions::Action::Find: return FindSourcesCommand(options.source, out, err);
    case CommandLineOptions::Action::Convert: break;
    }

    // A missing output folder is caught before the host is probed or the source is read.
    if (options.outputDir && !FolderExists(*options.outputDir)) {
        err << "clientlist: " << Say<Msg::CliNoSuchFolder>(*options.outputDir) << '\n';
        return kExitUsage;
    }

    // For a nonzero kind the parser has already made sure this finds a format. For kind 0 the
    // result is replaced below.
    const SourceFormat* format = FindSourceFormat(options.kind);
    if (options.kind == 0) {
        // "--format auto": the one format that says yes, or nothing written.
        const std::vector<FormatVerdict> verdicts = IdentifySource(options.source);
        // Only "yes" verdicts count here, while "unsure" ones are still listed in the error
        // output.
        std::vector<const SourceFormat*> sure;
        for (const FormatVerdict& v : verdicts)
            if (v.verdict == Identification::Yes) sure.push_back(v.format);
        // Exactly one "yes" is needed: one "yes" with two "unsure" verdicts goes ahead, but no
        // "yes" or two of them stops with status 2.
        if (sure.size() != 1) {
            err << "clientlist: "
                << (sure.empty() ? Say<Msg::CliNoFormatRecognises>(options.source)
                                 : Say<Msg::CliSeveralFormatsRecognise>(options.source))
                << (verdicts.empty() ? "" : Say<Msg::CliCandidatesFollow>()) << '\n';
            PrintVerdicts(err, verdicts);
            err << "clientlist: " << Say<Msg::CliChooseFormat>() << '\n';
            return kExitUsage;
        }
        format = sure.front();
        out << "clientlist: " << Say<Msg::CliReadingAs>(std::to_string(int(format->kind)), format->caption) << '\n';
    }

    // The probe runs only for a conversion or --show-host, and each override replaces just its own
    // value.
    HostNetworkDefaults host = probeHost();
    if (options.gateway) host.gateway = *options.gateway;
    if (options.netmask) host.subnetMask = *options.netmask;
    if (options.dns) host.dns = *options.dns;

    ConsoleUserInterface ui(out, err);
    ReaderContext context(ui);
    context.SetHostDefaults(host);
    const ConversionOutcome outcome = RunConversion(context, options.source, *format, options.outputDir.value_or(""));
    switch (outcome.status) {
    case ConversionStatus::EmptyPath:
    // An empty path or a missing source is a usage problem, so the status is 2.
    case ConversionStatus::MissingFile: return kExitUsage;
    case ConversionStatus::FolderNotWritable:
        err << "clientlist: " << Say<Msg::CliOutputDirHint>() << '\n';
        return kExitErrorShown;
    case ConversionStatus::Completed: break;
    case ConversionStatus::ReaderReported:
    // Whether the run fails depends on whether the UI showed an error, not on the status itself.
    case ConversionStatus::Failed: return ui.ErrorShown() ? kExitErrorShown : kExitOk;
    }

    ShowCompletion(ui, outcome);
    if (options.summary != CommandLineOptions::Summary::None) {
        try {
            // The summary is read back from the saved file, and an exception here is reported on
            // err instead of ending the run.
            const ListSummary summary = SummarizeClientListFile(outcome.listPath);
            out << (options.summary == CommandLineOptions::Summary::Json ? SummaryJson(summary) : SummaryText(summary))
                << '\n';
        } catch (const std::exception& error) {
            err << "clientlist: " << Say<Msg::CliSummaryFailed>(error.what()) << '\n';
        }
    }
    return ui.ErrorShown() ? kExitErrorShown : kExitOk;
}

} // namespace clientlist
