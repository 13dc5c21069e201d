/*
 * Works from one ProfileValues snapshot. Read gathers the numbered keys in key order, Adding
 * builds the settings for a list with a new front entry, and ExistingFolders keeps only the
 * folders present on disk.
 */
#include "app/settings/RecentFolders.h"

#include "app/settings/SettingsKeys.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace viewer::settings {

std::string RecentFolders::Key(int index)
{
    // Index 0 gives the key ending in 1.
    return SettingsKey::kRecentFolderPrefix + std::to_string(index + 1);
}

std::vector<std::string> RecentFolders::Read() const
{
    std::vector<std::string> folders;
    for (int i = 0; i < kMaxFolders; ++i) {
        std::string folder = m_values.ReadText(m_section, Key(i), "");
        // An empty key leaves no gap in the list, and a folder stored twice keeps only its newer
        // place.
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<ProfileFile::Setting> RecentFolders::Adding(const std::string& folder) const
{
    std::vector<std::string> folders = Read();
    // A folder already listed moves to the front instead of appearing twice. A new folder can make
    // the list hold kMaxFolders+1 entries, and the loop drops the oldest.
    std::erase(folders, folder);
    folders.insert(folders.begin(), folder);
    std::vector<ProfileFile::Setting> settings;
    for (int i = 0; i < kMaxFolders; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Keys past the list are emptied only where a line holds them.
        if (index < folders.size())
            settings.emplace_back(Key(i), folders[index]);
        else if (!m_values.ReadText(m_section, Key(i), "").empty())
            settings.emplace_back(Key(i), "");
    }
    return settings;
}

std::vector<std::string> ExistingFolders(const std::vector<std::string>& folders)
{
    std::vector<std::string> existing;
    for (const std::string& folder : folders) {
        std::error_code error;
        // The error_code form does not throw, so a path that cannot be checked counts as missing.
        if (std::filesystem::is_directory(folder, error))
            existing.push_back(folder);
    }
    return existing;
}

} // namespace viewer::settings
