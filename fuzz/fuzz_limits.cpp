// Feeds arbitrary bytes to the limits file reader: a file is either refused
// with a line inside it, or its profiles write out as text that reads back
// as the same profiles.
#include "judging/LimitsFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = judging::ParseLimits(text);
    if (const auto* error = std::get_if<judging::LimitsError>(&read)) {
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        if (error->line < 1 || error->line > lines || judging::LimitsErrorText(*error).empty())
            std::abort();
        return 0;
    }
    const judging::Profiles& profiles = std::get<judging::Profiles>(read);
    const auto again = judging::ParseLimits(judging::LimitsText(profiles));
    if (!std::holds_alternative<judging::Profiles>(again) || std::get<judging::Profiles>(again) != profiles)
        std::abort();
    return 0;
}
