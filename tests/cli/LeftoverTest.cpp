// A command killed on a card's kind of file system, which cannot make files
// without a name, leaves its hidden file behind; the next run removes it.
#include "SmallCard.h"
#include "support/CaseFoldingMount.h"
#include "support/RunKr80a.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string HiddenFileIn(const std::string& folder)
{
    for (const std::string& name : Names(folder))
        if (name.starts_with(".kr80a-"))
            return folder + "/" + name;
    return {};
}

// As if written to last ten minutes ago.
void Age(const std::string& path)
{
    const timespec times[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A card of `records` level records, enough for a report that takes a while.
void WriteLongCard(const TempCard& card, int records)
{
    std::string csv = "header\r\n";
    for (int i = 1; i <= records; ++i)
        csv += CsvLine({{1, "R" + std::to_string(i)}, {2, "UHF"}, {3, "27"}, {4, "OFDM"}, {5, "557.14"},
                        {6, std::to_string(40 + i % 40) + ".5"}, {10, "OFF"}, {12, "1"}, {18, "0"}});
    card.Write("SITE/LEVEL/SITE.cnt", std::to_string(records) + "\n1.00\n");
    card.Write("SITE/LEVEL/SITE.CSV", csv);
}

TEST(Leftovers, AKilledReportLeavesAFileTheNextReportRemoves)
{
    const CaseFoldingMount stick;
    if (stick.Why())
        GTEST_SKIP() << stick.Why();
    TempCard card;
    WriteLongCard(card, 4000);
    const std::string report = stick.Root() + "/report.pdf";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(KR80A_BINARY, KR80A_BINARY, "report", card.Root().c_str(), "-o", report.c_str(), "--quiet", nullptr);
        ::_exit(127);
    }
    std::string hidden;
    for (int i = 0; i < 3000 && hidden.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        hidden = HiddenFileIn(stick.Root());
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_NE(hidden, "") << "the report never began its file";
    ASSERT_TRUE(fs::exists(hidden));
    EXPECT_FALSE(fs::exists(report));

    // Just left, it may still be a writer's: it stays until it is old.
    ASSERT_EQ(RunKr80a("summary '" + card.Root() + "' -o '" + stick.Root() + "/table.csv'").status, 0);
    EXPECT_TRUE(fs::exists(hidden));
    Age(hidden);
    const RunResult r = RunKr80a("report '" + card.Root() + "' -o '" + report + "' --quiet");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Names(stick.Root()), (std::set<std::string>{"report.pdf", "table.csv"}));
}

TEST(Leftovers, AnExportClearsItsFoldersOfWhatKilledRunsLeft)
{
    const CaseFoldingMount stick;
    if (stick.Why())
        GTEST_SKIP() << stick.Why();
    const SmallCard small;
    const std::string out = stick.Root() + "/pictures";
    ASSERT_EQ(RunKr80a("export '" + small.Root() + "' '" + out + "' --quiet").status, 0);
    const std::string level = out + "/SITE1/LEVEL";
    const std::set<std::string> pictures = Names(level);
    { std::ofstream(level + "/.kr80a-999-0-left") << "half a picture"; }
    { std::ofstream(out + "/.kr80a-999-1-left") << "half a picture"; }
    Age(level + "/.kr80a-999-0-left");
    Age(out + "/.kr80a-999-1-left");
    const RunResult r = RunKr80a("export '" + small.Root() + "' '" + out + "' --force --quiet");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Names(level), pictures);
    EXPECT_EQ(HiddenFileIn(out), "");
}

} // namespace
