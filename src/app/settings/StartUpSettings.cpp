/*
 * Reads one section's start-up values from a settings snapshot and picks the start folder.
 * ScanFolderOf then trims that folder for the scan.
 */
#include "app/settings/StartUpSettings.h"

#include "app/settings/SettingsKeys.h"
#include "data/CardText.h"

namespace viewer::settings {

StartUpSettings ReadStartUpSettings(const ProfileValues& file, const std::string& section)
{
    StartUpSettings settings;
    settings.m_nUseDefaultFolder = file.ReadInt(section, SettingsKey::kUseDefaultFolder, 0);
    settings.m_nUseLastFolder = file.ReadInt(section, SettingsKey::kUseLastFolder, 0);
    settings.m_strDefaultFolder = file.ReadText(section, SettingsKey::kDefaultFolder, "");
    settings.m_nFolderAlert = file.ReadInt(section, SettingsKey::kFolderAlert, 1);
    // The last-folder flag is checked second, so with both flags at 1 the last folder replaces the
    // default one.
    if (settings.m_nUseDefaultFolder == 1)
        settings.m_strStartFolder = settings.m_strDefaultFolder;
    // A flag such as 2 switches nothing on, and m_strStartFolder then stays empty.
    if (settings.m_nUseLastFolder == 1)
        settings.m_strStartFolder = file.ReadText(section, SettingsKey::kLastFolder, "");
    return settings;
}

std::string ScanFolderOf(const std::string& startFolder)
{
    return std::string(Trim(startFolder));
}

} // namespace viewer::settings
