/*
 * Tests the limits text format both ways. LimitsText writes profiles out, and ParseLimits reads
 * text back into a variant holding either Profiles or a LimitsError whose text names the line and
 * the problem. ReadLimitsFile and WriteLimitsFile do the same through a file path. A missing file
 * reads as the built-in profiles. A write returns an errno-style code and leaves the file
 * untouched when it refuses.
 */
#include "judging/LimitsFile.h"

#include "support/TempCard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace judging;

// Reads in binary so carriage returns survive, letting the file be compared byte for byte with the
// text written into it.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LimitsFile, TheBuiltInProfilesReadBackFromTheirText)
{
    const auto read = ParseLimits(LimitsText(BuiltInProfiles()));
    ASSERT_TRUE(std::holds_alternative<Profiles>(read));
    EXPECT_EQ(std::get<Profiles>(read), BuiltInProfiles());
}

// Accepts leading bytes before a "#" comment, CRLF and LF endings mixed, blank lines, indented ";"
// comments and "=" with or without spaces. Keys take the form kind.quantity.side, and a heading
// with nothing under it still makes an empty profile. Kinds the file does not set do not judge.
TEST(LimitsFile, APersonsFileWithCommentsBlanksAndCarriageReturns)
{
    const auto read = ParseLimits("\xEF\xBB\xBF# 現場 A\r\n\r\n[アンテナ]\r\n  ; 4K 衛星は 1 dB 上乗せ\r\n"
                                  "出典 = 社内基準\r\n衛星デジタル.C/N.下限 = 18\r\n衛星デジタル.レベル.上限=81.5\r\n"
                                  "[空]\n");
    ASSERT_TRUE(std::holds_alternative<Profiles>(read));
    const Profiles& profiles = std::get<Profiles>(read);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].name, "アンテナ");
    EXPECT_EQ(profiles[0].source, "社内基準");
    EXPECT_EQ(profiles[0].RangeOf(SignalKind::Satellite, Quantity::Cn), (Range{18.0, {}}));
    EXPECT_EQ(profiles[0].RangeOf(SignalKind::Satellite, Quantity::Level), (Range{{}, 81.5}));
    EXPECT_FALSE(profiles[0].RangeOf(SignalKind::Terrestrial, Quantity::Level).Judges());
    EXPECT_EQ(profiles[1].name, "空");
}

TEST(LimitsFile, BadFilesAreRefusedWithTheirLineAndWhatIsWrong)
{
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string head = "# 判定基準\n[推奨値]\n";
    const Case cases[] = {
        {head + "地上デジタル.レベル.下限 = 47\n地上デジタル.音量.上限 = 3\n",
         "判定基準ファイルの 4 行目: 知らない項目「地上デジタル.音量.上限」です"},
        {head + "地上デジタル.レベル.下限 = 四十七\n", "判定基準ファイルの 3 行目: 「四十七」は数ではありません"},
        {head + "地上デジタル.レベル.下限 = 47 dB\n", "判定基準ファイルの 3 行目: 「47 dB」は数ではありません"},
        {head + "地上デジタル.レベル.下限 = nan\n", "判定基準ファイルの 3 行目: 「nan」は数ではありません"},
        {head + "地上デジタル.レベル.上限 = 81\n地上デジタル.レベル.下限 = 90\n",
         "判定基準ファイルの 4 行目: 地上デジタル.レベル の下限 90.0 が上限 81.0 より大きくなっています"},
        {head + "[視聴限界]\n[推奨値]\n", "判定基準ファイルの 4 行目: プロファイル「推奨値」は前にもあります"},
        {head + "出典 = A\n出典 = B\n", "判定基準ファイルの 4 行目: 「出典」はこのプロファイルに前にもあります"},
        {head + "衛星デジタル.BER.上限 = 2\n", "判定基準ファイルの 3 行目: BER の限度「2」は 0 から 1 までではありません"},
        {head + "出典 = \x82\xA0\x82\xA2\n", "判定基準ファイルの 3 行目: UTF-8 の文字ではありません"},
        {"衛星デジタル.MER.下限 = 17\n", "判定基準ファイルの 1 行目: 「衛星デジタル.MER.下限」がプロファイルの見出し [名前] より前にあります"},
        {head + "地上デジタル レベル 47\n", "判定基準ファイルの 3 行目: 「地上デジタル レベル 47」は見出し、限度、注釈のどれでもありません"},
        {head + "[ ]\n", "判定基準ファイルの 3 行目: プロファイルの名前がありません"},
        {"# 何もない\n", "判定基準ファイルの 1 行目: プロファイルがひとつもありません"},
        {head + std::string(300 * 1024, '#'), "判定基準ファイルの 3 行目: ファイルが大きすぎます (256 KiB まで)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto read = ParseLimits(c.text);
        ASSERT_TRUE(std::holds_alternative<LimitsError>(read));
        EXPECT_EQ(LimitsErrorText(std::get<LimitsError>(read)), c.message);

        // Read from a file the same; and the file stays as it was.
        TempCard folder;
        const std::string path = folder.Write("limits.txt", c.text);
        const auto fromFile = ReadLimitsFile(path);
        ASSERT_TRUE(std::holds_alternative<LimitsError>(fromFile));
        EXPECT_EQ(LimitsErrorText(std::get<LimitsError>(fromFile)), c.message);
        // A file that does not read is not replaced: writing valid profiles over it returns
        // EEXIST, and the bytes stay exactly as written.
        EXPECT_EQ(WriteLimitsFile(path, BuiltInProfiles()), EEXIST);
        EXPECT_EQ(FileText(path), c.text);
    }
}

// The written list adds a renamed copy with a changed satellite C/N lower limit, and reading it
// back must give equal profiles, so names, order and limits all survive a round trip.
TEST(LimitsFile, NoFileMeansTheBuiltInProfilesAndAWriteMakesOne)
{
    TempCard folder;
    const std::string path = folder.Path("KR80A_Viewer/limits.txt");
    const auto none = ReadLimitsFile(path);
    ASSERT_TRUE(std::holds_alternative<Profiles>(none));
    EXPECT_EQ(std::get<Profiles>(none), BuiltInProfiles());

    Profiles profiles = BuiltInProfiles();
    profiles.push_back(profiles[0]);
    profiles.back().name = "4K 衛星";
    profiles.back().RangeOf(SignalKind::Satellite, Quantity::Cn).lower = 18.0;
    ASSERT_EQ(WriteLimitsFile(path, profiles), 0);
    const auto read = ReadLimitsFile(path);
    ASSERT_TRUE(std::holds_alternative<Profiles>(read));
    EXPECT_EQ(std::get<Profiles>(read), profiles);
}

// The file holds valid text, so each EINVAL comes from the profiles themselves. Names containing a
// bracket or a newline, an empty name, or two equal names would not read back, and the file keeps
// its earlier text.
TEST(LimitsFile, ProfilesThatWouldNotReadBackAreNotWritten)
{
    TempCard folder;
    const std::string path = folder.Write("limits.txt", LimitsText(BuiltInProfiles()));
    for (const char* name : {"a]b\n[c", "", "名前\n"}) {
        Profiles profiles = BuiltInProfiles();
        profiles[1].name = name;
        EXPECT_EQ(WriteLimitsFile(path, profiles), EINVAL);
    }
    Profiles twins = BuiltInProfiles();
    twins[1].name = twins[0].name;
    EXPECT_EQ(WriteLimitsFile(path, twins), EINVAL);
    EXPECT_EQ(FileText(path), LimitsText(BuiltInProfiles()));
}

// Unlike a missing file, a folder at the path does not fall back to the built-ins. It is refused
// as Unreadable, carrying EISDIR.
TEST(LimitsFile, AFolderInItsPlaceIsUnreadable)
{
    TempCard folder;
    const auto read = ReadLimitsFile(folder.MakeFolder("limits.txt"));
    ASSERT_TRUE(std::holds_alternative<LimitsError>(read));
    EXPECT_EQ(std::get<LimitsError>(read).problem, LimitsError::Problem::Unreadable);
    EXPECT_EQ(std::get<LimitsError>(read).error, EISDIR);
}

} // namespace
