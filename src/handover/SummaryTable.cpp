#include "handover/SummaryTable.h"

#include "data/CardGuard.h"
#include "data/CardTree.h"
#include "data/WholeFile.h"
#include "screens/ShownValues.h"
#include "data/CardText.h"
#include "data/Utf8.h"
#include "screens/RecordDisplay.h"
#include "screens/TextCodec.h"
#include "screens/ValueFormat.h"
#include "judging/ShownVerdict.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

constexpr const char* kHeader = "測定フォルダ,種類,番号,件数,データ名,システム,バンド,チャンネル番号,チャンネル,"
                                "周波数 [MHz],レベル [dBμV],レベル状態,C/N [dB],C/N状態,MER [dB],MER状態,"
                                "BER,BER状態,判定,判定理由,判定基準,レベル下限 [dBμV],レベル上限 [dBμV],"
                                "C/N下限 [dB],C/N上限 [dB],MER下限 [dB],MER上限 [dB],BER下限,BER上限,"
                                "補正,変調方式,ｺﾝﾊﾞｰﾀｰ [GHz]\r\n";

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A number column: a plain number, written as it is, or nothing. Anything
// else comes from the card as it stands (a count file may hold any text), so
// it goes in as a guarded text cell.
std::string CsvNumberField(const std::string& number)
{
    return number.empty() || IsPlainNumber(number) ? number : CsvTextField(number);
}

// The system label in the full-width forms the single-line screens use
// (ＶＵ・ＣＡＴＶ, ＢＳデジタル): a multi-channel screen prints its group in
// ASCII ("VU/CATV", "BS･CS 右旋"), and one column should not mix the two.
std::string FullWidthSystemLabel(const std::string& label)
{
    std::string out;
    for (std::size_t i = 0; i < label.size();) {
        const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(label, i));
        const char32_t c = Utf8SequenceLength(label, i) ? Utf8CodePoint(label, i, length) : 0;
        if (c == '/' || c == U'\uFF65')
            out += "・";
        else if (c == ' ')
            out += "\u3000";
        else if (c > ' ' && c < 0x7F) {
            const char32_t wide = c - 0x21 + 0xFF01; // ！ to ～, three bytes in UTF-8
            out += static_cast<char>(0xE0 | (wide >> 12));
            out += static_cast<char>(0x80 | ((wide >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (wide & 0x3F));
        }
        else
            out.append(label, i, length);
        i += length;
    }
    return out;
}

// The frequency in the screen's form (class 1 whole megahertz, classes 2 and
// 3 two decimals) with every digit kept: the screen's field cuts 1049.48 to
// 049.48, and a multi-channel screen shows none, so its channels take the
// form of their record's class. Nothing where the screen has no number.
std::string TableFrequency(const std::optional<CDataItem>& record, const ShownLine& line)
{
    if (line.frequency.empty() || !record)
        return line.frequency;
    const CDataItem& item = *record;
    if (item.m_nKind != kindMulti)
        return FrequencyNumber(NumberValue(item.m_row.Column(5)), RecordClass(item.m_row));
    const RecordRow* first = item.Channel(1);
    const RecordRow* row = item.Channel(IntegerValue(line.channelNumber));
    if (!first || !row)
        return line.frequency;
    return FrequencyNumber(NumberValue(row->Column(5)), MultiRecordClass(first->Column(15)));
}

std::string Line(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + fields[i];
    return line + "\r\n";
}

// The columns every line of one record repeats.
std::vector<std::string> RecordFields(const CardRecord& record, const RecordDisplay& display)
{
    const auto label = [&](RecordDisplay::Label which) { return DecodeCardText(Trim(display.LabelText(which))); };
    return {CsvTextField(record.folder),
            CsvTextField(KindHeading(record.kind)),
            CsvNumberField(label(RecordDisplay::kNumber)),
            CsvNumberField(label(RecordDisplay::kCount)),
            CsvTextField(label(RecordDisplay::kCaption)),
            CsvTextField(FullWidthSystemLabel(label(RecordDisplay::kSystemLabel)))};
}

void AppendValue(std::vector<std::string>& fields, const TableValue& value)
{
    fields.push_back(CsvNumberField(value.number));
    fields.push_back(CsvTextField(value.state));
}

// The judgement of a line: its verdict, why, by which profile, and the
// limits applied to each value.
void AppendVerdict(std::vector<std::string>& fields, const judging::LineVerdict& verdict,
                   const judging::Profile* profile)
{
    fields.push_back(judging::VerdictText(verdict.verdict));
    fields.push_back(CsvTextField(judging::ReasonsText(verdict.reasons)));
    fields.push_back(CsvTextField(profile ? profile->name : std::string()));
    for (judging::Quantity q : judging::kQuantities) {
        const judging::Range& range = verdict.values[static_cast<int>(q)].range;
        fields.push_back(range.lower ? judging::LimitNumberText(q, *range.lower) : std::string());
        fields.push_back(range.upper ? judging::LimitNumberText(q, *range.upper) : std::string());
    }
}

std::string ChannelLine(std::vector<std::string> fields, const ShownLine& line, const std::string& frequency,
                        const judging::LineVerdict& verdict, const judging::Profile* profile)
{
    fields.push_back(CsvTextField(line.band));
    fields.push_back(CsvNumberField(line.channelNumber));
    fields.push_back(CsvTextField(line.channel));
    fields.push_back(CsvNumberField(frequency));
    AppendValue(fields, line.level);
    AppendValue(fields, line.cn);
    AppendValue(fields, line.mer);
    AppendValue(fields, line.ber);
    AppendVerdict(fields, verdict, profile);
    fields.push_back(line.levelCorrected ? "補正" : "");
    fields.push_back(CsvTextField(line.modulation));
    fields.push_back(CsvNumberField(line.converter));
    return Line(fields);
}

} // namespace

namespace {

// A control character in a cell would act on a terminal that shows the table,
// and no spreadsheet shows one; U+FFFD marks where it stood. A tab stays.
std::string WithoutControls(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(text, i));
        const bool valid = Utf8SequenceLength(text, i) != 0;
        const char32_t c = valid ? Utf8CodePoint(text, i, length) : 0;
        if (valid && c != '\t' && IsTerminalControl(c))
            out += "\xEF\xBF\xBD";
        else
            out.append(text, i, length);
        i += length;
    }
    return out;
}

} // namespace

std::string CsvTextField(const std::string& raw)
{
    const std::string text = WithoutControls(raw);
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return Quoted("'" + text);
    if (text.find_first_of(",\"\r\n") != std::string::npos)
        return Quoted(text);
    return text;
}

namespace {

// One record's lines of the table, added to `table`.
void AppendRecordLines(const CardRecord& record, RecordDisplay& display, const judging::ProfileChoice& choice,
                       std::string& table)
{
    display.Select(record.item);
    const ShownRecord shown = ShownValues(display);
    const std::vector<std::string> fields = RecordFields(record, display);
    const judging::Profile* profile = choice.ProfileFor(record.folder);
    const judging::RecordVerdict verdict =
        profile ? judging::JudgeShown(display, shown, *profile) : judging::RecordVerdict{};
    if (shown.lines.empty())
        table += ChannelLine(fields, ShownLine{}, {}, {}, profile);
    for (std::size_t i = 0; i < shown.lines.size(); ++i)
        table += ChannelLine(fields, shown.lines[i], TableFrequency(record.item, shown.lines[i]),
                             i < verdict.lines.size() ? verdict.lines[i] : judging::LineVerdict{}, profile);
}

// Pieces of output gathered into blocks of this size before they are written.
constexpr std::size_t kBlockBytes = 64 * 1024;

} // namespace

std::string SummaryCsv(const std::vector<CardRecord>& records, const judging::ProfileChoice& choice)
{
    std::string table = kHeader;
    RecordDisplay display;
    for (const CardRecord& record : records)
        AppendRecordLines(record, display, choice, table);
    return table;
}

bool StreamSummaryCsv(const CardTree& tree, const FolderSelection& folders, const HandOnProgress& progress,
                      const TableSink& write, const judging::ProfileChoice& choice)
{
    std::string block = kHeader;
    RecordDisplay display;
    const int total = CountSelectedRecords(tree, folders);
    int done = 0;
    const bool complete = ForEachRecord(tree, folders, [&](const CardRecord& record) {
        if (!GoOn(progress, done, total))
            return false;
        AppendRecordLines(record, display, choice, block);
        ++done;
        if (block.size() < kBlockBytes)
            return true;
        const bool written = write(block);
        block.clear();
        return written;
    });
    return complete && write(block) && GoOn(progress, done, total);
}

HandOnOutcome WriteSummaryTable(const CardTree& tree, const FolderSelection& folders, const std::string& path,
                                const HandOnProgress& progress, const judging::ProfileChoice& choice)
{
    HandOnOutcome outcome;
    outcome.total = CountSelectedRecords(tree, folders);
    static const mode_t mode = NewFileMode();
    const CardGuard card(tree.DataRoot());
    RemoveLeftovers(FolderOf(WrittenPath(path)));
    WholeFileWriter file(path, WholeFileOptions{mode, true, &card});
    const bool complete = file.Write(kByteOrderMark) == 0
                          && StreamSummaryCsv(tree, folders, [&](int done, int total) {
                                 outcome.done = done;
                                 return GoOn(progress, done, total);
                             }, [&](std::string_view piece) { return file.Write(piece) == 0; }, choice);
    const int error = complete ? file.Commit() : file.Write({});
    if (error != 0)
        return FailedFile(outcome, path, error);
    if (!complete)
        outcome.status = HandOnOutcome::Status::Stopped;
    return outcome;
}
