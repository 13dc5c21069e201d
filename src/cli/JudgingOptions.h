#pragma once

#include "cli/CommandLine.h"
#include "judging/Judge.h"
#include "judging/LimitsFile.h"
#include "judging/ProfileChoice.h"

#include <optional>
#include <string>
#include <vector>

class CardTree;

// The options --profile NAME and --limits FILE that check, report and summary share.
std::vector<OptionDefinition> JudgingOptions();

// The profiles of --limits FILE (else the limits file beside the viewer's
// settings, else the built-in ones), every folder judged by --profile NAME
// (else the default). Nothing when the limits file has an error or there is
// no such profile: then it has said why on standard error.
std::optional<judging::ProfileChoice> ProfileChoiceOf(const CommandArguments& args);

// What is wrong with the limits file at `path`, in the user's language.
std::string LimitsErrorMessage(const judging::LimitsError& error, const std::string& path);

// A reason, and every reason of a record, in the user's language.
std::string ReasonInWords(const judging::Reason& reason);
std::string ReasonsInWords(const std::vector<judging::Reason>& reasons);

// The named folders that are not on the card, joined by ", "; empty when
// every one is.
std::string MissingFolders(const CardTree& tree, const std::vector<std::string>& names);
