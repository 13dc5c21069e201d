/*
 * Builds the text of a report's cover and its legend. CoverLines turns the user's job fields into
 * one-line heading and text pairs. When the user gave no date, it fills the date from
 * MeasurementDates, which reads the last-write days of the distinct values files that the records
 * point to. CardName reduces a data root path to its last folder name. LegendEntries lists each
 * notation with its meaning, and the bar colours carry a swatch.
 */
#include "handover/ReportCover.h"

#include "screens/CMultiScreen.h"

#include <ctime>
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace {

// Swaps each ASCII control byte (below 0x20, and DEL) for a space, one byte for one, so UTF-8
// multibyte characters, whose bytes are all 0x80 or above, pass through unchanged.
std::string OneLineText(const std::string& text)
{
    std::string line = text;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return line;
}

// The local day on which `path` was last written, as "2026/12/01"; empty
// when the file cannot be read.
std::string DayWritten(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    std::tm local {};
    // The file's modification time is turned into the local time zone's day, so two files written
    // close to midnight may fall on different days.
    if (!::localtime_r(&status.st_mtime, &local))
        return {};
    char day[16];
    std::strftime(day, sizeof day, "%Y/%m/%d", &local);
    return day;
}

} // namespace

std::vector<CoverLine> CoverLines(const ReportCover& cover, const std::string& measuredDates)
{
    const std::pair<const char*, const std::string*> fields[] = {
        {"件名", &cover.title},   {"顧客名", &cover.customer}, {"現場名", &cover.site},
        {"作業者", &cover.worker}, {"測定日", &cover.date},    {"測定器", &cover.instrument},
    };
    std::vector<CoverLine> lines;
    for (const auto& [heading, text] : fields) {
        // The date field alone is matched by address, so measuredDates stands in only for an empty
        // cover.date; if it is empty too, the date line is left off.
        const std::string& given = text == &cover.date && cover.date.empty() ? measuredDates : *text;
        if (!given.empty())
            lines.push_back({heading, OneLineText(given)});
    }
    return lines;
}

std::string MeasurementDates(const std::vector<CardRecord>& records)
{
    // A set, so records that share one values file read its date once; records without an item are
    // skipped.
    std::set<std::string> paths;
    for (const CardRecord& record : records)
        if (record.item)
            paths.insert(std::string(record.item->m_strCsvPath));
    std::set<std::string> days; // "yyyy/mm/dd" sorts as the days do
    for (const std::string& path : paths)
        if (std::string day = DayWritten(path); !day.empty())
            days.insert(std::move(day));
    if (days.empty())
        return {};
    if (days.size() == 1)
        return *days.begin();
    // Only the earliest and latest days are shown, joined by a dash; days between them are not
    // listed.
    return *days.begin() + " – " + *days.rbegin();
}

std::string CardName(const std::string& dataRoot)
{
    std::filesystem::path path = std::filesystem::path(dataRoot).lexically_normal();
    // A trailing separator leaves an empty filename, so the parent path is taken to reach the
    // folder's own name.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path(); // "KR80A/" names KR80A
    // A name of "." or ".." names no folder by itself, so the path is made absolute against the
    // current directory. Normalising that result can leave a trailing separator again, which the
    // next step strips.
    if (path.filename().empty() || path.filename() == "." || path.filename() == "..")
        path = std::filesystem::absolute(path).lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    // A root such as "/" has no filename and is returned as it is.
    return path.filename().empty() ? path.string() : path.filename().string();
}

std::vector<LegendEntry> LegendEntries()
{
    // The entries with a swatch take their colour from BarColour for the matching bar state, so
    // the legend follows the graph's colours.
    return {
        {"--.-　-.-----", "値なし（測定していない）"},
        {"~~.~　~.~~~~~", "高い位置の破線：測定範囲の上限を超えた"},
        {"__._　_._____", "低い位置の破線：測定範囲の下限に満たない"},
        {"補正　補", "補正オン：補正値を入れて測定した"},
        {"以上", "表示の上限：値はこの数値以上（上限で止めて表示）"},
        {"以下", "表示の下限：値はこの数値以下（下限で止めて表示）"},
        {"黒", "多チャンネルの棒：測定値", true, BarColour(Normal)},
        {"緑", "多チャンネルの棒：値なし", true, BarColour(NotMeasured)},
        {"赤", "多チャンネルの棒：測定範囲の上限を超えた", true, BarColour(OverRange)},
        {"青", "多チャンネルの棒：測定範囲の下限に満たない", true, BarColour(UnderRange)},
        {"▲", "カーソルのチャンネル（画面下の読み取り値のチャンネル）"},
        {"△", "基準チャンネル"},
        {"Δレベル", "基準チャンネルとのレベルの差"},
        {"○", "判定：値は判定基準の限度の範囲内（両端を含む）"},
        {"×", "判定：値は限度の外（不合格。理由は表紙の次の不合格の一覧に）"},
        {"－", "判定：限度はあるが値なし（未測定。合格でも不合格でもない）"},
        {"合格　不合格", "レコードの判定：判定した値がすべて範囲内／範囲外の値がある"},
        {"未測定", "レコードの判定：限度のある値が測定されていない"},
        {"（判定なし）", "判定の表示がないレコード：限度のある値を表示していない"},
    };
}
