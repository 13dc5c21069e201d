#pragma once

#include "handover/CardRecords.h"
#include "judging/FolderCounts.h"
#include "judging/ProfileChoice.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Every record of a report judged before its pages are laid out: the cover
// counts the verdicts and the page after it lists the failing records.
struct ReportVerdicts {
    struct Failing {
        std::size_t index = 0; // into the report's records
        std::string name;      // the record's data name (UTF-8)
        std::vector<std::string> reasons;
    };
    std::vector<judging::Verdict> verdicts; // by record
    std::vector<Failing> failing;
    judging::VerdictCounts total;
    // Each profile that judged a record, in the profile list's order, with
    // the folders it judged.
    std::vector<std::pair<const judging::Profile*, std::vector<std::string>>> profiles;
};

// The records judged, each with its folder's profile.
ReportVerdicts JudgeReportRecords(const std::vector<CardRecord>& records, const judging::ProfileChoice& choice);
