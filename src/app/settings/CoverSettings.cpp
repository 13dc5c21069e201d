/*
 * Reads and writes the report's cover fields under the keys of kCoverKeys in one section, in key
 * order.
 */
#include "app/settings/CoverSettings.h"

#include <iterator>

namespace viewer::settings {

std::vector<std::string> ReadCoverFields(const ProfileValues& file, const std::string& section)
{
    std::vector<std::string> fields;
    for (const char* key : kCoverKeys)
        fields.push_back(file.ReadText(section, key, ""));
    return fields;
}

bool WriteCoverFields(const ProfileFile& file, const std::string& section, const std::vector<std::string>& fields)
{
    std::vector<ProfileFile::Setting> settings;
    // Pairs keys with fields up to the shorter list. With four fields, only the first four keys
    // are written, the last two keep what the file holds, and extra fields are dropped.
    for (std::size_t i = 0; i < std::size(kCoverKeys) && i < fields.size(); ++i)
        settings.emplace_back(kCoverKeys[i], fields[i]);
    return file.WriteTexts(section, settings) == 0;
}

} // namespace viewer::settings
