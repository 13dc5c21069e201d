/*
 * These tests run the summary command on the small card and compare its CSV byte for byte with a
 * fixed table, both on standard output and in a file opened by a byte order mark. They check that
 * malformed calls exit with 2 and a missing card with 1. They also check that --folder narrows
 * what summary and export hand on, and that an unknown folder name fails without writing anything.
 */
#include "cli/SmallCard.h"
#include "support/RunKr80a.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// One line per channel of a record in scan order (folders by name), a value
// column holding a plain number or nothing and its state beside it; a field
// with a comma or a quote is quoted (RFC 4180).
constexpr const char* kTable =
    "測定フォルダ,種類,番号,件数,データ名,システム,バンド,チャンネル番号,チャンネル,周波数 [MHz],"
    "レベル [dBμV],レベル状態,C/N [dB],C/N状態,MER [dB],MER状態,BER,BER状態,判定,判定理由,判定基準,"
    "レベル下限 [dBμV],レベル上限 [dBμV],C/N下限 [dB],C/N上限 [dB],MER下限 [dB],MER上限 [dB],BER下限,BER上限,"
    "補正,変調方式,ｺﾝﾊﾞｰﾀｰ [GHz]\r\n"
    "\"SITE,\"\"2\"\"\",多チャンネルデータ,1,1,MULTI-A,ＶＵ・ＣＡＴＶ,VHF,1,C1,,60.0,,,,,,,,判定なし,,推奨値,,,,,,,,,,64QAM,\r\n"
    "\"SITE,\"\"2\"\"\",多チャンネルデータ,1,1,MULTI-A,ＶＵ・ＣＡＴＶ,VHF,2,C2,,64.5,,,,,,,,判定なし,,推奨値,,,,,,,,,,64QAM,\r\n"
    "\"SITE,\"\"2\"\"\",多チャンネルデータ,1,1,MULTI-A,ＶＵ・ＣＡＴＶ,VHF,3,C3,,,未測定,,,,,,,判定なし,,推奨値,,,,,,,,,,64QAM,\r\n"
    "SITE1,レベル測定データ,1,2,屋上/東,地上デジタル,UHF,,27,557,63.5,,,,,,,,合格,,推奨値,47.0,81.0,,,,,,,,OFDM,\r\n"
    "SITE1,レベル測定データ,2,2,A\xEF\xBF\xBD" "B,地上デジタル,UHF,,27,557,,未測定,,,,,,,未測定,,推奨値,47.0,81.0,,,,,,,,OFDM,\r\n"
    "SITE1,BER測定データ,1,1,\"say \"\"hi\"\"\",地上デジタル,UHF,,27,557,,,5.0,以下,,,1.0E-8,,合格,,推奨値,,,,,,,,2.0E-04,,OFDM,\r\n";

TEST(SummaryCommand, WritesOneLinePerChannelToStandardOutput)
{
    SmallCard card;
    const RunResult r = RunKr80a("summary " + card.Root());
    EXPECT_EQ(r.status, 0) << r.err;
    // Folders come in name order, so "SITE,\"2\"" precedes SITE1 (',' is 0x2C, '1' is 0x31). The
    // constellation record, with a data name of 150 repeated characters, comes after SITE1's BER
    // record and is the last line.
    const std::string constel = "SITE1,コンスタレーションデータ,1,1," + [] {
        std::string name;
        for (int i = 0; i < 150; ++i)
            name += "測";
        return name;
    }() + ",地上デジタル,UHF,,27,,,,,,17.3,,,,不合格,MER 17.3 dB が下限 24.0 を 6.7 下回っています,推奨値,,,,,24.0,,,,,64QAM,\r\n";
    // The reason states the shortfall as the lower limit minus the value: 24.0 - 17.3 = 6.7.
    EXPECT_EQ(r.out, kTable + constel);
}

TEST(SummaryCommand, AFileStartsWithAByteOrderMark)
{
    SmallCard card;
    TempCard outputs;
    const std::string path = outputs.Path("table.csv");
    const RunResult r = RunKr80a("summary " + card.Root() + " -o " + path);
    EXPECT_EQ(r.status, 0) << r.err;
    // With -o given, nothing goes to standard output.
    EXPECT_EQ(r.out, "");
    std::ifstream in(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    // Only the mark's three bytes and the kTable lines are compared, so the long constellation
    // line after them is left unchecked.
    EXPECT_EQ(written.substr(0, 3 + std::string(kTable).size()), std::string("\xEF\xBB\xBF") + kTable);
}

TEST(SummaryCommand, RefusesWrongCallsAndAMissingCard)
{
    for (const char* arguments : {"", "ROOT -o", "ROOT ROOT", "ROOT --json"}) {
        std::string line = arguments;
        // Every ROOT becomes /tmp, so each call is wrong in its arguments alone: no card, -o
        // without a path, two cards, or an unknown option.
        for (std::size_t at; (at = line.find("ROOT")) != std::string::npos;)
            line.replace(at, 4, "/tmp");
        EXPECT_EQ(RunKr80a("summary " + line).status, 2) << arguments;
    }
    // A well-formed call on a path that does not exist fails with 1 rather than 2.
    EXPECT_EQ(RunKr80a("summary /nonexistent-card").status, 1);
}

} // namespace

namespace {

// --folder hands on only the folders named, for every command that writes
// the card's records on; a name not on the card writes nothing.
TEST(FolderOption, ExportAndSummaryHandOnOnlyTheFoldersNamed)
{
    SmallCard card;
    TempCard outputs;
    const RunResult summary = RunKr80a("summary " + card.Root() + " --folder SITE1");
    EXPECT_EQ(summary.status, 0) << summary.err;
    // The search starts at "\r\n" so that only data lines, not the header, can match.
    EXPECT_NE(summary.out.find("\r\nSITE1,"), std::string::npos);
    EXPECT_EQ(summary.out.find("MULTI-A"), std::string::npos);
    const RunResult both = RunKr80a("summary " + card.Root() + " --folder SITE1 --folder 'SITE,\"2\"'");
    // Naming both folders gives the same table as naming none.
    EXPECT_EQ(both.out, RunKr80a("summary " + card.Root()).out);

    const RunResult exported = RunKr80a("export " + card.Root() + " " + outputs.Path("p") + " --quiet --folder 'SITE,\"2\"'");
    EXPECT_EQ(exported.status, 0) << exported.err;
    // One folder written (under a safe name), and not SITE1's.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outputs.Path("p")), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(outputs.Path("p/SITE1")));

    // Each command is given a folder name that is not on the card and must fail with 1, naming it
    // in its message.
    for (const std::string& command : {"summary " + card.Root() + " -o " + outputs.Path("t.csv") + " --folder NOPE",
                                       "export " + card.Root() + " " + outputs.Path("q") + " --folder NOPE"}) {
        const RunResult r = RunKr80a(command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.err.find("NOPE"), std::string::npos) << r.err;
    }
    // The failed calls create neither the table file nor the export folder.
    EXPECT_FALSE(std::filesystem::exists(outputs.Path("t.csv")));
    EXPECT_FALSE(std::filesystem::exists(outputs.Path("q")));
}

} // namespace
