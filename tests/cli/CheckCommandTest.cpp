#include "support/RunKr80a.h"
#include "support/TempCard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string kSample = std::string(PROJECT_DIR) + "/samples/KR80A";

// The language of the runs in one test, put back afterwards.
class Language {
public:
    explicit Language(const char* locale)
    {
        if (const char* old = std::getenv("LC_ALL"))
            m_old = old;
        setenv("LC_ALL", locale, 1);
    }
    ~Language()
    {
        if (m_old.empty())
            unsetenv("LC_ALL");
        else
            setenv("LC_ALL", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The sample card judged with the default profile: every failing record, each
// checked by hand against the card's values, then the counts.
TEST(CheckCommand, TheSampleCardsFailingRecordsWithTheirReasons)
{
    const Language english("C");
    const RunResult r = RunKr80a("check " + kSample);
    EXPECT_EQ(r.status, 3) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 20u) << r.out;
    EXPECT_EQ(lines[0], "MANSION\tBER測定データ\t3\t501号室 C13 64QAM\t"
                        "BER is over the measuring range, above the upper limit 1.0E-04");
    EXPECT_EQ(lines[1], "ONESEG\tBER測定データ\t3\tトンネル出口 16ch\t"
                        "MER 8.2 dB is below the lower limit 24.0 by 15.8; BER 4.5E-04 is above the upper limit 2.0E-04 by 2.5E-04");
    EXPECT_EQ(lines[4], "ROOFTOP\tレベル測定データ\t3\tブースター出力 27ch\tlevel 108.3 dBμV is above the upper limit 81.0 by 27.3");
    EXPECT_EQ(lines[12], "SATDISH\tBER測定データ\t4\t降雨時 BS15\tC/N 5.0 dB or less is below the lower limit 17.0 by 12.0 "
                         "or more; BER is over the measuring range, above the upper limit 2.0E-04");
    EXPECT_EQ(lines[14], "SATDISH\tスカパー測定データ\t4\t降雨時 C/N\tch 12 C/N 5.0 dB or less is below the lower limit 17.0 by "
                         "12.0 or more; ch 8 C/N is under the measuring range, below the lower limit 17.0");
    EXPECT_EQ(lines[15], "MANSION: 1 failed / 4 judged (推奨値)");
    EXPECT_EQ(lines[19], "total: 15 failed / 41 judged (26 passed, 1 not measured, 9 not judged)");
}

TEST(CheckCommand, InJapaneseTheReasonsAreTheProgramsOwnTexts)
{
    const Language japanese("ja_JP.UTF-8");
    const RunResult text = RunKr80a("check " + kSample + " --folder SATDISH");
    const RunResult json = RunKr80a("check " + kSample + " --folder SATDISH --json");
    EXPECT_EQ(text.status, 3);
    EXPECT_EQ(json.status, 3);
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 9u) << text.out;
    EXPECT_EQ(lines[2], "SATDISH\tレベル測定データ\t8\tケーブル損失補正 BS11\tレベル 99.8 dBμV が上限 81.0 を 18.8 超えています");
    EXPECT_EQ(lines[7], "SATDISH: 不合格 7 件 / 判定 18 件 (推奨値)");
    EXPECT_EQ(lines[8], "合計: 不合格 7 件 / 判定 18 件 (合格 11 件、未測定 0 件、判定なし 0 件)");
    // The JSON document names the same reasons, in the program's own words.
    EXPECT_NE(json.out.find("\"reasons\": [\"ch 12 C/N 5.0 dB 以下 が下限 17.0 を 12.0 以上下回っています\", "
                            "\"ch 8 C/Nが測定範囲を下回り、下限 17.0 を下回っています\"], \"channels\": [\"12\", \"8\"]"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"total\": {\"failed\": 7, \"passed\": 11, \"notMeasured\": 0, \"notJudged\": 0}}"),
              std::string::npos);
}

TEST(CheckCommand, ExitStatusesAndAnotherProfile)
{
    const Language english("C");
    TempCard files;
    const std::string noLimits = files.Write("none.txt", "[緩い]\n");
    const std::string wide = files.Write("wide.txt", "[広い]\n地上デジタル.レベル.上限 = 120\n");
    const std::string bad = "[a]\nfoo = 1\n";
    const std::string badPath = files.Write("bad.txt", bad);
    struct Case {
        std::string arguments;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {"check " + kSample + " --limits " + noLimits, 0, ""},
        {"check " + kSample + " --folder ROOFTOP --limits " + wide + " --profile 広い", 0, ""},
        {"check " + kSample + " --folder ROOFTOP --profile 視聴限界", 3, ""},
        {"check " + kSample + " --limits " + badPath, 1, "line 2: unknown key \"foo\""},
        {"check " + kSample + " --profile nothing", 1, "no limit profile named nothing; there are: 推奨値, 視聴限界"},
        {"check " + kSample + " --folder NOWHERE", 1, "no measurement folder named NOWHERE"},
        {"check /nonexistent-card", 1, "cannot read the data root"},
        {"check", 2, "DATA_ROOT is missing"},
        {"check " + kSample + " --profile", 2, ""},
        {"check " + kSample + " " + kSample, 2, ""},
    };
    for (const Case& c : cases) {
        const RunResult r = RunKr80a(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    std::ifstream in(badPath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
}

} // namespace
