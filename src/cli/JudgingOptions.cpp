/*
 * Ties the command line to the judging library. It declares --profile and --limits, reads the
 * limits file and picks a profile, and puts limits-file errors and judging reasons into the user's
 * language. ProfileChoiceOf must succeed before any record is judged. ReasonsInWords serves the
 * commands' output, and MissingFolders serves their check of --folder names.
 */
#include "cli/JudgingOptions.h"

#include "cli/Commands.h"
#include "cli/FileFailure.h"
#include "cli/Translation.h"
#include "data/CardTree.h"
#include "handover/CardRecords.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>

namespace {

using judging::LimitsError;
using judging::Reason;
using Problem = LimitsError::Problem;

std::string QuantityWord(judging::Quantity quantity)
{
    // Only "level" is translated; other quantities keep the name the judging library gives them,
    // such as C/N.
    return quantity == judging::Quantity::Level ? Tr("judging", "level") : judging::QuantityName(quantity);
}

// "level 85.2 dBμV", "C/N 5.0 dB or less".
std::string ValueWords(const Reason& r)
{
    // The value is used as the reason holds it, as text, so its digits are as shown on the screen.
    std::string text = QuantityWord(r.quantity) + " " + r.value;
    if (const std::string unit = judging::QuantityUnit(r.quantity); !unit.empty())
        text += " " + unit;
    if (!r.mark.empty())
        text += " " + (r.mark == "以上" ? Tr("judging", "or more") : Tr("judging", "or less"));
    return text;
}

std::string ProblemWords(const LimitsError& e)
{
    switch (e.problem) {
    // Unreadable gets its own message from LimitsErrorMessage, built from the system error, so it
    // has no words here.
    case Problem::Unreadable: return {};
    case Problem::TooLarge:
        // The limit is shown in whole KiB, rounded down by the integer division.
        return WithArguments(Tr("judging", "the file is larger than %1 KiB"),
                             {std::to_string(judging::kMaxLimitsFileBytes / 1024)});
    case Problem::NotUtf8: return Tr("judging", "the line is not UTF-8 text");
    case Problem::NotALine:
        return WithArguments(Tr("judging", "\"%1\" is neither a heading, a limit nor a comment"), {e.subject});
    case Problem::OutsideProfile:
        return WithArguments(Tr("judging", "\"%1\" stands before the first profile heading [name]"), {e.subject});
    case Problem::EmptyName: return Tr("judging", "the profile has no name");
    case Problem::DuplicateProfile: return WithArguments(Tr("judging", "profile \"%1\" is there twice"), {e.subject});
    case Problem::UnknownKey: return WithArguments(Tr("judging", "unknown key \"%1\""), {e.subject});
    case Problem::DuplicateKey:
        return WithArguments(Tr("judging", "\"%1\" is there twice in this profile"), {e.subject});
    case Problem::NotANumber: return WithArguments(Tr("judging", "\"%1\" is not a number"), {e.subject});
    case Problem::BerOutOfRange:
        return WithArguments(Tr("judging", "the BER limit \"%1\" is not between 0 and 1"), {e.subject});
    case Problem::LowerAboveUpper:
        // %1 is the subject and %2 and %3 the two limits, as in "the lower limit 10 of level is
        // above its upper limit 5".
        return WithArguments(Tr("judging", "the lower limit %2 of %1 is above its upper limit %3"),
                             {e.subject, e.lower, e.upper});
    case Problem::NoProfiles: return Tr("judging", "there is no profile");
    }
    // Reached only with a problem outside the cases above, giving empty words.
    return {};
}

std::string ProfileNames(const judging::Profiles& profiles)
{
    std::string names;
    // Joined by ", ", so the list of profiles reads like the list of missing folders.
    for (const judging::Profile& p : profiles)
        names += (names.empty() ? "" : ", ") + p.name;
    return names;
}

} // namespace

std::vector<OptionDefinition> JudgingOptions()
{
    // The same two options are appended to report, summary and check by the command table.
    return {{"profile", "NAME", QT_TRANSLATE_NOOP("help", "judges with limit profile NAME (the default: 推奨値)")},
            {"limits", "FILE",
             QT_TRANSLATE_NOOP("help", "reads the limit profiles from FILE instead of\n"
                                       "$XDG_CONFIG_HOME/KR80A_Viewer/limits.txt (when missing: the built-in ones)")}};
}

std::optional<judging::ProfileChoice> ProfileChoiceOf(const CommandArguments& args)
{
    // The path is resolved here because every error message names it.
    const std::string path = args.Has("limits") ? args.Value("limits") : judging::DefaultLimitsPath();
    auto read = judging::ReadLimitsFile(path);
    // A read gives either profiles or a LimitsError; the error is said on standard error, and the
    // caller only sees nothing.
    if (const LimitsError* error = std::get_if<LimitsError>(&read)) {
        Failure(LimitsErrorMessage(*error, path));
        return std::nullopt;
    }
    judging::ProfileChoice choice;
    choice.profiles = std::move(std::get<judging::Profiles>(read));
    // With --profile the name must match a profile; without it, DefaultProfile picks one. Either
    // way, a null result stops the command.
    const judging::Profile* chosen = args.Has("profile") ? judging::FindProfile(choice.profiles, args.Value("profile"))
                                                         : judging::DefaultProfile(choice.profiles);
    if (!chosen) {
        Failure(WithArguments(Tr("judging", "no limit profile named %1; there are: %2"),
                              {args.Value("profile"), ProfileNames(choice.profiles)}));
        return std::nullopt;
    }
    // The choice keeps every profile read and records the chosen one by name.
    choice.defaultProfile = chosen->name;
    return choice;
}

std::string LimitsErrorMessage(const LimitsError& error, const std::string& path)
{
    // E.g. "cannot read the limits file limits.txt: access denied". Every other problem gives the
    // path, the line and the problem's words.
    if (error.problem == Problem::Unreadable)
        return WithArguments(Tr("judging", "cannot read the limits file %1: %2"),
                             {path, FileFailureCause(error.error, error.subject)});
    return WithArguments(Tr("judging", "limits file %1, line %2: %3"),
                         {path, std::to_string(error.line), ProblemWords(error)});
}

std::string ReasonInWords(const Reason& r)
{
    // The channel part carries its own trailing blank, so a sentence reads "ch 13 level …" or,
    // without a channel, "level …".
    const std::string channel = r.channel.empty() ? std::string() : "ch " + r.channel + " ";
    const bool upper = r.side == Reason::Side::Upper;
    // Number gives the amount beyond the limit. Range means the value is off the measuring scale,
    // so no value is said. Clamped means the amount is a least amount, hence "or more". Unsure
    // means the shown value cannot tell whether the limit is met.
    switch (r.form) {
    case Reason::Form::Number:
        return WithArguments(upper ? Tr("judging", "%1%2 is above the upper limit %3 by %4")
                                   : Tr("judging", "%1%2 is below the lower limit %3 by %4"),
                             {channel, ValueWords(r), r.limit, r.amount});
    case Reason::Form::Range:
        return WithArguments(upper ? Tr("judging", "%1%2 is over the measuring range, above the upper limit %3")
                                   : Tr("judging", "%1%2 is under the measuring range, below the lower limit %3"),
                             {channel, QuantityWord(r.quantity), r.limit});
    case Reason::Form::Clamped:
        return WithArguments(upper ? Tr("judging", "%1%2 is above the upper limit %3 by %4 or more")
                                   : Tr("judging", "%1%2 is below the lower limit %3 by %4 or more"),
                             {channel, ValueWords(r), r.limit, r.amount});
    case Reason::Form::Unsure:
        return WithArguments(upper ? Tr("judging", "%1%2 may not meet the upper limit %3")
                                   : Tr("judging", "%1%2 may not meet the lower limit %3"),
                             {channel, ValueWords(r), r.limit});
    }
    // Reached only with a form outside the four above, giving empty text.
    return {};
}

std::string ReasonsInWords(const std::vector<Reason>& reasons)
{
    std::string text;
    for (const Reason& reason : reasons)
        text += (text.empty() ? "" : Tr("judging", "; ")) + ReasonInWords(reason);
    return text;
}

std::string MissingFolders(const CardTree& tree, const std::vector<std::string>& names)
{
    // Names are compared exactly, case included, with the folders the records name.
    const std::vector<std::string> onCard = MeasurementFolders(CardRecords(tree));
    // The set drops repeated --folder names and sorts them, so each missing name is listed once,
    // in sorted order.
    const std::set<std::string> chosen(names.begin(), names.end());
    std::string missing;
    for (const std::string& name : chosen)
        if (std::find(onCard.begin(), onCard.end(), name) == onCard.end())
            missing += (missing.empty() ? "" : ", ") + name;
    return missing;
}
