/*
 * Picks the profile that judges each measurement folder from the choice's own map and default
 * name, falling back step by step, and collects the distinct profiles a set of folders needs.
 */
#include "judging/ProfileChoice.h"

#include <algorithm>

namespace judging {

const Profile* ProfileChoice::ProfileFor(const std::string& folder) const
{
    // A folder absent from the map, or mapped to a name no profile now has, goes on to the default
    // name.
    const auto found = folderProfiles.find(folder);
    if (found != folderProfiles.end())
        if (const Profile* p = FindProfile(profiles, found->second))
            return p;
    if (const Profile* p = FindProfile(profiles, defaultProfile))
        return p;
    return DefaultProfile(profiles);
}

std::vector<const Profile*> ProfileChoice::ProfilesUsed(const std::vector<std::string>& folders) const
{
    std::vector<const Profile*> used;
    for (const std::string& folder : folders)
        if (const Profile* p = ProfileFor(folder); p && std::find(used.begin(), used.end(), p) == used.end())
            used.push_back(p);
    std::sort(used.begin(), used.end()); // the list's order: profiles lie in one vector
    return used;
}

} // namespace judging
