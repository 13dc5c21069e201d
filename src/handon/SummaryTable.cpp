/*
 * Builds a CSV summary of card records: a header line, then one line per shown channel of each
 * record, each line starting with that record's own columns. SummaryCsv builds the whole table in
 * memory. StreamSummaryCsv gathers lines into blocks and hands each block to a sink, stopping when
 * progress or the sink says so. WriteSummaryTable streams into a WholeFileWriter after a byte
 * order mark, so the target changes only on a successful Commit.
 */
#include "handon/SummaryTable.h"

#include "data/CardGuard.h"
#include "data/CardTree.h"
#include "data/WholeFile.h"
#include "screens/ShownValues.h"
#include "data/CardText.h"
#include "data/Utf8.h"
#include "screens/RecordDisplay.h"
#include "screens/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The UTF-8 byte order mark; only WriteSummaryTable writes it, SummaryCsv does not.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// 18 columns ending in CRLF, matching each line: 6 from RecordFields plus 4 channel columns and 4
// value/state pairs from ChannelLine.
constexpr const char* kHeader = "測定フォルダ,種類,番号,件数,データ名,システム,バンド,チャンネル番号,チャンネル,"
                                "周波数 [MHz],レベル [dBμV],レベル状態,C/N [dB],C/N状態,MER [dB],MER状態,"
                                "BER,BER状態\r\n";

// Doubles every quote inside the field, so a"b becomes "a""b".
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A number column: a plain number, written as it is, or nothing.
std::string CsvNumberField(const std::string& number)
{
    return number;
}

// Joins with commas and ends with CRLF: {"a","b"} gives "a,b\r\n", and an empty vector gives only
// "\r\n".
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
    // The labels are read from the display's current record, so the caller must have selected the
    // record first.
    const auto label = [&](RecordDisplay::Label which) { return DecodeCardText(Trim(display.LabelText(which))); };
    return {CsvTextField(record.folder),
            CsvTextField(KindHeading(record.kind)),
            CsvNumberField(label(RecordDisplay::kNumber)),
            CsvNumberField(label(RecordDisplay::kCount)),
            CsvTextField(label(RecordDisplay::kCaption)),
            CsvTextField(label(RecordDisplay::kSystemLabel))};
}

void AppendValue(std::vector<std::string>& fields, const TableValue& value)
{
    fields.push_back(CsvNumberField(value.number));
    fields.push_back(CsvTextField(value.state));
}

// Takes the record's fields by value, so each channel line appends to its own copy.
std::string ChannelLine(std::vector<std::string> fields, const ShownLine& line)
{
    fields.push_back(CsvTextField(line.band));
    fields.push_back(CsvNumberField(line.channelNumber));
    fields.push_back(CsvTextField(line.channel));
    fields.push_back(CsvNumberField(line.frequency));
    AppendValue(fields, line.level);
    AppendValue(fields, line.cn);
    AppendValue(fields, line.mer);
    AppendValue(fields, line.ber);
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
        // At least 1, so a byte that starts no valid sequence (length 0) is copied unchanged and
        // the loop still advances by one.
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
    // A cell starting with =, +, -, @, tab or CR gets a leading apostrophe and quotes, so =1+1
    // becomes "'=1+1" and a spreadsheet does not read it as a formula.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return Quoted("'" + text);
    // A comma, quote or line break in the cell needs quotes, as in "a,b".
    if (text.find_first_of(",\"\r\n") != std::string::npos)
        return Quoted(text);
    return text;
}

namespace {

// One record's lines of the table, added to `table`.
void AppendRecordLines(const CardRecord& record, RecordDisplay& display, std::string& table)
{
    // Select must come first: ShownValues and RecordFields both read the selected record.
    display.Select(record.item);
    const ShownRecord shown = ShownValues(display);
    const std::vector<std::string> fields = RecordFields(record, display);
    // A record with no channels still gets one line, with empty channel columns from a default
    // ShownLine.
    if (shown.lines.empty())
        table += ChannelLine(fields, ShownLine{});
    for (const ShownLine& line : shown.lines)
        table += ChannelLine(fields, line);
}

// Pieces of output gathered into blocks of this size before they are written.
constexpr std::size_t kBlockBytes = 64 * 1024;

} // namespace

std::string SummaryCsv(const std::vector<CardRecord>& records)
{
    std::string table = kHeader;
    RecordDisplay display;
    for (const CardRecord& record : records)
        AppendRecordLines(record, display, table);
    return table;
}

bool StreamSummaryCsv(const CardTree& tree, const FolderSelection& folders, const HandOnProgress& progress,
                      const TableSink& write)
{
    std::string block = kHeader;
    RecordDisplay display;
    const int total = CountSelectedRecords(tree, folders);
    int done = 0;
    const bool complete = ForEachRecord(tree, folders, [&](const CardRecord& record) {
        if (!GoOn(progress, done, total))
            return false;
        AppendRecordLines(record, display, block);
        ++done;
        // A block is written once it reaches kBlockBytes; whatever is left is written after the
        // loop.
        if (block.size() < kBlockBytes)
            return true;
        const bool written = write(block);
        block.clear();
        return written;
    });
    // If ForEachRecord stopped early, the last block is not written; the final GoOn reports done
    // once more.
    return complete && write(block) && GoOn(progress, done, total);
}

HandOnOutcome WriteSummaryTable(const CardTree& tree, const FolderSelection& folders, const std::string& path,
                                const HandOnProgress& progress)
{
    HandOnOutcome outcome;
    outcome.total = CountSelectedRecords(tree, folders);
    // Worked out once for the process and reused on every call.
    static const mode_t mode = NewFileMode();
    const CardGuard card(tree.DataRoot());
    // Removes hidden files that killed writers left in the target's folder before a new one is
    // made there.
    RemoveLeftovers(FolderOf(WrittenPath(path)));
    WholeFileWriter file(path, WholeFileOptions{mode, true, &card});
    const bool complete = file.Write(kByteOrderMark) == 0
                          && StreamSummaryCsv(tree, folders, [&](int done, int total) {
                                 outcome.done = done;
                                 return GoOn(progress, done, total);
                             }, [&](std::string_view piece) { return file.Write(piece) == 0; });
    // When not complete, Write({}) writes nothing and returns the stored error. A sink failure
    // thus surfaces its errno, while a stop by progress gives 0. In both cases the uncommitted
    // writer leaves the target as it was.
    const int error = complete ? file.Commit() : file.Write({});
    if (error != 0)
        return FailedFile(outcome, path, error);
    // Reached only when progress stopped the table with no file error.
    if (!complete)
        outcome.status = HandOnOutcome::Status::Stopped;
    return outcome;
}
