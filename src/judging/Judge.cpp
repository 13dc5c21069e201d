/*
 * Judges summary-table values against a profile's ranges and words the failures. JudgeRecord runs
 * JudgeLine on each shown line, JudgeLine runs JudgeValue on each of the four quantities with that
 * kind's range, and JudgeValue runs AgainstLimit on each end that is set. At every level, verdicts
 * merge through Combined and reasons are appended in order. Reasons hold texts rather than
 * numbers, and ReasonText later turns them into sentences. LimitNumberText gives the limit texts
 * used both here and by the limits file.
 */
#include "judging/Judge.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace judging {

namespace {

// Accepts only text that is wholly a finite number: "81.0 " with a trailing blank, an empty text
// or "inf" all give nothing.
std::optional<double> NumberOf(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Printed without regard to the locale: "81.0", or "2.0E-04" in exponent form.
std::string Printed(bool exponent, int precision, double value)
{
    char text[64];
    // Precision counts digits after the point in both formats; scientific output has a lower-case
    // e, which is raised to E so the text matches the "2.0E-04" form.
    const auto result = std::to_chars(text, text + sizeof text, value,
                                      exponent ? std::chars_format::scientific : std::chars_format::fixed, precision);
    std::string out(text, result.ptr);
    if (exponent)
        std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c == 'e' ? 'E' : c; });
    return out;
}

// Digits after the decimal point of a number's text ("81.25" 2, "2.0E-04" 1).
int Decimals(const std::string& text)
{
    const std::size_t point = text.find('.');
    // Text without a point, such as "81", counts 0 digits.
    if (point == std::string::npos)
        return 0;
    const std::size_t end = text.find_first_of("eE", point);
    return static_cast<int>((end == std::string::npos ? text.size() : end) - point - 1);
}

bool IsBer(Quantity quantity)
{
    return quantity == Quantity::Ber;
}

// How far `value` lies from `limit`, as precise as the two texts are.
std::string Amount(Quantity quantity, double distance, const std::string& value, const std::string& limit)
{
    if (IsBer(quantity))
        return Printed(true, 1, distance);
    // Non-BER amounts take the finer of the two texts and at least one decimal: "85.25" against
    // "81.0" gives 4.25, printed "4.25"; "40.1" against "47.0" gives "6.9".
    return Printed(false, std::max({1, Decimals(value), Decimals(limit)}), distance);
}

struct Judged {
    Verdict verdict;
    std::optional<Reason> reason;
};

Reason MakeReason(Quantity quantity, Reason::Side side, Reason::Form form, const TableValue& value, double limit,
                  std::optional<double> x)
{
    Reason r;
    r.quantity = quantity;
    r.side = side;
    r.form = form;
    r.value = value.number;
    // The 以上/以下 mark is kept only for the forms whose wording rests on it; a number or range
    // reason carries none.
    r.mark = form == Reason::Form::Clamped || form == Reason::Form::Unsure ? value.state : std::string();
    r.limit = LimitNumberText(quantity, limit);
    // No amount for a Range reason, which is passed no number, or for an Unsure one, since the
    // real value may lie on either side of the limit.
    if (x && form != Reason::Form::Unsure)
        r.amount = Amount(quantity, std::fabs(*x - limit), r.value, r.limit);
    return r;
}

// One end of the range against the value: a lower limit, or an upper one.
Judged AgainstLimit(Quantity quantity, const TableValue& value, double limit, bool lowerLimit)
{
    using Side = Reason::Side;
    using Form = Reason::Form;
    const Side side = lowerLimit ? Side::Lower : Side::Upper;
    const auto fail = [&](Form form, std::optional<double> x) {
        return Judged{Verdict::Fail, MakeReason(quantity, side, form, value, limit, x)};
    };
    // States are checked before the number, so a 未測定 or out-of-range value is judged even when its
    // number cell is empty.
    if (value.state == "未測定")
        return {Verdict::NotMeasured, {}};
    if (value.state == "範囲超過")
        return lowerLimit ? Judged{Verdict::Pass, {}} : fail(Form::Range, {});
    if (value.state == "範囲未満")
        return lowerLimit ? fail(Form::Range, {}) : Judged{Verdict::Pass, {}};
    const std::optional<double> x = NumberOf(value.number);
    // A number that does not read yields 判定なし rather than a failure.
    if (!x)
        return {Verdict::None, {}};
    // Strict comparison: a value equal to the limit passes, since ranges include both ends.
    const bool outside = lowerLimit ? *x < limit : *x > limit;
    if (value.state.empty())
        return outside ? fail(Form::Number, x) : Judged{Verdict::Pass, {}};
    // Held at the display's limit: the value is this number or beyond it,
    // on the side the mark names.
    const bool beyondUpward = value.state == "以上";
    // An unknown state beside a readable number is also 判定なし.
    if (value.state != "以上" && value.state != "以下")
        return {Verdict::None, {}};
    // Worked case with lower 47.0: "50.0 以上" points inward and is not outside, so it passes; "40.0
    // 以上" may or may not reach 47, so it is Unsure. With upper 81.0: "85.0 以上" is Clamped, at
    // least 4.0 over; "80.0 以上" is Unsure.
    const bool pointsOutward = lowerLimit ? !beyondUpward : beyondUpward;
    if (pointsOutward)
        return fail(outside ? Form::Clamped : Form::Unsure, x);
    return outside ? fail(Form::Unsure, x) : Judged{Verdict::Pass, {}};
}

const char* SideWord(Reason::Side side)
{
    return side == Reason::Side::Upper ? "上限" : "下限";
}

const char* PastWord(Reason::Side side)
{
    return side == Reason::Side::Upper ? "超えています" : "下回っています";
}

std::string ValueWithUnit(const Reason& r)
{
    const std::string unit = QuantityUnit(r.quantity);
    std::string text = std::string(QuantityName(r.quantity)) + " " + r.value;
    if (!unit.empty())
        text += " " + unit;
    if (!r.mark.empty())
        text += " " + r.mark;
    return text;
}

} // namespace

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fail: return "不合格";
    case Verdict::Pass: return "合格";
    case Verdict::NotMeasured: return "未測定";
    // Verdict::None and any other value read as 判定なし.
    default: return "判定なし";
    }
}

std::string ReasonText(const Reason& r)
{
    // Only reasons stamped by JudgeRecord for a multi-line record carry a channel prefix.
    std::string text = r.channel.empty() ? std::string() : "ch " + r.channel + " ";
    const std::string limit = std::string(SideWord(r.side)) + " " + r.limit;
    switch (r.form) {
    case Reason::Form::Number:
        return text + ValueWithUnit(r) + " が" + limit + " を " + r.amount + " " + PastWord(r.side);
    // A range reason has no value or amount; it says only that the reading went off the meter's
    // scale past the limit.
    case Reason::Form::Range:
        return text + QuantityName(r.quantity)
               + (r.side == Reason::Side::Upper ? "が測定範囲を超え、" : "が測定範囲を下回り、") + limit + " を"
               + PastWord(r.side);
    case Reason::Form::Clamped:
        return text + ValueWithUnit(r) + " が" + limit + " を " + r.amount + " 以上" + PastWord(r.side);
    case Reason::Form::Unsure:
        // Unsure reasons give no amount; they fail because the shown value cannot show that the
        // limit is met.
        return text + ValueWithUnit(r) + " では" + limit + " を満たすか分かりません";
    }
    return text;
}

std::string ReasonsText(const std::vector<Reason>& reasons)
{
    std::string text;
    for (const Reason& reason : reasons)
        text += (text.empty() ? "" : "、") + ReasonText(reason);
    return text;
}

Verdict Combined(Verdict a, Verdict b)
{
    // The enumeration lists the verdicts from the strongest.
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

ValueVerdict JudgeValue(Quantity quantity, const TableValue& value, const Range& range)
{
    ValueVerdict out;
    // A value with no limit, or with both cells blank, stays 判定なし with an empty range, so the
    // table shows no limits beside it.
    if (!range.Judges() || (value.number.empty() && value.state.empty()))
        return out;
    out.range = range;
    // The lower end is judged first, so its reason comes before the upper's.
    for (const auto& [limit, lower] : {std::pair{range.lower, true}, std::pair{range.upper, false}}) {
        if (!limit)
            continue;
        const Judged judged = AgainstLimit(quantity, value, *limit, lower);
        out.verdict = Combined(out.verdict, judged.verdict);
        if (judged.reason)
            out.reasons.push_back(*judged.reason);
    }
    return out;
}

LineVerdict JudgeLine(const ShownLine& line, SignalKind kind, const Profile& profile)
{
    LineVerdict out;
    // Indexed by Quantity, so this order must follow the enum: level, C/N, MER, BER.
    const TableValue* values[] = {&line.level, &line.cn, &line.mer, &line.ber};
    for (Quantity q : kQuantities) {
        ValueVerdict& v = out.values[static_cast<int>(q)];
        v = JudgeValue(q, *values[static_cast<int>(q)], profile.RangeOf(kind, q));
        out.verdict = Combined(out.verdict, v.verdict);
        out.reasons.insert(out.reasons.end(), v.reasons.begin(), v.reasons.end());
    }
    return out;
}

RecordVerdict JudgeRecord(const ShownRecord& shown, const std::vector<SignalKind>& kinds, const Profile& profile)
{
    RecordVerdict out;
    const bool severalLines = shown.lines.size() > 1;
    for (std::size_t i = 0; i < shown.lines.size(); ++i) {
        const ShownLine& line = shown.lines[i];
        // A line beyond the given kinds is judged as その他, using whatever ranges the profile sets
        // for that kind.
        LineVerdict judged = JudgeLine(line, i < kinds.size() ? kinds[i] : SignalKind::Other, profile);
        out.verdict = Combined(out.verdict, judged.verdict);
        // Failing channels and channel prefixes are recorded only for multi-line records; a
        // single-line record's reasons name no channel.
        if (severalLines && judged.verdict == Verdict::Fail)
            out.failingChannels.push_back(line.channel);
        for (Reason reason : judged.reasons) {
            if (severalLines)
                reason.channel = line.channel;
            out.reasons.push_back(std::move(reason));
        }
        out.lines.push_back(std::move(judged));
    }
    return out;
}

std::string LimitNumberText(Quantity quantity, double value)
{
    // The shortest form that reads back as the same number, and never fewer
    // digits than the meter shows.
    for (int precision = 1; precision < 17; ++precision) {
        std::string text = Printed(IsBer(quantity), precision, value);
        // Comparing an empty optional with a double is false, so text that fails to read back
        // moves on to the next precision.
        if (NumberOf(text) == value)
            return text;
    }
    // A number no fixed form of a few decimals holds (1.5e-83): the shortest
    // form that reads back, in exponent form where it needs one.
    char text[64];
    // to_chars with no format gives the shortest text that reads back, switching to exponent form
    // where needed.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

} // namespace judging
