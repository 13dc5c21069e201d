/*
 * Reads and writes the profiles file, an INI-like text of [name] sections followed by 種類.値.下限/上限 =
 * number lines. ParseLimits caps the size and runs a Parser, which walks the text line by line and
 * stops at the first problem. It reports that problem as a LimitsError with its line. LimitsText
 * writes profiles back in the same form, and WriteLimitsFile checks that this text parses to the
 * same profiles before it replaces a file. ReadLimitsFile treats a missing file as the built-in
 * profiles and anything unreadable as an error.
 */
#include "judging/LimitsFile.h"

#include "data/Utf8.h"
#include "data/WholeFile.h"
#include "judging/Judge.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace judging {

namespace {

using Problem = LimitsError::Problem;

constexpr std::string_view kSourceKey = "出典";
constexpr std::string_view kLowerWord = "下限";
constexpr std::string_view kUpperWord = "上限";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text)
{
    // Carriage returns count as blanks, so a file with CR LF line ends reads like one with LF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Control characters other than a tab have no place in a name or a source.
bool HasControls(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Tab is allowed; DEL (0x7F) is refused along with the characters below 0x20.
        return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
    });
}

std::optional<double> StrictNumber(std::string_view text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading + or blanks, and "inf" or "nan" parse but are refused as not
    // finite; the caller has already trimmed the text.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The parts of a limit's key: "地上デジタル.レベル.下限".
struct LimitKey {
    SignalKind kind;
    Quantity quantity;
    bool lower;
};

std::optional<LimitKey> ParseKey(std::string_view key)
{
    // The kind lies before the first dot and the side after the last, so the quantity between may
    // hold a slash ("C/N") but not a dot; a key with a single dot fails.
    const std::size_t first = key.find('.');
    const std::size_t last = key.rfind('.');
    if (first == std::string_view::npos || first == last)
        return std::nullopt;
    const auto kind = SignalKindNamed(key.substr(0, first));
    const auto quantity = QuantityNamed(key.substr(first + 1, last - first - 1));
    const std::string_view side = key.substr(last + 1);
    if (!kind || !quantity || (side != kLowerWord && side != kUpperWord))
        return std::nullopt;
    return LimitKey{*kind, *quantity, side == kLowerWord};
}

// Reads the text line by line into profiles, stopping at the first error.
class Parser {
public:
    std::variant<Profiles, LimitsError> Run(std::string_view text)
    {
        // The UTF-8 byte order mark is skipped only at the very start of the text.
        if (text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        while (!m_error && !text.empty()) {
            const std::size_t end = text.find('\n');
            // m_line counts from 1 as each line is taken, so a failure reports the line being
            // read; text after the last newline still forms a final line.
            ++m_line;
            Line(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        if (!m_error && m_profiles.empty())
            Fail(Problem::NoProfiles);
        if (m_error)
            return *m_error;
        return std::move(m_profiles);
    }

private:
    void Fail(Problem problem, std::string_view subject = {}, std::string lower = {}, std::string upper = {})
    {
        m_error = LimitsError{std::max(m_line, 1), problem, std::string(subject), std::move(lower), std::move(upper)};
    }

    void Line(std::string_view raw)
    {
        // Encoding is checked on the raw line before trimming, so a bad byte anywhere fails, even
        // inside a comment.
        if (!IsUtf8(raw))
            return Fail(Problem::NotUtf8);
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.starts_with('#') || line.starts_with(';'))
            return;
        // A heading must both begin with [ and end with ]; "[name" falls through and, having no =,
        // fails as not a line.
        if (line.starts_with('[') && line.ends_with(']'))
            return Section(Trimmed(line.substr(1, line.size() - 2)));
        const std::size_t equals = line.find('=');
        // A control character anywhere on the line, value included, fails the whole line.
        if (equals == std::string_view::npos || HasControls(line))
            return Fail(Problem::NotALine, line);
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (m_profiles.empty())
            return Fail(Problem::OutsideProfile, key);
        // Keys are checked for repeats before they are interpreted, so a second 出典 fails too; the
        // set is cleared per section, so each profile may set each key once.
        if (!m_keys.insert(std::string(key)).second)
            return Fail(Problem::DuplicateKey, key);
        if (key == kSourceKey) {
            // 出典 takes its value as written, with no check as a number.
            m_profiles.back().source = value;
            return;
        }
        Limit(key, value);
    }

    void Section(std::string_view name)
    {
        if (name.empty())
            return Fail(Problem::EmptyName);
        if (HasControls(name))
            return Fail(Problem::NotALine, name);
        // Profile names must be unique across the file, compared exactly.
        if (FindProfile(m_profiles, name))
            return Fail(Problem::DuplicateProfile, name);
        m_profiles.push_back(Profile{std::string(name), {}, {}});
        m_keys.clear();
    }

    void Limit(std::string_view key, std::string_view text)
    {
        const std::optional<LimitKey> parsed = ParseKey(key);
        if (!parsed)
            return Fail(Problem::UnknownKey, key);
        const std::optional<double> value = StrictNumber(text);
        if (!value)
            return Fail(Problem::NotANumber, text);
        // BER limits must lie within 0 to 1, both included; other quantities take any finite
        // number, negative ones too.
        if (parsed->quantity == Quantity::Ber && (*value < 0 || *value > 1))
            return Fail(Problem::BerOutOfRange, text);
        Range& range = m_profiles.back().RangeOf(parsed->kind, parsed->quantity);
        (parsed->lower ? range.lower : range.upper) = *value;
        // Checked after each end is stored, so the error falls on whichever line comes second: 下限
        // = 90 after 上限 = 81 fails, naming 地上デジタル.レベル with 90.0 and 81.0. Equal ends are accepted.
        if (range.lower && range.upper && *range.lower > *range.upper)
            Fail(Problem::LowerAboveUpper, key.substr(0, key.rfind('.')),
                 LimitNumberText(parsed->quantity, *range.lower), LimitNumberText(parsed->quantity, *range.upper));
    }

    Profiles m_profiles;
    std::set<std::string> m_keys; // of the profile being read
    int m_line = 0;
    std::optional<LimitsError> m_error;
};

// The line that holds byte `offset` of `text`.
int LineAt(std::string_view text, std::size_t offset)
{
    // Counts the newlines before the byte, clamped to the text's end: an offset inside the third
    // line gives 3.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
}

std::string Heading()
{
    return "# 判定基準 (KR80A/80 CSV ビューア、kr80a)\n"
           "# [プロファイル名] の節ごとに、1 行に 1 つの限度を「種類.値.下限 = 数」または「種類.値.上限 = 数」で書きます。\n"
           "# 種類: 地上デジタル, 衛星デジタル, CATV-QAM, その他 / 値: レベル (dBμV), C/N (dB), MER (dB), BER\n"
           "# 書かない限度は判定しません。両端の値は合格です。「出典 = …」に数値の出典を書きます。\n"
           "# # または ; で始まる行は注釈です。\n";
}

std::string ReadError(int error)
{
    return std::strerror(error);
}

} // namespace

std::string LimitsErrorText(const LimitsError& e)
{
    const std::string where = "判定基準ファイルの " + std::to_string(e.line) + " 行目: ";
    switch (e.problem) {
    case Problem::Unreadable: return "判定基準ファイルを読めません: " + e.subject;
    case Problem::TooLarge: return where + "ファイルが大きすぎます (" + std::to_string(kMaxLimitsFileBytes / 1024) + " KiB まで)";
    case Problem::NotUtf8: return where + "UTF-8 の文字ではありません";
    case Problem::NotALine: return where + "「" + e.subject + "」は見出し、限度、注釈のどれでもありません";
    case Problem::OutsideProfile: return where + "「" + e.subject + "」がプロファイルの見出し [名前] より前にあります";
    case Problem::EmptyName: return where + "プロファイルの名前がありません";
    case Problem::DuplicateProfile: return where + "プロファイル「" + e.subject + "」は前にもあります";
    case Problem::UnknownKey: return where + "知らない項目「" + e.subject + "」です";
    case Problem::DuplicateKey: return where + "「" + e.subject + "」はこのプロファイルに前にもあります";
    case Problem::NotANumber: return where + "「" + e.subject + "」は数ではありません";
    case Problem::BerOutOfRange: return where + "BER の限度「" + e.subject + "」は 0 から 1 までではありません";
    case Problem::LowerAboveUpper:
        return where + e.subject + " の下限 " + e.lower + " が上限 " + e.upper + " より大きくなっています";
    case Problem::NoProfiles: return where + "プロファイルがひとつもありません";
    }
    return where;
}

std::variant<Profiles, LimitsError> ParseLimits(std::string_view text)
{
    // Oversized text is refused before parsing and reported at the line where the cap falls.
    if (text.size() > kMaxLimitsFileBytes)
        return LimitsError{LineAt(text, kMaxLimitsFileBytes), Problem::TooLarge, {}, {}, {}};
    return Parser().Run(text);
}

std::string LimitsText(const Profiles& profiles)
{
    std::string text = Heading();
    for (const Profile& profile : profiles) {
        text += "\n[" + profile.name + "]\n";
        if (!profile.source.empty())
            text += std::string(kSourceKey) + " = " + profile.source + "\n";
        // Kinds and quantities go in enum order, lower before upper, with numbers from
        // LimitNumberText, so the text parses back to the same doubles.
        for (SignalKind kind : kSignalKinds)
            for (Quantity quantity : kQuantities) {
                const Range& range = profile.RangeOf(kind, quantity);
                const std::string key = std::string(SignalKindName(kind)) + "." + QuantityName(quantity) + ".";
                if (range.lower)
                    text += key + std::string(kLowerWord) + " = " + LimitNumberText(quantity, *range.lower) + "\n";
                if (range.upper)
                    text += key + std::string(kUpperWord) + " = " + LimitNumberText(quantity, *range.upper) + "\n";
            }
    }
    return text;
}

std::string DefaultLimitsPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require; without HOME
    // the folder is relative to the working directory.
    if (config && config[0] == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.config";
    else
        folder = ".config";
    return folder + "/KR80A_Viewer/limits.txt";
}

std::variant<Profiles, LimitsError> ReadLimitsFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO; the file-type check below then refuses
    // anything but a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A missing file is not an error: the built-in profiles are returned instead.
        if (error == ENOENT)
            return BuiltInProfiles();
        return LimitsError{0, Problem::Unreadable, ReadError(error), {}, {}, error};
    }
    struct stat st {};
    std::string bytes;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    char buffer[64 * 1024];
    // Reading stops once more than the cap is held, which is enough for ParseLimits to report
    // TooLarge without taking in an endless file.
    while (error == 0 && bytes.size() <= kMaxLimitsFileBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried; a read of 0 ends the file.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (error != 0)
        return LimitsError{0, Problem::Unreadable, ReadError(error), {}, {}, error};
    return ParseLimits(bytes);
}

int WriteLimitsFile(const std::string& path, const Profiles& profiles)
{
    const std::string text = LimitsText(profiles);
    const auto readBack = ParseLimits(text);
    // Profiles the file format cannot hold exactly, whose text would not read back equal, are
    // refused with EINVAL.
    if (!std::holds_alternative<Profiles>(readBack) || std::get<Profiles>(readBack) != profiles)
        return EINVAL;
    // An existing file that cannot be read or does not parse is left as it is (EEXIST) rather than
    // overwritten; a missing one reads as the built-in profiles and so passes.
    if (std::holds_alternative<LimitsError>(ReadLimitsFile(path)))
        return EEXIST;
    std::error_code ignored;
    // Errors in making the folder are ignored here; the result returned is WriteWholeFile's alone.
    std::filesystem::create_directories(FolderOf(path), ignored);
    return WriteWholeFile(path, text);
}

} // namespace judging
