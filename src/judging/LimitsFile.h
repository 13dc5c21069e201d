#pragma once

#include "judging/Limits.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace judging {

// The limits file: the profiles as text a person reads and edits, UTF-8.
//
//   # a comment (a line that begins with # or ;)
//   [推奨値]
//   出典 = where the figures come from
//   地上デジタル.レベル.下限 = 47.0
//   地上デジタル.レベル.上限 = 81.0
//   地上デジタル.BER.上限 = 2.0E-4
//
// One section per profile, in the order they are listed; one line per limit,
// "<kind>.<value>.<下限|上限> = <number>" with the kinds 地上デジタル,
// 衛星デジタル, CATV-QAM, その他 and the values レベル, C/N, MER, BER. A limit
// not written is no limit. The file is read strictly: anything that is not
// exactly this refuses the whole file, with the line and what is wrong.

// What is wrong with a limits file, and where.
struct LimitsError {
    enum class Problem {
        Unreadable,       // the file exists but cannot be read (`subject`: the system's reason)
        TooLarge,         // larger than kMaxLimitsFileBytes (`line`: where it passes that size)
        NotUtf8,          // a line that is not UTF-8 text
        NotALine,         // neither a section, a limit, a comment nor blank (`subject`: the line)
        OutsideProfile,   // a limit before the first section (`subject`: its key)
        EmptyName,        // "[]"
        DuplicateProfile, // `subject`: the name
        UnknownKey,       // `subject`: the key
        DuplicateKey,     // `subject`: the key
        NotANumber,       // `subject`: the text where the number belongs
        BerOutOfRange,    // a BER limit outside 0 to 1 (`subject`: the number)
        LowerAboveUpper,  // `subject`: "<kind>.<value>", `lower` and `upper` as written
        NoProfiles,       // a file with no section at all
    };
    int line = 0; // from 1; 0 where no line is to blame (Unreadable)
    Problem problem = Problem::NotALine;
    std::string subject;
    std::string lower;
    std::string upper;
    int error = 0; // the errno of Unreadable

    bool operator==(const LimitsError&) const = default;
};

// What a limits file says: "判定基準ファイルの 12 行目: 知らない項目「…」です".
std::string LimitsErrorText(const LimitsError& error);

// No limits file comes near this size: one with every profile a site could
// want is a few kilobytes.
inline constexpr std::size_t kMaxLimitsFileBytes = 256 * 1024;

// The profiles of a limits file's text, or what is wrong with it.
std::variant<Profiles, LimitsError> ParseLimits(std::string_view text);

// The text of a limits file holding `profiles`, with a heading that explains
// the format. ParseLimits reads it back as `profiles` (WriteLimitsFile checks).
std::string LimitsText(const Profiles& profiles);

// Where the limits live: "limits.txt" beside the viewer's settings file, in
// $XDG_CONFIG_HOME/KR80A_Viewer (~/.config/KR80A_Viewer when that is not set).
std::string DefaultLimitsPath();

// The profiles in force: those of the file at `path`; the built-in ones when
// there is no such file; what is wrong when it cannot be read or used.
std::variant<Profiles, LimitsError> ReadLimitsFile(const std::string& path);

// Writes `profiles` to `path` through the one writer, whole or not at all.
// Its folder is made when missing. Refused (EINVAL) when the profiles would
// not read back as they are (a name or a source that the format cannot hold)
// and (EEXIST) when the file there now cannot be read or has an error, which
// stays for its owner to mend: nothing in it is lost. 0 or the errno.
int WriteLimitsFile(const std::string& path, const Profiles& profiles);

} // namespace judging
