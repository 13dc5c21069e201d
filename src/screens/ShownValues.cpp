/*
 * Builds a ShownRecord from a screen's cell description. It holds a flat list of values, each with
 * its label, text, unit, mark, state and line index, plus one summary ShownLine per measurement
 * row and the channel bars of a multi-channel screen. Card bytes are trimmed and decoded by
 * ShownText, and TableValueOf maps the dash forms back to state words. New lines come from NewLine
 * or ChannelBar; cells given before either go to a first line that Line() creates.
 */
#include "screens/ShownValues.h"

#include "data/CardText.h"
#include "screens/CScreen.h"
#include "screens/RecordDisplay.h"
#include "screens/TextCodec.h"
#include "screens/ValueFormat.h"

std::string ShownText(std::string_view cardBytes)
{
    return DecodeCardText(Trim(cardBytes));
}

std::string ShownLevelText(std::string_view number, ValueState state)
{
    switch (state) {
    // A state other than a measured one shows its dash form in place of the number.
    case NotMeasured: return "--.-";
    case OverRange: return "~~.~";
    case UnderRange: return "__._";
    default: return ShownText(number);
    }
}

namespace {

const char* LimitWord(int limitMark)
{
    // Any mark other than the two limit constants gives an empty word.
    return limitMark == AtOrBelowLower ? "以下" : limitMark == AtOrAboveUpper ? "以上" : "";
}

bool OnlyOf(std::string_view text, std::string_view characters)
{
    return text.find_first_not_of(characters) == std::string_view::npos;
}

// A value as the screen shows it, split into the number and its notation:
// the dash forms of levels and BER ("--.-", "~.~~~~~", ...) name a state.
TableValue TableValueOf(const std::string& shown)
{
    // The plain-number test comes first, so "-5" stays a number. "--.-" becomes {"", "未測定"},
    // "12.5" becomes {"12.5", ""}, and any other text such as "ERR" is kept as its own notation.
    if (shown.empty())
        return {};
    if (IsPlainNumber(shown))
        return {shown, ""};
    if (OnlyOf(shown, "-."))
        return {"", "未測定"};
    if (OnlyOf(shown, "~."))
        return {"", "範囲超過"};
    if (OnlyOf(shown, "_."))
        return {"", "範囲未満"};
    return {"", shown};
}

} // namespace

bool IsPlainNumber(std::string_view text)
{
    // Accepts an optional leading minus, then required digits, an optional fraction that needs
    // digits, and an optional exponent with an optional sign that needs digits, with nothing
    // after. "-3.5e+2" passes; "3.", ".5", "+1" and "" fail.
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (!digits())
        return false;
    // The comma expression steps past the '.' and then requires at least one digit after it.
    if (i < text.size() && text[i] == '.' && (++i, !digits()))
        return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

void ShownList::NewLine(std::string channelNumber)
{
    m_out.lines.emplace_back();
    m_out.lines.back().channelNumber = std::move(channelNumber);
}

void ShownList::Add(std::string label, std::string text, const char* unit, const char* mark)
{
    // State starts as Normal, and Level overwrites it afterwards. The line index is -1 while no
    // line exists, as when a footer comes first.
    m_out.values.push_back({std::move(label), std::move(text), unit, mark, Normal, LineIndex()});
}

int ShownList::LineIndex() const
{
    return static_cast<int>(m_out.lines.size()) - 1;
}

void ShownList::Name(bool satellite, const std::string& name, CellRow)
{
    // Line() is called before Add so that the value's line index points at the line it has just
    // ensured.
    Line().band = ShownText(name);
    Add(satellite ? "衛星名" : "バンド名", ShownText(name));
}

void ShownList::Channel(const std::string& channel, const std::optional<std::string>& tag, CellRow)
{
    Line().channel = ShownText(channel);
    std::string text = ShownText(channel);
    // Only a tag that is not blank after trimming counts, so a blank modulation leaves the line's
    // modulation for the footer to fill.
    if (tag && !Trim(*tag).empty()) {
        text += "  " + ShownText(*tag);
        Line().modulation = ShownText(*tag);
    }
    Add("ch", text);
}

void ShownList::Frequency(const std::string& frequency)
{
    // Only the number part is kept, so a dash form leaves the frequency empty.
    Line().frequency = TableValueOf(ShownText(frequency)).number;
    Add("周波数", ShownText(frequency), "MHz");
}

void ShownList::Level(const std::string& text, ValueState state, bool correction, CellRow)
{
    Line().level = TableValueOf(ShownLevelText(text, state));
    Line().levelCorrected = correction;
    Add("ﾚﾍﾞﾙ", ShownLevelText(text, state), "dBμ", correction ? "補正" : "");
    // The state is set on the entry Add has just pushed.
    m_out.values.back().state = state;
}

void ShownList::Cn(const std::string& text, int limitMark, CellRow)
{
    Limited(Line().cn, "C/N", text, limitMark);
}

void ShownList::Mer(const std::string& text, int limitMark)
{
    Limited(Line().mer, "MER", text, limitMark);
}

// A clamped value keeps its limit word: "5.0" with "以下" is what the meter
// says, "5.0" alone would not be.
void ShownList::Limited(TableValue& value, const char* label, const std::string& text, int limitMark)
{
    const std::string word = LimitWord(limitMark);
    value = TableValueOf(ShownText(text));
    // The word is kept only with a real number. "5.0" with mark 1 gives number "5.0" and state
    // "以下"; "--.-" keeps its state "未測定".
    if (!word.empty() && !value.number.empty())
        value.state = word;
    Add(label, ShownText(text), "dB", word.c_str());
}

void ShownList::Ber(const std::string& text, CellRow)
{
    Line().ber = TableValueOf(ShownText(text));
    Add("BER", ShownText(text));
}

// A footer speaks for every line drawn above it (both rows of a satellite
// pay-TV screen); a multi-channel screen's, given before its bars, for none.
void ShownList::ModulationFooter(const CScreen& s)
{
    Add("変調方式", ShownText(s.m_strModulation));
    // Only lines that are still empty are filled, so a modulation already set from a channel tag
    // is kept.
    for (ShownLine& line : m_out.lines)
        if (line.modulation.empty())
            line.modulation = ShownText(s.m_strModulation);
}

namespace {

// The converter as its footer shows it: nothing when the card marks it unset with "*".
std::string ShownConverter(const std::string& converter)
{
    return converter.starts_with("*") ? std::string() : ShownText(converter);
}

} // namespace

void ShownList::ConverterFooter(const CScreen& s)
{
    const std::string converter = ShownConverter(s.m_strConverter);
    // An unset converter gets no unit, so no "GHz" appears beside an empty value.
    Add("ｺﾝﾊﾞｰﾀｰ", converter, s.m_strConverter.starts_with("*") ? "" : "GHz");
    // Unlike the modulation, the converter overwrites every line.
    for (ShownLine& line : m_out.lines)
        line.converter = converter;
}

void ShownList::ChannelBar(int n, const std::string& band, const std::string& channel, const std::string& frequency,
                           const std::string& level, ValueState state, bool correction,
                           const std::string& modulation, const std::string& converter)
{
    // The bar is pushed before NewLine, and its line index is set after it, so the index points at
    // the bar's new line. The level text is stored as given.
    m_out.channels.push_back({"ch " + ShownText(channel), level, "dBμ", correction ? "補" : "", state});
    NewLine(std::to_string(n));
    m_out.channels.back().line = LineIndex();
    ShownLine& line = m_out.lines.back();
    line.band = ShownText(band);
    line.channel = ShownText(channel);
    line.frequency = TableValueOf(ShownText(frequency)).number;
    line.level = TableValueOf(level);
    line.levelCorrected = correction;
    line.modulation = ShownText(modulation);
    line.converter = ShownConverter(converter);
}

ShownLine& ShownList::Line()
{
    // Level and BER screens never call NewLine, so this implicit first line keeps back() valid.
    if (m_out.lines.empty())
        m_out.lines.emplace_back();
    return m_out.lines.back();
}

ShownRecord ShownValues(const RecordDisplay& display)
{
    const CScreen* screen = display.ShownScreen();
    // When nothing is shown, the result is an empty record.
    return screen ? screen->Shown() : ShownRecord{};
}
