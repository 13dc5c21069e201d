// kr80a summary: the summary table of a card, one CSV line per channel of a record.
#include "cli/Commands.h"
#include "cli/JudgingOptions.h"
#include "cli/ScanOutput.h"
#include "cli/StandardOutput.h"
#include "cli/Translation.h"
#include "data/CardTree.h"
#include "handover/CardRecords.h"
#include "cli/FileFailure.h"
#include "data/CardGuard.h"
#include "handover/SummaryTable.h"

#include <filesystem>

int RunSummaryCommand(const CommandArguments& args)
{
    // Not const: CheckDataRoot may replace it with the meter's folder inside it.
    std::string dataRoot = args.Positional()[0];
    const std::string outputPath = args.Value("o");
    const std::vector<std::string> folders = args.Values("folder");
    const std::optional<judging::ProfileChoice> judging = ProfileChoiceOf(args);
    if (!judging)
        return 1;
    if (CheckDataRoot(dataRoot) != 0)
        return 1;
    // Only a given -o path is checked; writing to standard output needs no guard.
    if (!outputPath.empty() && CardGuard(dataRoot).Contains(outputPath))
        return Failure(WithArguments(Tr("kr80a", "%1 lies inside the card %2; choose a place outside it"), {outputPath, dataRoot}));

    ConsoleMessages messages;
    CardTree tree(messages);
    tree.ScanDataRoot(dataRoot);
    // The left-out notes go to standard error before the folder check, so they appear even when a
    // --folder name is missing.
    NoteLeftOut(tree);
    if (const std::string missing = MissingFolders(tree, folders); !missing.empty())
        return Failure(WithArguments(Tr("kr80a", "no measurement folder named %1 on the card"), {missing}));

    if (outputPath.empty()) {
        StandardOutput out;
        // Without -o the CSV goes to standard output piece by piece, with a flush after each. The
        // callback never asks to stop.
        StreamSummaryCsv(tree, folders, {}, [&](std::string_view piece) {
            out.Append(piece);
            out.Flush();
            return true;
        }, *judging);
        return out.Finish();
    }
    const HandOnOutcome outcome = WriteSummaryTable(tree, folders, outputPath, {}, *judging);
    // WriteSummaryTable checks the path against the card too, and reports it with the same message
    // as the early check.
    if (outcome.status == HandOnOutcome::Status::InsideCard)
        return Failure(WithArguments(Tr("kr80a", "%1 lies inside the card %2; choose a place outside it"),
                                     {outcome.path, dataRoot}));
    if (!outcome.Written())
        return Failure(WithArguments(Tr("kr80a", "cannot write %1: %2"),
                                     {outcome.path, FileFailureCause(outcome.error, outcome.reason)}));
    return 0;
}
