#pragma once

#include "handover/HandOn.h"
#include "handover/ReportCover.h"
#include "judging/ProfileChoice.h"

#include <string>

class CardTree;

struct ReportOptions {
    std::string path;     // the PDF file to write
    std::string dataRoot; // the cover names its folder
    ReportCover cover;
    judging::ProfileChoice judging; // the profiles and which judges each folder
};

// Writes the A4 PDF report of the selected folders (a first page with the
// cover, the profiles used and the counts, a list of the failing records with
// their reasons, then one section per measurement folder with a block per
// record and its verdict, last the profiles used with their limits) to `options.path`, whole or not at all: a stop or a failure
// leaves no new file (and an older one as it was). Needs a running
// QGuiApplication for its fonts; may run on any thread.
HandOnOutcome WriteReport(const CardTree& tree, const FolderSelection& folders, const ReportOptions& options,
                          const HandOnProgress& progress);
