// No command of kr80a puts a byte into the card, whatever way the path it is
// given leads there: by its own name, through "..", a link, a dangling link,
// another letter case on the card's file system, or a second mount of it.
#include "SmallCard.h"
#include "support/CaseFoldingMount.h"
#include "support/RunKr80a.h"
#include "support/TempCard.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <sys/mount.h>

namespace fs = std::filesystem;

namespace {

// Every file and folder under `root` with its size: what a write would change.
std::map<std::string, std::uintmax_t> Snapshot(const std::string& root)
{
    std::map<std::string, std::uintmax_t> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::error_code error;
        const std::uintmax_t size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
        entries.emplace(entry.path().lexically_relative(root).string(), size);
    }
    return entries;
}

// A writer of kr80a and the name its output takes (a file, or a folder for export).
struct Writer {
    const char* name;
    const char* extension;
    std::string Command(const std::string& card, const std::string& target) const
    {
        const std::string name_ = name;
        if (name_ == "export")
            return "export '" + card + "' '" + target + "' --quiet";
        if (name_ == "show")
            return "show '" + card + "' 7 -o '" + target + "'";
        if (name_ == "report")
            return "report '" + card + "' -o '" + target + "' --quiet";
        return "summary '" + card + "' -o '" + target + "'";
    }
};

constexpr Writer kWriters[] = {{"show", ".png"}, {"summary", ".csv"}, {"report", ".pdf"}, {"export", ""}};

// Runs every writer at the target that `route` makes of its extension, and
// expects each to be refused with the card as it was.
void ExpectRefusedEverywhere(const std::string& card, const std::string& route,
                             const std::function<std::string(const std::string&)>& target)
{
    const auto before = Snapshot(card);
    for (const Writer& writer : kWriters) {
        const std::string command = writer.Command(card, target(std::string("out") + writer.extension));
        const RunResult r = RunKr80a(command);
        EXPECT_EQ(r.status, 1) << route << ": " << command;
        EXPECT_NE(r.err.find("card"), std::string::npos) << route << ": " << r.err;
        EXPECT_EQ(Snapshot(card), before) << route << ": " << command << " wrote into the card";
    }
}

class CardGuardRoutes : public ::testing::Test {
protected:
    SmallCard m_card;
    TempCard m_out;
};

TEST_F(CardGuardRoutes, EveryWriterIsRefusedOnEveryPathIntoTheCard)
{
    const std::string card = m_card.Root();
    const std::string out = m_out.Root();
    fs::create_symlink(card, m_out.Path("link"));
    const std::string beside = fs::path(card).filename().string();
    ExpectRefusedEverywhere(card, "by its name", [&](const std::string& name) { return card + "/" + name; });
    ExpectRefusedEverywhere(card, "new folders in it",
                            [&](const std::string& name) { return card + "/SITE1/new/deeper/" + name; });
    ExpectRefusedEverywhere(card, "through ..",
                            [&](const std::string& name) { return out + "/../" + beside + "/" + name; });
    ExpectRefusedEverywhere(card, "through a link", [&](const std::string& name) { return out + "/link/" + name; });
    ExpectRefusedEverywhere(card, "a dangling link", [&](const std::string& name) {
        const std::string link = out + "/dangling-" + name;
        fs::create_symlink(card + "/made-" + name, link);
        return link;
    });
}

TEST_F(CardGuardRoutes, EveryWriterWritesOutsideTheCard)
{
    for (const Writer& writer : kWriters) {
        const std::string target = m_out.Path(std::string("out") + writer.extension);
        const RunResult r = RunKr80a(writer.Command(m_card.Root(), target));
        EXPECT_EQ(r.status, 0) << writer.name << ": " << r.err;
        EXPECT_TRUE(fs::exists(target)) << writer.name;
    }
}

// An export with --force over an earlier one replaces its pictures; a
// picture's name that is now a link into the card is not followed.
TEST_F(CardGuardRoutes, AnExportDoesNotFollowALinkNamedLikeAPicture)
{
    const std::string first = m_out.Path("first");
    ASSERT_EQ(RunKr80a("export '" + m_card.Root() + "' '" + first + "' --quiet").status, 0);
    const std::string second = m_out.Path("second");
    fs::copy(first, second, fs::copy_options::recursive);
    const fs::path picture = *fs::directory_iterator(fs::path(second) / "SITE1" / "LEVEL");
    fs::remove(picture);
    fs::create_symlink(m_card.Card().Path("planted.png"), picture);
    const auto before = Snapshot(m_card.Root());
    const RunResult r = RunKr80a("export '" + m_card.Root() + "' '" + second + "' --force --quiet");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("card"), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(m_card.Root()), before);
}

// A second mount of the card shows the very same folders under another path.
TEST_F(CardGuardRoutes, ASecondMountOfTheCardIsTheCard)
{
    if (const char* why = NoPrivateMounts())
        GTEST_SKIP() << why;
    const std::string bind = m_out.MakeFolder("bind");
    ASSERT_EQ(::mount(m_card.Root().c_str(), bind.c_str(), nullptr, MS_BIND, nullptr), 0);
    ExpectRefusedEverywhere(m_card.Root(), "a bind mount", [&](const std::string& name) { return bind + "/" + name; });
    ::umount2(bind.c_str(), MNT_DETACH);
}

// On the card's own kind of file system a name in another letter case is the
// same folder.
TEST(CardGuardCase, AnotherLetterCaseOnTheCardIsTheCard)
{
    const CaseFoldingMount stick;
    if (stick.Why())
        GTEST_SKIP() << stick.Why();
    const SmallCard small;
    const std::string card = stick.Root() + "/KR80A";
    // exFAT takes no quotes in names: the folder without them goes over.
    fs::create_directories(card + "/SITE1");
    fs::copy(small.Root() + "/SITE1", card + "/SITE1", fs::copy_options::recursive);
    ExpectRefusedEverywhere(card, "another letter case",
                            [&](const std::string& name) { return stick.Root() + "/kr80a/" + name; });
    ExpectRefusedEverywhere(card, "another letter case below",
                            [&](const std::string& name) { return stick.Root() + "/Kr80A/site1/" + name; });
    EXPECT_EQ(RunKr80a("summary '" + card + "' -o '" + stick.Root() + "/table.csv'").status, 0);
}

} // namespace
