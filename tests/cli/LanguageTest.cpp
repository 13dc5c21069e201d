#include "support/CaseName.h"
#include "support/RunKr80a.h"
#include "support/TempCard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// Sets the locale variables of the runs in one test, and puts back what the
// test program had.
class LocaleVariables {
public:
    explicit LocaleVariables(const std::map<std::string, std::string>& values)
    {
        for (const char* name : kNames) {
            if (const char* old = std::getenv(name))
                m_saved[name] = old;
            const auto found = values.find(name);
            if (found == values.end())
                unsetenv(name);
            else
                setenv(name, found->second.c_str(), 1);
        }
    }
    ~LocaleVariables()
    {
        for (const char* name : kNames) {
            const auto found = m_saved.find(name);
            if (found == m_saved.end())
                unsetenv(name);
            else
                setenv(name, found->second.c_str(), 1);
        }
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::map<std::string, std::string> m_saved;
};

constexpr const char* kEnglishError = "kr80a: cannot read the data root /no/such/card: ";
constexpr const char* kJapaneseError = "kr80a: データフォルダ /no/such/card を読めません: ";

struct LocaleCase {
    std::string name;
    std::map<std::string, std::string> variables;
    bool japanese;
};

class Language : public testing::TestWithParam<LocaleCase> {};

TEST_P(Language, FollowsTheLocaleOfMessages)
{
    const LocaleVariables locale(GetParam().variables);
    const RunResult run = RunKr80a("tree /no/such/card");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with(GetParam().japanese ? kJapaneseError : kEnglishError)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, Language,
    testing::Values(LocaleCase{"Unset", {}, false}, LocaleCase{"C", {{"LANG", "C"}}, false},
                    LocaleCase{"English", {{"LANG", "en_US.UTF-8"}}, false},
                    LocaleCase{"Japanese", {{"LANG", "ja_JP.UTF-8"}}, true},
                    LocaleCase{"JapaneseShort", {{"LANG", "ja"}}, true},
                    LocaleCase{"MessagesJapanese", {{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, true},
                    LocaleCase{"AllOverridesLang", {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, false},
                    LocaleCase{"AllOverridesMessages", {{"LC_MESSAGES", "C"}, {"LC_ALL", "ja_JP.UTF-8"}}, true},
                    LocaleCase{"NotJapanese", {{"LANG", "jv_ID.UTF-8"}}, false}),
    CaseName());

// The help of the tool and of each command comes from the same command
// table, so one Japanese and one English line of each shows the table is
// translated as a whole, and untouched in English.
TEST(Help, FollowsTheLocaleOfMessages)
{
    struct HelpCase {
        const char* call;
        const char* japanese;
        const char* english;
    };
    const HelpCase cases[] = {
        {"--help", "kr80a はレベルメータ KR80/KR80A", "kr80a reads the memory card of a KR80/KR80A level meter"},
        {"--help", "進捗行を表示しません", "no progress line"},
        {"report --help", "表紙の件名", "the cover's 件名 (subject)"},
        {"summary --help", "一覧表を CSV で書き込みます", "Writes the summary table as CSV"},
    };
    for (const HelpCase& help : cases) {
        for (const bool japanese : {true, false}) {
            const LocaleVariables locale(std::map<std::string, std::string>{{"LANG", japanese ? "ja_JP.UTF-8" : "C"}});
            const RunResult run = RunKr80a(help.call);
            EXPECT_EQ(run.status, 0) << help.call;
            EXPECT_NE(run.out.find(japanese ? help.japanese : help.english), std::string::npos)
                << help.call << (japanese ? " (Japanese)\n" : " (C)\n") << run.out;
            EXPECT_EQ(run.out.find(japanese ? help.english : help.japanese), std::string::npos) << help.call;
        }
    }
}

// Why a file could not be written is said in the locale's language, whole:
// never the system's English inside a Japanese line.
TEST(FileFailures, AreSaidInTheLocalesLanguage)
{
    struct FailureCase {
        std::string call;
        const char* japanese;
        const char* english;
    };
    const FailureCase cases[] = {
        {"summary " + std::string(PROJECT_DIR) + "/samples/KR80A -o /dev/full", "ディスクの空き容量が不足しています",
         "the disk is full"},
        {"summary " + std::string(PROJECT_DIR) + "/samples/KR80A -o /no/such/folder/t.csv",
         "ファイルまたはフォルダがありません", "no such file or folder"},
        {"show " + std::string(PROJECT_DIR) + "/samples/KR80A 999", "ID 999 の項目はありません", "no item 999 in"},
    };
    for (const FailureCase& failure : cases) {
        for (const bool japanese : {true, false}) {
            const LocaleVariables locale(std::map<std::string, std::string>{{"LANG", japanese ? "ja_JP.UTF-8" : "C"}});
            const RunResult run = RunKr80a(failure.call);
            EXPECT_EQ(run.status, 1) << failure.call;
            EXPECT_NE(run.err.find(japanese ? failure.japanese : failure.english), std::string::npos)
                << failure.call << "\n" << run.err;
            EXPECT_EQ(run.err.find(japanese ? failure.english : failure.japanese), std::string::npos) << run.err;
        }
    }
}

// A note of what the scan left out is one language, reason and all.
TEST(Notes, AreSaidWholeInTheLocalesLanguage)
{
    TempCard card;
    card.Write("KR80A/A/LEVEL/A.cnt", "1\n1.00\n");
    const std::string folder = card.Path("KR80A/A/LEVEL");
    for (const bool japanese : {true, false}) {
        const LocaleVariables locale(std::map<std::string, std::string>{{"LANG", japanese ? "ja_JP.UTF-8" : "C.UTF-8"}});
        const RunResult run = RunKr80a("tree " + card.Path("KR80A"));
        EXPECT_EQ(run.status, 0);
        const std::string note = japanese ? "注意: " + folder + " は読み込みませんでした: データファイル A.CSV がありません\n"
                                          : "note: " + folder + " was left out: there is no values file A.CSV\n";
        EXPECT_NE(run.err.find(note), std::string::npos) << run.err;
    }
}

TEST(Version, PrintsTheVersion)
{
    const RunResult run = RunKr80a("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("kr80a ") + KR80A_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

} // namespace
