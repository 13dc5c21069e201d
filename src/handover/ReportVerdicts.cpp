/*
 * Judges every record of a report in order against its folder's profile, keeping each record's
 * verdict, the running counts, the failing records with their names and reasons, and each profile
 * used with the folders it judged. The profile is looked up once per run of records from one
 * folder.
 */
#include "handover/ReportVerdicts.h"

#include "data/CardText.h"
#include "judging/ShownVerdict.h"
#include "screens/RecordDisplay.h"
#include "screens/TextCodec.h"

#include <algorithm>

ReportVerdicts JudgeReportRecords(const std::vector<CardRecord>& records, const judging::ProfileChoice& choice)
{
    ReportVerdicts out;
    out.verdicts.reserve(records.size());
    RecordDisplay display;
    std::vector<std::string> folders;
    const judging::Profile* profile = nullptr;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CardRecord& record = records[i];
        // A folder that comes back after another is pushed again, so it can appear twice in
        // `folders`.
        if (folders.empty() || folders.back() != record.folder) {
            folders.push_back(record.folder);
            profile = choice.ProfileFor(record.folder);
        }
        display.Select(record.item);
        // A folder without a profile still gets a verdict and a count: the default-constructed
        // one.
        const judging::RecordVerdict verdict = profile ? judging::JudgeShown(display, *profile) : judging::RecordVerdict{};
        out.verdicts.push_back(verdict.verdict);
        out.total.Add(verdict.verdict);
        if (verdict.verdict != judging::Verdict::Fail)
            continue;
        std::vector<std::string> reasons;
        for (const judging::Reason& reason : verdict.reasons)
            reasons.push_back(judging::ReasonText(reason));
        // The name is the caption label, trimmed and decoded from card text.
        out.failing.push_back({i, DecodeCardText(Trim(display.LabelText(RecordDisplay::kCaption))), std::move(reasons)});
    }
    for (const judging::Profile* used : choice.ProfilesUsed(folders)) {
        std::vector<std::string> judged;
        // A folder goes to the profile whose pointer ProfileFor returns for it.
        for (const std::string& folder : folders)
            if (choice.ProfileFor(folder) == used)
                judged.push_back(folder);
        out.profiles.emplace_back(used, std::move(judged));
    }
    return out;
}
