#pragma once

#include "judging/Limits.h"

#include <map>
#include <string>
#include <vector>

namespace judging {

// The profiles in force and which one judges which measurement folder: the
// folders given one of their own, the rest the default. The viewer keeps the
// choice in its settings; kr80a takes it from its options.
struct ProfileChoice {
    Profiles profiles = BuiltInProfiles();
    std::string defaultProfile = kDefaultProfileName;
    std::map<std::string, std::string> folderProfiles; // folder name -> profile name

    // The profile of `folder`. A name that no profile has any more falls back
    // to the default, and that to DefaultProfile; none only when there are
    // no profiles at all.
    const Profile* ProfileFor(const std::string& folder) const;
    // The profiles that judge these folders, each once, in the list's order.
    std::vector<const Profile*> ProfilesUsed(const std::vector<std::string>& folders) const;
};

} // namespace judging
