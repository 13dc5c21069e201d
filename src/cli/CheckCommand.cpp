// kr80a check: every record judged against a limit profile; the failing ones
// listed, then the counts of each folder and of all.
#include "cli/Commands.h"
#include "cli/JudgingOptions.h"
#include "cli/Json.h"
#include "cli/ScanOutput.h"
#include "cli/StandardOutput.h"
#include "cli/Translation.h"
#include "data/CardText.h"
#include "data/CardTree.h"
#include "handover/CardRecords.h"
#include "judging/FolderCounts.h"
#include "judging/ShownVerdict.h"
#include "screens/RecordDisplay.h"
#include "screens/TextCodec.h"

#include <vector>

namespace {

using judging::VerdictCounts;

// One folder's line of the counts: its name, the profile that judged it, and what its records came
// to.
struct FolderResult {
    std::string folder;
    std::string profile;
    VerdictCounts counts;
};

// What the check found, written as text or as JSON.
class CheckOutput {
public:
    // In JSON mode the document opens here with the failing array left open. Counts must be called
    // once, after every Failing, to close it.
    CheckOutput(bool json, StandardOutput& out) : m_json(json), m_out(out)
    {
        if (m_json)
            m_out.Append("{\"failing\": [");
    }

    void Failing(const CardRecord& record, const RecordDisplay& display, const judging::RecordVerdict& verdict)
    {
        // The name is the screen's caption label, trimmed and decoded from the card's text coding,
        // so it is the name the drawn screen shows.
        const std::string name = DecodeCardText(Trim(display.LabelText(RecordDisplay::kCaption)));
        const std::string number = std::to_string(record.item->m_nNumber);
        std::string& out = m_out.Text();
        if (m_json)
            AppendJson(record, number, name, verdict);
        else
            out += OneLine(record.folder) + "\t" + KindHeading(record.kind) + "\t" + number + "\t" + OneLine(name)
                   + "\t" + OneLine(ReasonsInWords(verdict.reasons)) + "\n";
        // Each failing record is flushed as it is found rather than held until the counts.
        m_out.Flush();
    }

    void Counts(const std::vector<FolderResult>& folders, const VerdictCounts& total)
    {
        // The JSON counts also close the failing array begun in the constructor.
        if (m_json)
            return CountsJson(folders, total);
        // One text line per folder, e.g. "F1: 2 failed / 10 judged (推奨値)".
        for (const FolderResult& f : folders)
            m_out.Append(WithArguments(Tr("judging", "%1: %2 failed / %3 judged (%4)"),
                                       {OneLine(f.folder), std::to_string(f.counts.failed),
                                        std::to_string(f.counts.Judged()), OneLine(f.profile)})
                         + "\n");
        m_out.Append(WithArguments(Tr("judging", "total: %1 failed / %2 judged (%3 passed, %4 not measured, %5 not judged)"),
                                   {std::to_string(total.failed), std::to_string(total.Judged()),
                                    std::to_string(total.passed), std::to_string(total.notMeasured),
                                    std::to_string(total.none)})
                     + "\n");
    }

private:
    void AppendJson(const CardRecord& record, const std::string& number, const std::string& name,
                    const judging::RecordVerdict& verdict)
    {
        std::string& out = m_out.Text();
        // The comma goes before every entry but the first, so with no failing record the array
        // stays "[]".
        out += m_first ? "\n  " : ",\n  ";
        m_first = false;
        out += "{\"folder\": " + JsonString(record.folder) + ", \"kind\": " + JsonString(KindHeading(record.kind))
               + ", \"number\": " + number + ", \"name\": " + JsonString(name) + ", \"reasons\": [";
        for (std::size_t i = 0; i < verdict.reasons.size(); ++i)
            out += (i ? ", " : "") + JsonString(judging::ReasonText(verdict.reasons[i]));
        out += "], \"channels\": [";
        for (std::size_t i = 0; i < verdict.failingChannels.size(); ++i)
            out += (i ? ", " : "") + JsonString(verdict.failingChannels[i]);
        out += "]}";
    }

    // Used for each folder and for the total; VerdictCounts' none is written under the key
    // notJudged.
    static std::string CountsObject(const VerdictCounts& c)
    {
        return "\"failed\": " + std::to_string(c.failed) + ", \"passed\": " + std::to_string(c.passed)
               + ", \"notMeasured\": " + std::to_string(c.notMeasured) + ", \"notJudged\": " + std::to_string(c.none);
    }

    void CountsJson(const std::vector<FolderResult>& folders, const VerdictCounts& total)
    {
        std::string& out = m_out.Text();
        // Closes the failing array that the constructor opened.
        out += "],\n\"folders\": [";
        for (std::size_t i = 0; i < folders.size(); ++i)
            out += std::string(i ? ",\n  " : "\n  ") + "{\"folder\": " + JsonString(folders[i].folder)
                   + ", \"profile\": " + JsonString(folders[i].profile) + ", " + CountsObject(folders[i].counts) + "}";
        // The trailing newline ends the one JSON document the run prints.
        out += "],\n\"total\": {" + CountsObject(total) + "}}\n";
    }

    bool m_json;
    bool m_first = true;
    StandardOutput& m_out;
};

} // namespace

// Reads the profiles first and checks the card root second, so a bad limits file or call fails
// with exit 1 before any scan. A finished run gives exit 3 when any record failed, else 0.
int RunCheckCommand(const CommandArguments& args)
{
    // Not const: CheckDataRoot may replace it with the meter's folder found inside.
    std::string dataRoot = args.Positional()[0];
    const std::vector<std::string> folders = args.Values("folder");
    const std::optional<judging::ProfileChoice> choice = ProfileChoiceOf(args);
    if (!choice)
        return 1;
    if (CheckDataRoot(dataRoot) != 0)
        return 1;

    ConsoleMessages messages;
    CardTree tree(messages);
    tree.ScanDataRoot(dataRoot);
    NoteLeftOut(tree);
    if (const std::string missing = MissingFolders(tree, folders); !missing.empty())
        return Failure(WithArguments(Tr("kr80a", "no measurement folder named %1 on the card"), {missing}));

    StandardOutput out;
    CheckOutput output(args.Has("json"), out);
    RecordDisplay display;
    std::vector<FolderResult> results;
    VerdictCounts total;
    const judging::Profile* profile = nullptr;
    ForEachRecord(tree, folders, [&](const CardRecord& record) {
        // A new FolderResult starts whenever the folder changes, so this expects ForEachRecord to
        // hand out a folder's records together. The profile is looked up once per folder, not per
        // record.
        if (results.empty() || results.back().folder != record.folder) {
            profile = choice->ProfileFor(record.folder);
            results.push_back({record.folder, profile->name, {}});
        }
        // Selecting draws the record as the viewer would, so the judging below sees the shown
        // values.
        display.Select(record.item);
        const judging::RecordVerdict verdict = judging::JudgeShown(display, *profile);
        // Every verdict, not only a failure, goes into both the folder's counts and the total.
        results.back().counts.Add(verdict.verdict);
        total.Add(verdict.verdict);
        if (verdict.verdict == judging::Verdict::Fail)
            output.Failing(record, display, verdict);
        // Returning true lets ForEachRecord go on to the next record.
        return true;
    });
    output.Counts(results, total);
    // Output that could not be written makes the run fail even when every record passed.
    if (out.Finish() != 0)
        return 1;
    // E.g. 1 failed of 50 judged gives exit status 3.
    return total.failed > 0 ? 3 : 0;
}
