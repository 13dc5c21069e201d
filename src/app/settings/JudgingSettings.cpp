/*
 * Keeps the folder-to-profile map as numbered keys, each holding folder, tab and profile. Reading
 * stops at the first missing number. Writing numbers the map's entries from 1 and empties any
 * higher keys left from before.
 */
#include "app/settings/JudgingSettings.h"

namespace viewer::settings {

namespace {

const char* const kProfileKey = "Judging_Profile";
const char* const kFolderKeyPrefix = "Judging_Folder";
// Marks a key that is not there, as no stored value can (values hold no line break).
const char* const kMissing = "\n";

std::string FolderKey(int number)
{
    return kFolderKeyPrefix + std::to_string(number);
}

} // namespace

JudgingSettings ReadJudgingSettings(const ProfileValues& values, const std::string& section)
{
    JudgingSettings settings;
    settings.defaultProfile = values.ReadText(section, kProfileKey, "");
    for (int number = 1; number <= kMaxFolderProfiles; ++number) {
        // A missing key ends the list, so entries after a gap are never read: with Judging_Folder1
        // and Judging_Folder3 stored, only the first is read.
        const std::string entry = values.ReadText(section, FolderKey(number), kMissing);
        if (entry == kMissing)
            break;
        const std::size_t tab = entry.find('\t');
        // An entry with no tab, an empty folder or an empty profile is passed over, and reading
        // goes on.
        if (tab == std::string::npos || tab == 0 || tab + 1 == entry.size())
            continue;
        // A folder stored twice keeps its first profile, because emplace leaves an existing key
        // alone.
        settings.folderProfiles.emplace(entry.substr(0, tab), entry.substr(tab + 1));
    }
    return settings;
}

std::vector<ProfileFile::Setting> JudgingSettingsValues(const JudgingSettings& settings, const ProfileValues& values,
                                                        const std::string& section)
{
    std::vector<ProfileFile::Setting> out{{kProfileKey, settings.defaultProfile}};
    int number = 0;
    for (const auto& [folder, profile] : settings.folderProfiles) {
        // Numbers are given only to stored entries, so a skipped folder leaves no gap that would
        // stop reading.
        if (number == kMaxFolderProfiles)
            break;
        if (folder.find_first_of("\t\r\n") != std::string::npos || profile.find_first_of("\t\r\n") != std::string::npos)
            continue;
        out.emplace_back(FolderKey(++number), folder + "\t" + profile);
    }
    // Entries stored before beyond the new ones are emptied: keys are never removed.
    while (number < kMaxFolderProfiles && values.ReadText(section, FolderKey(number + 1), kMissing) != kMissing)
        out.emplace_back(FolderKey(++number), "");
    return out;
}

} // namespace viewer::settings
