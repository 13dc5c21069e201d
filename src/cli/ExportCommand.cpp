// kr80a export: every record of a card as a picture of its screen, in
// folders that mirror the card (written by the hand-on library).
#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "cli/JudgingOptions.h"
#include "cli/Progress.h"
#include "cli/ScanOutput.h"
#include "cli/Translation.h"
#include "data/CardTree.h"
#include "cli/FileFailure.h"
#include "data/CardGuard.h"
#include "handover/PictureExport.h"
#include "screens/Font.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The export call in checked form; folders and flags come straight from the arguments.
struct ExportOptions {
    std::string dataRoot;
    std::string outDir;
    PictureFormat format = PictureFormat::Png;
    bool force = false;
    bool quiet = false;
    std::vector<std::string> folders; // empty: every measurement folder
};

std::optional<ExportOptions> OptionsOf(const CommandArguments& args)
{
    // Positional()[0] and [1] are DATA_ROOT and OUTDIR, in the order the command table declares
    // them. The format is filled in below.
    ExportOptions options{args.Positional()[0], args.Positional()[1], PictureFormat::Png, args.Has("force"),
                          args.Has("quiet"), args.Values("folder")};
    // With no --format the picture format is png. Any word other than png or bmp yields nothing,
    // which the caller reports as a wrong call.
    const std::string format = args.Has("format") ? args.Value("format") : "png";
    if (format != "png" && format != "bmp")
        return std::nullopt;
    options.format = format == "png" ? PictureFormat::Png : PictureFormat::Bmp;
    return options;
}

// Problems that stop the export before anything is drawn; empty when none.
std::string Refusal(const ExportOptions& options)
{
    // The error_code forms do not throw. When a question cannot be answered they return false, so
    // an OUTDIR whose state cannot be read counts as absent or as not empty.
    std::error_code error;
    const fs::path out(options.outDir);
    // A missing OUTDIR passes here; only one that exists is looked at.
    if (fs::exists(out, error)) {
        if (!fs::is_directory(out, error))
            return WithArguments(Tr("kr80a", "%1 exists and is not a folder"), {options.outDir});
        // Without --force, any existing entry in OUTDIR refuses the run before drawing starts.
        if (!options.force && !fs::is_empty(out, error))
            return WithArguments(Tr("kr80a", "%1 is not empty; give --force to write into it (files of the same names are replaced)"),
                                 {options.outDir});
    }
    // Checked before scanning so the card is never a target. The hand-on library can still report
    // InsideCard, which Told handles.
    if (CardGuard(options.dataRoot).Contains(options.outDir))
        return WithArguments(Tr("kr80a", "%1 lies inside the card %2; choose a folder outside it"), {options.outDir, options.dataRoot});
    return {};
}

// Turns the hand-on outcome into the exit status: 0 when written, otherwise 1 with the reason on
// standard error.
int Told(const HandOnOutcome& outcome, const std::string& dataRoot)
{
    switch (outcome.status) {
    case HandOnOutcome::Status::Written:
        return 0;
    case HandOnOutcome::Status::FolderFailed:
        return Failure(WithArguments(Tr("kr80a", "cannot create %1: %2"),
                                     {outcome.path, FileFailureCause(outcome.error, outcome.reason)}));
    case HandOnOutcome::Status::FileFailed:
        return Failure(WithArguments(Tr("kr80a", "cannot write %1: %2"),
                                     {outcome.path, FileFailureCause(outcome.error, outcome.reason)}));
    case HandOnOutcome::Status::InsideCard:
        return Failure(WithArguments(Tr("kr80a", "%1 lies inside the card %2; choose a folder outside it"),
                                     {outcome.path, dataRoot}));
    // Stopped leaves the switch for the message after it.
    case HandOnOutcome::Status::Stopped:
        break;
    }
    // Says how far the run got, e.g. "interrupted: 40 of 120 pictures written, each one whole".
    return Failure(WithArguments(Tr("kr80a", "interrupted: %1 of %2 pictures written, each one whole"),
                                 {std::to_string(outcome.done), std::to_string(outcome.total)}));
}

} // namespace

int RunExportCommand(const CommandArguments& args)
{
    std::optional<ExportOptions> options = OptionsOf(args);
    if (!options)
        return WrongCall("export", WithArguments(Tr("usage", "%1 is not a picture format: png or bmp"),
                                                 {args.Value("format")}));
    // The font is checked before the card is even looked at, since no picture can be drawn without
    // it.
    if (const std::string problem = FontProblem(); !problem.empty())
        return Failure(problem);
    // May replace dataRoot with the meter's folder inside it; Refusal and the scan then use that
    // folder.
    if (CheckDataRoot(options->dataRoot) != 0)
        return 1;
    if (const std::string refusal = Refusal(*options); !refusal.empty())
        return Failure(refusal);

    ConsoleMessages messages;
    CardTree tree(messages);
    tree.ScanDataRoot(options->dataRoot);
    if (const std::string missing = MissingFolders(tree, options->folders); !missing.empty())
        return Failure(WithArguments(Tr("kr80a", "no measurement folder named %1 on the card"), {missing}));

    // Interrupts are caught only from here on. The progress callback asks Interrupted() at each
    // step and returns false to stop WritePictures.
    CatchInterrupts();
    HandOnOutcome outcome;
    {
        // The progress line is made on the first callback, once the total is known. It is
        // destroyed when this block ends, before Told prints anything.
        std::optional<Progress> progress;
        outcome = WritePictures(tree, options->folders, {options->outDir, options->format}, [&](int done, int total) {
            if (!progress)
                progress.emplace(total, !options->quiet);
            progress->Update(done);
            return !Interrupted();
        });
    }
    return Told(outcome, options->dataRoot);
}
