#pragma once

#include "app/settings/ProfileFile.h"

#include <map>
#include <string>
#include <vector>

namespace viewer::settings {

// Which limit profile judges the card: the default profile's name and the
// measurement folders given one of their own, kept in the viewer's section
// of the settings file ("Judging_Profile", and "Judging_Folder1" ... holding
// "<folder><tab><profile>"). The profiles themselves live in the limits file.
struct JudgingSettings {
    std::string defaultProfile; // empty: the program's default
    std::map<std::string, std::string> folderProfiles;

    bool operator==(const JudgingSettings&) const = default;
};

// At most this many folders keep a profile of their own.
inline constexpr int kMaxFolderProfiles = 1000;

JudgingSettings ReadJudgingSettings(const ProfileValues& values, const std::string& section);

// The settings that store `settings`, emptying the folder keys that `values`
// (the file as read under the writer's lock) holds beyond them. A folder
// whose name holds a tab or a line break cannot be stored and is left out.
std::vector<ProfileFile::Setting> JudgingSettingsValues(const JudgingSettings& settings, const ProfileValues& values,
                                                        const std::string& section);

} // namespace viewer::settings
