#pragma once

#include "app/settings/ProfileFile.h"

#include <string>
#include <vector>

namespace viewer::settings {

// The folders opened last, newest first, kept in the viewer's section of the
// settings file under keys of their own ("RecentFolder1" ...), which readers
// that do not know them pass over.
class RecentFolders {
public:
    static constexpr int kMaxFolders = 8;

    // The list as `values` hold it, in `section`.
    RecentFolders(ProfileValues values, std::string section) : m_values(std::move(values)), m_section(std::move(section)) {}

    // As stored, newest first, without empty entries and repeats.
    std::vector<std::string> Read() const;
    // The settings that put `folder` first (taking it out of where it was
    // before) and keep the newest kMaxFolders, for one write together with
    // whatever else changes; every other line of the file stays. Made from
    // the values read under the writer's lock (ProfileFile::Update), no
    // other copy's folder is lost.
    std::vector<ProfileFile::Setting> Adding(const std::string& folder) const;

    // The key of the folder at `index` (0 = newest).
    static std::string Key(int index);

private:
    ProfileValues m_values;
    std::string m_section;
};

// The folders of `folders` that exist now; a card that is not inserted is
// passed over, yet stays remembered for when it is.
std::vector<std::string> ExistingFolders(const std::vector<std::string>& folders);

} // namespace viewer::settings
