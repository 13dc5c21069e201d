/*
 * Tests how measured values are judged against profile limits, from single values up to whole
 * records as the viewer shows them, and then folder counts and the choice of profile for each
 * folder. JudgeValue is tested directly with a quantity, a shown value and a range. Records are
 * built from column texts with CardRow, wrapped in a CDataItem, and selected into a RecordDisplay
 * through the Shown helper. JudgeShown then judges them, and for multi-channel records it gives
 * one line per channel. Each case compares the verdict and the exact reason text that ReasonsText
 * joins.
 */
#include "judging/FolderCounts.h"
#include "judging/ProfileChoice.h"
#include "judging/Judge.h"
#include "judging/ShownVerdict.h"

#include "data/CDataItem.h"
#include "screens/RecordDisplay.h"
#include "screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace judging;

// Looks up the built-in profile named "推奨値", which Shown::Judge uses by default. FindProfile's
// result is dereferenced with no check, so every test here relies on that name being among
// BuiltInProfiles.
const Profile& Desirable()
{
    return *FindProfile(BuiltInProfiles(), "推奨値");
}

TEST(JudgeValue, ValuesAgainstLimitsAtEachBoundaryAndInEveryNotation)
{
    struct Case {
        Quantity quantity;
        TableValue value;
        Range range;
        Verdict verdict;
        const char* reason;
    };
    // An empty optional means there is no limit on that side. So lowerOnly judges only from below
    // and ber only from above, and a value past the missing side can never fail.
    const Range level{47.0, 81.0};
    const Range lowerOnly{24.0, {}};
    const Range ber{{}, 2.0E-4};
    // Worked amounts: 85.2 against the upper limit 81.0 fails by 85.2 − 81.0 = 4.2, and 46.9
    // against the lower limit 47.0 falls short by 0.1. A BER amount keeps the exponent form:
    // 2.1E-04 − 2.0E-04 is written 1.0E-05. A held value such as "30.0 以下" against a lower limit
    // of 24.0 may lie on either side, so it fails with a reason saying the outcome is unknown
    // rather than giving an amount.
    const Case cases[] = {
        // Both ends belong to the range; a tenth beyond either fails by a tenth.
        {Quantity::Level, {"81.0", ""}, level, Verdict::Pass, ""},
        {Quantity::Level, {"81.1", ""}, level, Verdict::Fail, "レベル 81.1 dBμV が上限 81.0 を 0.1 超えています"},
        {Quantity::Level, {"85.2", ""}, level, Verdict::Fail, "レベル 85.2 dBμV が上限 81.0 を 4.2 超えています"},
        {Quantity::Level, {"47.0", ""}, level, Verdict::Pass, ""},
        {Quantity::Level, {"46.9", ""}, level, Verdict::Fail, "レベル 46.9 dBμV が下限 47.0 を 0.1 下回っています"},
        {Quantity::Level, {"-3.2", ""}, level, Verdict::Fail, "レベル -3.2 dBμV が下限 47.0 を 50.2 下回っています"},
        {Quantity::Ber, {"2.0E-04", ""}, ber, Verdict::Pass, ""},
        {Quantity::Ber, {"2.1E-04", ""}, ber, Verdict::Fail, "BER 2.1E-04 が上限 2.0E-04 を 1.0E-05 超えています"},
        {Quantity::Ber, {"1.0E-08", ""}, ber, Verdict::Pass, ""},
        // The meter's notations.
        {Quantity::Level, {"", "未測定"}, level, Verdict::NotMeasured, ""},
        {Quantity::Level, {"", "範囲超過"}, level, Verdict::Fail, "レベルが測定範囲を超え、上限 81.0 を超えています"},
        {Quantity::Level, {"", "範囲超過"}, Range{47.0, {}}, Verdict::Pass, ""},
        {Quantity::Level, {"", "範囲未満"}, level, Verdict::Fail, "レベルが測定範囲を下回り、下限 47.0 を下回っています"},
        {Quantity::Level, {"", "範囲未満"}, Range{{}, 81.0}, Verdict::Pass, ""},
        {Quantity::Ber, {"", "範囲超過"}, ber, Verdict::Fail, "BERが測定範囲を超え、上限 2.0E-04 を超えています"},
        {Quantity::Ber, {"", "範囲未満"}, ber, Verdict::Pass, ""},
        {Quantity::Ber, {"", "未測定"}, ber, Verdict::NotMeasured, ""},
        // Held at the display's limit: the number and the side decide.
        {Quantity::Mer, {"30.0", "以上"}, lowerOnly, Verdict::Pass, ""},
        {Quantity::Mer, {"5.0", "以下"}, lowerOnly, Verdict::Fail, "MER 5.0 dB 以下 が下限 24.0 を 19.0 以上下回っています"},
        {Quantity::Cn, {"25.0", "以上"}, Range{17.0, {}}, Verdict::Pass, ""},
        {Quantity::Cn, {"5.0", "以下"}, Range{17.0, {}}, Verdict::Fail, "C/N 5.0 dB 以下 が下限 17.0 を 12.0 以上下回っています"},
        {Quantity::Mer, {"30.0", "以下"}, lowerOnly, Verdict::Fail, "MER 30.0 dB 以下 では下限 24.0 を満たすか分かりません"},
        {Quantity::Mer, {"20.0", "以上"}, lowerOnly, Verdict::Fail, "MER 20.0 dB 以上 では下限 24.0 を満たすか分かりません"},
        {Quantity::Mer, {"35.0", "以上"}, Range{{}, 30.0}, Verdict::Fail, "MER 35.0 dB 以上 が上限 30.0 を 5.0 以上超えています"},
        // Nothing to judge: no limit, or no value shown.
        {Quantity::Cn, {"3.0", ""}, Range{}, Verdict::None, ""},
        {Quantity::Level, {"", ""}, level, Verdict::None, ""},
    };
    for (const Case& c : cases) {
        // Naming each case by its number and state text tells failing cases apart in the output.
        SCOPED_TRACE(c.value.number + c.value.state);
        const ValueVerdict v = JudgeValue(c.quantity, c.value, c.range);
        EXPECT_EQ(v.verdict, c.verdict);
        // An empty expected reason means that passes, unmeasured values and values with nothing to
        // judge carry no reasons at all.
        EXPECT_EQ(ReasonsText(v.reasons), c.reason);
    }
}

// The reason keeps the limit's own digits. 47.25 is printed as given, and the shortfall 47.25 −
// 47.2 is printed as 0.05, not rounded to one decimal. BER limits keep their mantissa digits
// (2.25E-04) with a two-digit exponent.
TEST(JudgeValue, LimitsAndAmountsKeepTheDigitsTheyWereGiven)
{
    const ValueVerdict v = JudgeValue(Quantity::Level, {"47.2", ""}, Range{47.25, {}});
    EXPECT_EQ(ReasonsText(v.reasons), "レベル 47.2 dBμV が下限 47.25 を 0.05 下回っています");
    EXPECT_EQ(LimitNumberText(Quantity::Ber, 1.0E-4), "1.0E-04");
    EXPECT_EQ(LimitNumberText(Quantity::Ber, 2.25E-4), "2.25E-04");
    // A limit no fixed form holds still reads back as itself.
    EXPECT_EQ(LimitNumberText(Quantity::Level, -1.478421150370665e-83), "-1.478421150370665e-83");
}

// A record as the scan makes it, shown as the viewer shows it.
struct Shown {
    // Judging goes through the display, so the values judged are the ones the viewer shows, held
    // limits included, and not the raw row text.
    explicit Shown(const CDataItem& item) { display.Select(&item); }
    RecordVerdict Judge(const Profile& profile = Desirable()) const { return JudgeShown(display, profile); }
    // SignalKinds is given both the display and the values it shows, so a multi-channel record can
    // yield a different kind for each channel.
    std::vector<SignalKind> Kinds() const { return SignalKinds(display, ShownValues(display)); }
    RecordDisplay display;
};

// Builds a one-line record from column-index/text pairs: column 18 is the system number, 6 the
// level, 8 the modulation, 19 the BER, 7 the C/N and 20 the MER. The dash defaults are the meter's
// "not measured" texts, which is why a level of "---.-" is judged NotMeasured below.
RecordRow Row(int system, const char* level, const char* modulation = "OFDM", const char* ber = "-.-----",
              const char* cn = "---.-", const char* mer = "---.-")
{
    return CardRow({{0, "01"}, {1, "REC"}, {2, "UHF"}, {3, "27"}, {5, "557.14"}, {6, level}, {7, cn},
                    {8, modulation}, {10, "OFF"}, {12, "2"}, {18, std::to_string(system).c_str()}, {19, ber},
                    {20, mer}});
}

// The kind depends on the system number together with the modulation. System 7 is terrestrial with
// OFDM, even with trailing spaces, but CATV QAM with 256QAM, while systems 8 and 11 give Other.
// Every kind returned for a record must match the expected one.
TEST(SignalKinds, EveryKindOfSignalAsTheRecordsTellThem)
{
    struct Case {
        DataKind kind;
        RecordRow row;
        SignalKind expected;
    };
    const Case cases[] = {
        {kindLevel, Row(0, "60.0"), SignalKind::Terrestrial},
        {kindBer, Row(1, "60.0", "QPSK"), SignalKind::Terrestrial},            // ワンセグ
        {kindConstel, Row(0, "60.0", "64QAM"), SignalKind::Terrestrial},       // the carrier's modulation
        {kindLevel, Row(7, "60.0", "OFDM   "), SignalKind::Terrestrial},       // VU/CATV, OFDM
        {kindBer, Row(7, "60.0", "256QAM"), SignalKind::CatvQam},
        {kindLevel, Row(8, "60.0", "FM"), SignalKind::Other},
        {kindLevel, Row(11, "60.0", "QPSK"), SignalKind::Other},                // upstream
        {kindLevel, Row(2, "60.0", "TC8PSK"), SignalKind::Satellite},
        {kindBer, Row(3, "60.0", "QPSK"), SignalKind::Satellite},
        {kindLevel, Row(9, "60.0", "QPSK"), SignalKind::Satellite},
        {kindLevel, Row(10, "60.0", "QPSK"), SignalKind::Satellite},
        {kindSky, Row(4, "60.0", "QPSK"), SignalKind::Satellite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row.Column(18)) + " " + std::string(c.row.Column(8)));
        const CDataItem item(c.kind, 1, "1", "/card/F/K/F.CSV", &c.row);
        const Shown shown(item);
        const std::vector<SignalKind> kinds = shown.Kinds();
        ASSERT_FALSE(kinds.empty());
        for (SignalKind kind : kinds)
            EXPECT_EQ(kind, c.expected);
    }
}

// The limits differ by kind. Terrestrial BER has an upper limit of 2.0E-04 and CATV QAM BER one of
// 1.0E-04, while CATV QAM and upstream have no level limit, so they give None. The C/N row text
// "3.8" is judged as the shown "5.0 以下", so the reason quotes the display's held value.
TEST(JudgeShown, RecordsOfEachKindWithTheDesirableProfile)
{
    struct Case {
        DataKind kind;
        RecordRow row;
        Verdict verdict;
        const char* reasons;
    };
    const Case cases[] = {
        {kindLevel, Row(0, "85.2"), Verdict::Fail, "レベル 85.2 dBμV が上限 81.0 を 4.2 超えています"},
        {kindLevel, Row(0, "66.0"), Verdict::Pass, ""},
        {kindLevel, Row(0, "---.-"), Verdict::NotMeasured, ""},
        {kindLevel, Row(7, "98.5", "64QAM"), Verdict::None, ""}, // CATV QAM: no level limit
        {kindLevel, Row(11, "101.2", "QPSK"), Verdict::None, ""}, // upstream: no limits
        {kindBer, Row(0, "70.0", "OFDM", "4.5E-04", "31.7"), Verdict::Fail,
         "BER 4.5E-04 が上限 2.0E-04 を 2.5E-04 超えています"},
        {kindBer, Row(2, "55.1", "TC8PSK", "_._____", "3.8"), Verdict::Fail,
         "C/N 5.0 dB 以下 が下限 17.0 を 12.0 以上下回っています"},
        {kindBer, Row(7, "48.0", "64QAM", "~.~~~~~", "---.-", "19.5"), Verdict::Fail,
         "BERが測定範囲を超え、上限 1.0E-04 を超えています"},
        {kindLevel, Row(2, "~~~.~", "TC8PSK"), Verdict::Fail, "レベルが測定範囲を超え、上限 81.0 を超えています"},
        {kindLevel, Row(99, "60.0"), Verdict::None, ""}, // a blank screen shows nothing to judge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row.Column(6)) + " system " + std::string(c.row.Column(18)));
        const CDataItem item(c.kind, 1, "1", "/card/F/K/F.CSV", &c.row);
        const RecordVerdict v = Shown(item).Judge();
        EXPECT_EQ(v.verdict, c.verdict);
        EXPECT_EQ(ReasonsText(v.reasons), c.reasons);
    }
}

// The same 85.2 that fails the "推奨値" upper limit of 81.0 passes under "視聴限界", so that profile's
// terrestrial level limit allows at least 85.2.
TEST(JudgeShown, TheLeastProfileIsWider)
{
    const RecordRow row = Row(0, "85.2");
    const CDataItem item(kindLevel, 1, "1", "/card/F/K/F.CSV", &row);
    EXPECT_EQ(Shown(item).Judge(*FindProfile(BuiltInProfiles(), "視聴限界")).verdict, Verdict::Pass);
}

// Builds one row per channel. Column 0 is the 1-based channel number, 3 the channel name, 6 its
// level, 15 the group and 17 the channel count. Every row carries system 2 in column 18; the
// VU/CATV test shows that a channel's kind can still differ by its modulation.
std::vector<RecordRow> MultiRows(const char* group, const std::vector<std::pair<const char*, const char*>>& channels)
{
    std::vector<RecordRow> rows;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const std::string count = std::to_string(channels.size());
        rows.push_back(CardRow({{0, number.c_str()}, {1, "MULTI"}, {2, "BS"}, {3, channels[i].first}, {5, "1049.48"},
                                {6, channels[i].second}, {8, "TC8PSK"}, {10, "OFF"}, {12, "1"}, {13, "0"}, {14, "0"},
                                {15, group}, {16, "1"}, {17, count.c_str()}, {18, "2"}}));
    }
    return rows;
}

// One failing channel fails the whole record even though another channel is unmeasured. Each
// reason is prefixed with "ch" and the channel name, and lines keep the channel order. The
// multi-channel range used here is {48.0, 81.0}, so 45.3 falls short by 2.7.
TEST(JudgeShown, AMultiChannelRecordJudgesEveryChannelAndNamesTheFailingOne)
{
    CDataItem item(kindMulti, 1, "1", "/card/F/MULTI/01.CSV");
    item.m_channels = MultiRows("右旋", {{"BS1", "72.0"}, {"BS3", "45.3"}, {"BS5", "---.-"}});
    const Shown shown(item);
    const RecordVerdict v = shown.Judge();
    EXPECT_EQ(v.verdict, Verdict::Fail);
    EXPECT_EQ(v.failingChannels, std::vector<std::string>{"BS3"});
    EXPECT_EQ(ReasonsText(v.reasons), "ch BS3 レベル 45.3 dBμV が下限 48.0 を 2.7 下回っています");
    ASSERT_EQ(v.lines.size(), 3u);
    EXPECT_EQ(v.lines[0].verdict, Verdict::Pass);
    EXPECT_EQ(v.lines[1].verdict, Verdict::Fail);
    EXPECT_EQ(v.lines[2].verdict, Verdict::NotMeasured);
    EXPECT_EQ(v.lines[1].values[0].range, (Range{48.0, 81.0}));
}

// Both channels read 85.0. The OFDM one fails the terrestrial upper limit of 81.0, while the 64QAM
// one has no level limit, so it is None rather than Pass and is not named among the failing
// channels.
TEST(JudgeShown, AVuCatvMultiChannelRecordJudgesEachChannelByItsModulation)
{
    CDataItem item(kindMulti, 1, "1", "/card/F/MULTI/01.CSV");
    std::vector<RecordRow> rows = MultiRows("VU/CATV", {{"27", "85.0"}, {"C13", "85.0"}});
    rows[0].SetColumn(8, "OFDM");
    rows[1].SetColumn(8, "64QAM");
    item.m_channels = rows;
    const Shown shown(item);
    EXPECT_EQ(shown.Kinds(), (std::vector<SignalKind>{SignalKind::Terrestrial, SignalKind::CatvQam}));
    const RecordVerdict v = shown.Judge();
    EXPECT_EQ(v.failingChannels, std::vector<std::string>{"27"});
    EXPECT_EQ(v.lines[1].verdict, Verdict::None);
}

// Of the six verdicts, only the two Fails and two Passes count as judged (4). NotMeasured and None
// are left out of that count but are still in Total.
TEST(FolderCounts, CountsEachVerdictAndSaysTheFolders)
{
    VerdictCounts counts;
    for (Verdict v : {Verdict::Fail, Verdict::Pass, Verdict::Pass, Verdict::NotMeasured, Verdict::None, Verdict::Fail})
        counts.Add(v);
    EXPECT_EQ(CountsText(counts), "不合格 2 件 / 判定 4 件");
    EXPECT_EQ(counts.Total(), 6);
}

// A folder mapped to a profile name that no longer exists falls back to "推奨値" just like an
// unmapped folder. ProfilesUsed drops duplicates (three folders, two profiles) and does not keep
// the folders' order, since "推奨値" comes first. With no profiles left, ProfileFor returns null.
TEST(ProfileChoice, AFolderOfItsOwnTheRestTheDefaultAndGoneNamesFallBack)
{
    ProfileChoice choice;
    choice.folderProfiles["ANTENNA"] = "視聴限界";
    choice.folderProfiles["AMPLIFIER"] = "消したプロファイル";
    EXPECT_EQ(choice.ProfileFor("ANTENNA")->name, "視聴限界");
    EXPECT_EQ(choice.ProfileFor("OUTLET")->name, "推奨値");
    EXPECT_EQ(choice.ProfileFor("AMPLIFIER")->name, "推奨値");
    EXPECT_EQ(choice.ProfilesUsed({"ANTENNA", "OUTLET", "ANTENNA"}).size(), 2u);
    EXPECT_EQ(choice.ProfilesUsed({"ANTENNA", "OUTLET"}).front()->name, "推奨値");
    choice.profiles.clear();
    EXPECT_EQ(choice.ProfileFor("OUTLET"), nullptr);
}

} // namespace
