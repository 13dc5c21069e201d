// kr80a report: a printable A4 report of a card: a first page with the
// counts, then one section per measurement folder with a block per record
// (written by the hand-on library).
#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "cli/JudgingOptions.h"
#include "cli/Progress.h"
#include "cli/ScanOutput.h"
#include "cli/Translation.h"
#include "data/CardTree.h"
#include "handover/CardRecords.h"
#include "cli/FileFailure.h"
#include "data/CardGuard.h"
#include "handover/ReportPages.h"
#include "screens/Font.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

namespace {

// The command's options as read once from the arguments: the card folder, the -o path, the folders
// named with --folder, the quiet flag and the cover texts.
struct ReportArguments {
    std::string dataRoot;
    std::string outputPath;
    std::vector<std::string> folders;
    bool quiet = false;
    ReportCover cover;
};

// The first positional word is the data root. The cover fields are given by position, so their
// order here must match ReportCover's.
ReportArguments OptionsOf(const CommandArguments& args)
{
    ReportCover cover{args.Value("title"), args.Value("customer"), args.Value("site"),
                      args.Value("worker"),  args.Value("date"),     args.Value("instrument")};
    return {args.Positional()[0], args.Value("o"), args.Values("folder"), args.Has("quiet"), std::move(cover)};
}

// Qt's own chatter about its platform (a missing runtime folder and the like)
// is no concern of the report; real failures are reported by the command.
void QuietQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only critical and fatal messages reach standard error; debug, info and warning messages are
    // dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "kr80a: %s\n", message.toLocal8Bit().constData());
}

// Fonts and PDF writing need a GUI application, but never a display.
std::unique_ptr<QGuiApplication> StartGuiWithoutDisplay()
{
    // The handler is installed before the application is built, so messages raised while it starts
    // are filtered too.
    qInstallMessageHandler(QuietQtWarnings);
    // The offscreen platform lets Qt start without a display; the last argument makes it override
    // any platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication needs argc and argv to stay valid for its whole lifetime, so they are static
    // rather than locals.
    static int argc = 1;
    static char name[] = "kr80a";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int RunReportCommand(const CommandArguments& args)
{
    ReportArguments options = OptionsOf(args);
    // The font check comes before the card is scanned, so a missing font fails at once.
    if (const std::string problem = FontProblem(); !problem.empty())
        return Failure(problem);
    std::optional<judging::ProfileChoice> judging = ProfileChoiceOf(args);
    // An empty profile choice gives exit code 1 with no message printed here.
    if (!judging)
        return 1;
    // CheckDataRoot may replace options.dataRoot with the meter's folder inside it, so the guard
    // and the scan below use the folder actually read.
    if (CheckDataRoot(options.dataRoot) != 0)
        return 1;
    // An output path inside the card is refused before any scanning, so the report is not written
    // onto the card being read.
    if (CardGuard(options.dataRoot).Contains(options.outputPath))
        return Failure(WithArguments(Tr("kr80a", "%1 lies inside the card %2; choose a place outside it"),
                                     {options.outputPath, options.dataRoot}));

    ConsoleMessages messages;
    CardTree tree(messages);
    tree.ScanDataRoot(options.dataRoot);
    if (const std::string missing = MissingFolders(tree, options.folders); !missing.empty())
        return Failure(WithArguments(Tr("kr80a", "no measurement folder named %1 on the card"), {missing}));

    // The GUI application starts only after the scan and the folder check succeed, and it must
    // outlive WriteReport.
    const auto app = StartGuiWithoutDisplay();
    CatchInterrupts();
    const ReportOptions report{options.outputPath,
                               std::filesystem::absolute(options.dataRoot).lexically_normal().string(), options.cover,
                               std::move(*judging)};
    std::optional<Progress> progress;
    // The progress display is created on the first callback, when the total is first known.
    // Returning false from the callback asks WriteReport to stop, which happens once an interrupt
    // has been caught.
    const HandOnOutcome outcome = WriteReport(tree, options.folders, report, [&](int done, int total) {
        if (!progress)
            progress.emplace(total, !options.quiet);
        progress->Update(done);
        return !Interrupted();
    });
    // Resetting ends the progress display before the outcome is reported.
    progress.reset();
    switch (outcome.status) {
    case HandOnOutcome::Status::Written:
        return 0;
    case HandOnOutcome::Status::Stopped:
        return Failure(Tr("kr80a", "interrupted; no report written"));
    case HandOnOutcome::Status::InsideCard:
        return Failure(WithArguments(Tr("kr80a", "%1 lies inside the card %2; choose a place outside it"),
                                     {outcome.path, options.dataRoot}));
    // Any other status is a failed write, reported with the path and a cause built from the
    // outcome's error and reason.
    default:
        return Failure(WithArguments(Tr("kr80a", "cannot write %1: %2"),
                                     {outcome.path, FileFailureCause(outcome.error, outcome.reason)}));
    }
}
