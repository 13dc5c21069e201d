#pragma once

#include "judging/Limits.h"
#include "screens/ShownValues.h"

#include <array>
#include <string>
#include <vector>

namespace judging {

// A value's, a line's or a record's verdict. A record is 不合格 when any
// judged value fails and 合格 when every judged value passes; when nothing is
// judged it is 未測定 if values that have limits were not measured, and
// 判定なし if no limit applies to anything it shows.
enum class Verdict { Fail, Pass, NotMeasured, None };

// "不合格", "合格", "未測定", "判定なし".
const char* VerdictText(Verdict verdict);

// Why a value fails.
struct Reason {
    enum class Side { Lower, Upper };
    enum class Form {
        Number,  // a measured number outside the range
        Range,   // raised dashes against an upper limit, lowered ones against a lower
        Clamped, // shown at the display's limit (以上 / 以下), wholly outside the range
        Unsure,  // shown at the display's limit on the range's side: it may lie outside
    };
    Quantity quantity = Quantity::Level;
    Side side = Side::Upper;
    Form form = Form::Number;
    std::string value;   // as shown: "85.2", "2.0E-04"
    std::string mark;    // "以上" or "以下" of a clamped value
    std::string limit;   // "81.0"
    std::string amount;  // how far outside: "4.2"; at least that for a clamped value
    std::string channel; // the channel of a record with several lines ("C13"), else empty

    bool operator==(const Reason&) const = default;
};

// The reason as the program says it: "レベル 85.2 dBμV が上限 81.0 を 4.2
// 超えています", "レベル 40.1 dBμV が下限 47.0 を 6.9 下回っています"; a
// channel of a record with several lines goes first ("ch C13 レベル ...").
std::string ReasonText(const Reason& reason);
// Every reason, joined by "、".
std::string ReasonsText(const std::vector<Reason>& reasons);

// One value judged against its range.
struct ValueVerdict {
    Verdict verdict = Verdict::None;
    Range range; // the limits applied (none when the value is not shown)
    std::vector<Reason> reasons;
};

// One value as the summary table holds it (a plain number with its notation:
// "未測定", "範囲超過", "範囲未満", "以上", "以下") against its range. Not
// measured neither passes nor fails; over range fails an upper limit and
// passes a lower one; under range fails a lower limit and passes an upper
// one; a value held at the display's limit stands for every value beyond it:
// it passes where all of them would, and fails otherwise.
ValueVerdict JudgeValue(Quantity quantity, const TableValue& value, const Range& range);

// One line of the summary table (a channel) of a kind of signal.
struct LineVerdict {
    Verdict verdict = Verdict::None;
    std::array<ValueVerdict, 4> values; // by Quantity
    std::vector<Reason> reasons;
};
LineVerdict JudgeLine(const ShownLine& line, SignalKind kind, const Profile& profile);

// A record's verdict with every reason, and the channels that fail (those
// of a record with several lines).
struct RecordVerdict {
    Verdict verdict = Verdict::None;
    std::vector<LineVerdict> lines; // one for each line of the shown record
    std::vector<Reason> reasons;
    std::vector<std::string> failingChannels;
};

// The shown record's lines, each judged with the kind of signal beside it
// (`kinds` has one for each line).
RecordVerdict JudgeRecord(const ShownRecord& shown, const std::vector<SignalKind>& kinds, const Profile& profile);

// The verdict of values judged together: any failure fails, else any pass
// passes, else not measured before nothing.
Verdict Combined(Verdict a, Verdict b);

// Numbers as the reasons and the limits file write them: levels, C/N and MER
// with at least one decimal ("81.0", "47.25"), BER in exponent form
// ("2.0E-04").
std::string LimitNumberText(Quantity quantity, double value);

} // namespace judging
