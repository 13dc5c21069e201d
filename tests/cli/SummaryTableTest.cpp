#include "cli/SmallCard.h"
#include "support/RunKr80a.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

using CsvRow = std::vector<std::string>;

// Reads CSV text as a spreadsheet program does (RFC 4180: quoted fields may
// hold commas, doubled quotes and line breaks; lines end in CR LF).
std::vector<CsvRow> ParseCsv(const std::string& text)
{
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field), field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(field), field.clear();
            rows.push_back(row), row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

constexpr std::size_t kColumns = 32;
// 番号, 件数, チャンネル番号, 周波数, レベル, C/N, MER, BER, the lower
// and upper limits of the last four, and the converter
const std::set<std::size_t> kNumberColumns{2, 3, 7, 9, 10, 12, 14, 16, 21, 22, 23, 24, 25, 26, 27, 28, 31};
const std::set<std::size_t> kStateColumns{11, 13, 15, 17};
const std::set<std::string> kStates{"", "未測定", "範囲超過", "範囲未満", "以上", "以下"};
constexpr std::size_t kVerdictColumn = 18;
const std::set<std::string> kVerdicts{"合格", "不合格", "未測定", "判定なし"};

bool IsNumber(const std::string& text)
{
    if (text.empty() || text[0] == '+' || text[0] == ' ')
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// What a spreadsheet user relies on, line by line: every line has every
// column, a number column holds a number or nothing, a state column one of
// the notations, and no text cell starts like a formula.
void ExpectSpreadsheetSafe(const std::vector<CsvRow>& rows)
{
    ASSERT_FALSE(rows.empty());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        ASSERT_EQ(row.size(), kColumns) << "line " << r + 1;
        if (r == 0)
            continue;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (kNumberColumns.count(c)) {
                EXPECT_TRUE(row[c].empty() || IsNumber(row[c])) << "line " << r + 1 << " column " << c << ": " << row[c];
            } else if (kStateColumns.count(c)) {
                EXPECT_TRUE(kStates.count(row[c])) << "line " << r + 1 << " column " << c << ": " << row[c];
            } else if (c == kVerdictColumn) {
                EXPECT_TRUE(kVerdicts.count(row[c])) << "line " << r + 1 << ": " << row[c];
            } else if (!row[c].empty()) {
                EXPECT_EQ(std::string("=+-@\t\r").find(row[c][0]), std::string::npos)
                    << "line " << r + 1 << " column " << c << ": " << row[c];
            }
        }
    }
}

TEST(SummaryTable, TheSampleCardAndASmallCardReadAsASpreadsheetExpects)
{
    SmallCard card;
    for (const std::string& root : {std::string(PROJECT_DIR) + "/samples/KR80A", card.Root()}) {
        const RunResult r = RunKr80a("summary '" + root + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        ExpectSpreadsheetSafe(ParseCsv(r.out));
    }
}

// A card whose texts begin as formulas do: data names (trimmed by the card's
// rules, so no leading tab or CR) and measurement folder names (taken as the
// file system gives them).
class FormulaCard {
public:
    FormulaCard()
    {
        WriteFolder("SITE", {"=1+1", "+1", "-10dB \x95\xaa\x8a\xf2", "@SUM(A1)", "plain"}); // 分岐 in Shift-JIS
        WriteFolder("\tTAB", {"x"});
        WriteFolder("\rCR", {"y"});
    }
    const std::string& Root() const { return m_card.Root(); }

private:
    void WriteFolder(const std::string& folder, const std::vector<std::string>& names)
    {
        std::string csv = "header\r\n";
        for (const std::string& name : names)
            csv += CsvLine({{1, name}, {2, "UHF"}, {3, "27"}, {4, "OFDM"}, {5, "557.14"}, {6, "-3.2"},
                            {10, "OFF"}, {12, "1"}, {18, "0"}});
        m_card.Write(folder + "/LEVEL/" + folder + ".cnt", std::to_string(names.size()) + "\n1.00\n");
        m_card.Write(folder + "/LEVEL/" + folder + ".CSV", csv);
    }
    TempCard m_card;
};

TEST(SummaryTable, TextThatStartsLikeAFormulaIsMadeHarmless)
{
    FormulaCard card;
    const RunResult r = RunKr80a("summary '" + card.Root() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = ParseCsv(r.out);
    ExpectSpreadsheetSafe(rows);
    std::set<std::string> names;
    std::set<std::string> folders;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        folders.insert(rows[i][0]);
        names.insert(rows[i][4]);
        EXPECT_EQ(rows[i][10], "-3.2"); // a negative level stays a number
    }
    EXPECT_EQ(names, (std::set<std::string>{"'=1+1", "'+1", "'-10dB 分岐", "'@SUM(A1)", "plain", "x", "y"}));
    // A carriage return, like every control but the tab, becomes U+FFFD.
    EXPECT_EQ(folders, (std::set<std::string>{"SITE", "'\tTAB", "\xEF\xBF\xBD" "CR"}));
    // In the file itself the guarded cells are quoted and the number is not.
    for (const char* text : {"\"'=1+1\"", "\"'-10dB 分岐\"", "\"'\tTAB\"", "\n\xEF\xBF\xBD" "CR,", ",-3.2,"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// The judging columns read back as a spreadsheet reads them: each channel of
// a multi-channel record carries its own verdict, and the limits applied.
TEST(SummaryTable, EachLineCarriesItsVerdictReasonsAndLimits)
{
    SmallCard card;
    TempCard files;
    const std::string limits = files.Write("limits.txt", "[現場]\n出典 = 社内\nCATV-QAM.レベル.下限 = 62\n"
                                                         "地上デジタル.MER.下限 = 17.3\n");
    const RunResult r = RunKr80a("summary '" + card.Root() + "' --limits " + limits + " --profile 現場");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = ParseCsv(r.out);
    ExpectSpreadsheetSafe(rows);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0][18] + "|" + rows[0][19] + "|" + rows[0][20] + "|" + rows[0][21] + "|" + rows[0][28],
              "判定|判定理由|判定基準|レベル下限 [dBμV]|BER上限");
    struct Expected {
        std::size_t line;
        const char* verdict;
        const char* reasons;
        std::size_t limitColumn;
        const char* limit;
    };
    for (const Expected& e : {Expected{1, "不合格", "レベル 60.0 dBμV が下限 62.0 を 2.0 下回っています", 21, "62.0"},
                              Expected{2, "合格", "", 21, "62.0"},
                              Expected{3, "未測定", "", 21, "62.0"},
                              Expected{4, "判定なし", "", 21, ""},          // terrestrial level: no limit here
                              Expected{7, "合格", "", 25, "17.3"}}) {        // MER 17.3 at its lower limit
        SCOPED_TRACE(e.line);
        EXPECT_EQ(rows[e.line][18], e.verdict);
        EXPECT_EQ(rows[e.line][19], e.reasons);
        EXPECT_EQ(rows[e.line][20], "現場");
        EXPECT_EQ(rows[e.line][e.limitColumn], e.limit);
    }
}

// A count file's text reaches the 件数 column; one that a spreadsheet would
// run goes in guarded like every other text of the card.
TEST(SummaryTable, ACountFileThatStartsLikeAFormulaIsMadeHarmless)
{
    TempCard card;
    card.Write("SITE/MULTI/COUNT.CNT", "+1+cmd|' /C calc'!A0\n1.00\n");
    card.Write("SITE/MULTI/01.CSV", "header\r\n" + ChannelLine(1, "60.0"));
    const RunResult r = RunKr80a("summary '" + card.Root() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = ParseCsv(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_EQ(rows[1][3], "'+1+cmd|' /C calc'!A0");
    EXPECT_NE(r.out.find(",\"'+1+cmd|' /C calc'!A0\","), std::string::npos) << r.out;
}

// The システム column in the screens' full-width forms whatever the kind, and
// each frequency in its screen's form with all its digits: whole megahertz
// for class 1, two decimals for classes 2 and 3 (a multi-channel record's
// class by its group).
TEST(SummaryTable, SystemsAreFullWidthAndFrequenciesAsTheScreenShowsThem)
{
    TempCard card;
    const std::map<int, std::string> level{{1, "L"}, {2, "UHF"}, {3, "27"}, {4, "OFDM"}, {6, "63.4"}, {10, "OFF"}};
    auto with = [](std::map<int, std::string> columns, std::map<int, std::string> more) {
        for (const auto& [k, text] : more)
            columns[k] = text;
        return columns;
    };
    card.Write("A/LEVEL/A.cnt", "4\n1.00\n");
    card.Write("A/LEVEL/A.CSV", "header\r\n" + CsvLine(with(level, {{5, "557.142857"}, {12, "1"}, {18, "0"}}))
                                    + CsvLine(with(level, {{5, "557.142857"}, {12, "2"}, {18, "7"}}))
                                    + CsvLine(with(level, {{5, "1049.48"}, {12, "2"}, {18, "2"}}))
                                    + CsvLine(with(level, {{5, "1049.48"}, {12, "1"}, {18, "2"}})));
    const auto channel = [](const std::string& group, const std::string& frequency) {
        return CsvLine({{1, "M"}, {2, "VHF"}, {3, "C1"}, {5, frequency}, {6, "60.0"}, {8, "64QAM"}, {10, "OFF"},
                        {13, "0"}, {14, "0"}, {15, group}, {16, "1"}, {17, "1"}});
    };
    card.Write("B/MULTI/COUNT.CNT", "2\n1.00\n");
    card.Write("B/MULTI/01.CSV", "header\r\n" + channel("VU/CATV", "557.142857"));
    card.Write("B/MULTI/02.CSV", "header\r\n" + channel("\x89\x45\x90\xf9", "1049.48")); // 右旋
    const RunResult r = RunKr80a("summary '" + card.Root() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = ParseCsv(r.out);
    ASSERT_EQ(rows.size(), 7u) << r.out;
    std::vector<std::string> shown;
    for (std::size_t i = 1; i < rows.size(); ++i)
        shown.push_back(rows[i][5] + " " + rows[i][9]);
    EXPECT_EQ(shown, (std::vector<std::string>{"地上デジタル 557", "ＶＵ・ＣＡＴＶ 557.14", "ＢＳデジタル 1049.48",
                                               "ＢＳデジタル 1049", "ＶＵ・ＣＡＴＶ 557.14",
                                               "ＢＳ・ＣＳ\u3000右旋 1049"}));
    ExpectSpreadsheetSafe(rows);
}

// What the screen puts beside a value reaches the table in columns of its
// own: 補正 by each row's own correction (a satellite pay-TV record's second
// row by its own column), the modulation beside the channel or in the
// footer, the converter where the footer shows one.
TEST(SummaryTable, CorrectionModulationAndConverterHaveColumnsOfTheirOwn)
{
    TempCard card;
    card.Write("A/LEVEL/A.cnt", "2\n1.00\n");
    card.Write("A/LEVEL/A.CSV",
               "header\r\n"
                   + CsvLine({{1, "BS"}, {2, "BS"}, {3, "BS1"}, {4, "TC8PSK"}, {5, "1049.48"}, {6, "70.0"},
                              {9, "10.678"}, {10, "3.0"}, {12, "1"}, {18, "2"}})
                   + CsvLine({{1, "T"}, {2, "UHF"}, {3, "27"}, {4, "OFDM"}, {5, "557.14"}, {6, "63.4"},
                              {9, "*"}, {10, "OFF"}, {12, "1"}, {18, "0"}}));
    card.Write("A/SKY/A.cnt", "1\n1.00\n");
    card.Write("A/SKY/A.CSV", "header\r\n"
                                  + CsvLine({{1, "S"}, {2, "JCSAT"}, {3, "ND2"}, {4, "QPSK"}, {6, "60.0"},
                                             {9, "11.200"}, {10, "OFF"}, {12, "1"}, {18, "4"}, {21, "JCSAT"},
                                             {22, "ND4"}, {23, "8PSK"}, {24, "61.0"}, {27, "2.0"}}));
    const RunResult r = RunKr80a("summary '" + card.Root() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = ParseCsv(r.out);
    ExpectSpreadsheetSafe(rows);
    ASSERT_EQ(rows.size(), 5u) << r.out;
    EXPECT_EQ(rows[0][29] + "|" + rows[0][30] + "|" + rows[0][31], "補正|変調方式|ｺﾝﾊﾞｰﾀｰ [GHz]");
    std::vector<std::string> marks;
    for (std::size_t i = 1; i < rows.size(); ++i)
        marks.push_back(rows[i][4] + " " + rows[i][29] + "|" + rows[i][30] + "|" + rows[i][31]);
    EXPECT_EQ(marks, (std::vector<std::string>{"BS 補正|TC8PSK|10.678", "T |OFDM|", "S |QPSK|11.200",
                                               "S 補正|8PSK|11.200"}));
}

} // namespace
