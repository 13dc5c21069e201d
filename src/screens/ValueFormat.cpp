/*
 * Turns a record's stored texts into the fixed-width texts and states the meter screens draw.
 * Every number passes through Fixed, which uses std::to_chars and so ignores the locale; FixedForm
 * and IntegerForm then pad it and keep only its rightmost characters. OneDecimalForm checks for a
 * stored placeholder before it reads a number, and clamps only real numbers. The record class from
 * RecordClass or MultiRecordClass picks the frequency form and the over-range limit. LevelState
 * applies that limit to InputLevel.
 */
#include "screens/ValueFormat.h"

#include "screens/ScreenLabels.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// printf's "%<width>.<precision>f" without the locale's decimal point.
std::string Fixed(double value, int width, int precision)
{
    // This leaves room for the 309 integer digits of the largest double, plus a sign, the point
    // and the small precisions used here.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, precision);
    // If to_chars fails, the text stays empty and is then padded to blanks only.
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Out of int range and NaN saturate instead of being undefined.
int IntegerPart(double value)
{
    if (std::isnan(value))
        return 0;
    // The comparisons are made in double so that out-of-range values stop here, before the cast,
    // where they would be undefined.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

std::string_view PlaceholderDisplay(std::string_view stored)
{
    // Each dash form keeps a leading blank so that it fills the same five characters as a number
    // such as " 63.5".
    if (stored == kNotMeasuredText)
        return " --.-";
    if (stored == kUnderRangeText)
        return " __._";
    if (stored == kOverRangeText)
        return " ~~.~";
    // An empty view tells the caller that the stored text is no placeholder.
    return {};
}

} // namespace

std::string RightmostOf(const std::string& text, std::size_t keep)
{
    return text.size() <= keep ? text : text.substr(text.size() - keep);
}

std::string FixedForm(double value, int width, int precision, std::size_t keep)
{
    // The width is raised to `keep` so that the padded text is never shorter than `keep`. For
    // example, 63.5 with keep 5 gives " 63.5", and 1234.5 gives "1234.5" cut to "234.5".
    return RightmostOf(Fixed(value, std::max(width, static_cast<int>(keep)), precision), keep);
}

std::string IntegerForm(long long value, std::size_t keep)
{
    // For keep 4, -5 becomes "  -5" and 12345 becomes "2345".
    std::string text = std::to_string(value);
    if (text.size() < keep)
        text.insert(0, keep - text.size(), ' ');
    return RightmostOf(text, keep);
}

int RecordClass(const RecordRow& row)
{
    const int stated = IntegerValue(row.Column(12));
    if (stated >= 1 && stated <= 3)
        return stated;
    const int hint = IntegerValue(row.Column(11));
    // Column 11 is only a fallback. For example, 10 or a negative value gives 1, 30 gives 2, and
    // 43 gives 3.
    if (hint < 26)
        return 1;
    return hint < 43 ? 2 : 3;
}

std::string OneDecimalForm(std::string_view stored)
{
    return OneDecimalForm(stored, std::nullopt).text;
}

LimitedText OneDecimalForm(std::string_view stored, const std::optional<DisplayLimits>& limits)
{
    const std::string_view placeholder = PlaceholderDisplay(stored);
    // A placeholder is never clamped and never carries a mark.
    if (!placeholder.empty())
        return {std::string(placeholder), NoLimit};
    double value = NumberValue(stored);
    int mark = NoLimit;
    // Both limits are inclusive and the lower one is tested first. With {5, 30}, 3.2 becomes "
    // 5.0" with mark 1, 30.0 becomes " 30.0" with mark 2, and 12.3 is left unchanged.
    if (limits && value <= limits->lower) {
        value = limits->lower;
        mark = AtOrBelowLower;
    } else if (limits && value >= limits->upper) {
        value = limits->upper;
        mark = AtOrAboveUpper;
    }
    return {FixedForm(value, 3, 1, 5), mark};
}

std::string FrequencyForm(double megahertz, int recordClass)
{
    // For example, 93.25 MHz is " 93.25" in class 2 or 3 and "  93" in class 1.
    if (recordClass == 2 || recordClass == 3)
        return FixedForm(megahertz, 4, 2, 6);
    return IntegerForm(IntegerPart(megahertz), 4);
}

std::string FrequencyNumber(double megahertz, int recordClass)
{
    if (recordClass == 2 || recordClass == 3)
        return Fixed(megahertz, 0, 2);
    return std::to_string(IntegerPart(megahertz));
}

int MultiRecordClass(std::string_view group)
{
    return IsVuCatvGroup(TrimRight(group)) ? 2 : 1;
}

std::optional<DisplayLimits> BerScreenCnLimits(int system, std::string_view bandName)
{
    switch (system) {
    case 0:
    case 7:
        return DisplayLimits{5.0, 30.0};
    case 2:
    case 3:
        return DisplayLimits{5.0, 25.0};
    case 9: {
        const std::string_view name = Trim(bandName);
        if (name == "BS" || name == "N-SAT110" || name == "JCSAT-3A" || name == "JCSAT-4A")
            return DisplayLimits{5.0, 25.0};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<DisplayLimits> BerScreenMerLimits(int system)
{
    if (system == 1)
        return DisplayLimits{5.0, 30.0};
    if (system == 7)
        return DisplayLimits{20.0, 35.0};
    return std::nullopt;
}

ModulationCorrections DefaultModulationCorrections()
{
    return {{"Analog V", "3.0"}, {"Analog A", "0"}, {"OFDM", "5.0"}, {"64QAM", "4.7"},
            {"FM", "0"},         {"NO", "0"},       {"TC8PSK", "11.4"}};
}

double InputLevel(const RecordRow& row, int recordClass, const ModulationCorrections& table,
                  LevelColumns columns)
{
    const double level = NumberValue(row.Column(columns.level));
    const double correction = NumberValue(row.Column(columns.correction));
    double modulation = 0.0;
    // Unknown modulation names add nothing. For example, level 80.0, correction 2.0 and OFDM in
    // class 2 give (80 - 5) - 2 = 73.
    if (recordClass == 2 || recordClass == 3) {
        const auto found = table.find(std::string(TrimRight(row.Column(8))));
        if (found != table.end())
            modulation = NumberValue(found->second);
    }
    return (level - modulation) - correction;
}

ValueState LevelState(const RecordRow& row, int recordClass, const ModulationCorrections& table,
                      LevelColumns columns)
{
    // Reaching the limit counts as over range. In class 1, an input level of exactly 105.0 is
    // OverRange.
    const double limit = (recordClass == 2 || recordClass == 3) ? 120.1 : 105.0;
    if (InputLevel(row, recordClass, table, columns) >= limit)
        return OverRange;
    return row.ColumnState(columns.level);
}
