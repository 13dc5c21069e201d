// The card guard knows the card by its identity on disk, and the one writer
// checks the very folder it writes into.
#include "data/CardGuard.h"
#include "data/WholeFile.h"
#include "support/TempCard.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CardGuardTest : public ::testing::Test {
protected:
    CardGuardTest()
    {
        m_root.Write("card/SITE/LEVEL/SITE.cnt", "1\n1.00\n");
        m_root.MakeFolder("out");
        m_root.MakeFolder("cardigan");
        fs::create_symlink(m_root.Path("card"), m_root.Path("out/link"));
        fs::create_symlink(m_root.Path("card/made.csv"), m_root.Path("out/dangling.csv"));
        fs::create_symlink("hop", m_root.Path("out/loop"));
        fs::create_symlink("loop", m_root.Path("out/hop"));
    }

    TempCard m_root;
};

TEST_F(CardGuardTest, KnowsEveryPathThatLeadsIntoTheCard)
{
    const CardGuard guard(m_root.Path("card"));
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"card", true},
        {"card/table.csv", true},
        {"card/SITE/LEVEL/SITE.cnt", true},
        {"card/SITE/new/deeper/table.csv", true},
        {"card/SITE/../table.csv", true},
        {"out/../card/table.csv", true},
        {"out/link/table.csv", true},
        {"out/link", true},
        {"out/dangling.csv", true},
        {"out/table.csv", false},
        {"out/new/deeper/table.csv", false},
        {"out", false},
        {"card/../out/table.csv", false},
        {"cardigan/table.csv", false}, // a name that only begins like the card's
        {"out/loop", false},           // links that loop: nothing is written there
    };
    for (const auto& c : cases)
        EXPECT_EQ(guard.Contains(m_root.Path(c.path)), c.inside) << c.path;
}

TEST_F(CardGuardTest, ACardNotThereGuardsNothingAndNoGuardAtAll)
{
    EXPECT_FALSE(CardGuard(m_root.Path("gone")).Contains(m_root.Path("gone/table.csv")));
    EXPECT_FALSE(CardGuard().Contains(m_root.Path("card/table.csv")));
}

// The writer refuses by the folder it opens, whatever path led there, and
// leaves nothing behind in the card.
TEST_F(CardGuardTest, TheWriterPutsNothingIntoTheCard)
{
    const CardGuard guard(m_root.Path("card"));
    WholeFileOptions options;
    options.card = &guard;
    for (const char* path : {"card/table.csv", "out/link/table.csv", "out/dangling.csv", "card/SITE/LEVEL/SITE.cnt"})
        EXPECT_EQ(WriteWholeFile(m_root.Path(path), "bytes", options), kErrorInsideCard) << path;
    EXPECT_EQ(NewFilesFolder(m_root.Path("out/link/SITE"), &guard).Write("1.png", "bytes"), kErrorInsideCard);
    EXPECT_EQ(WriteWholeFile(m_root.Path("out/table.csv"), "bytes", options), 0);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_root.Path("card"))) {
        EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "SITE.cnt") << entry.path();
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(fs::file_size(m_root.Path("card/SITE/LEVEL/SITE.cnt")), 7u);
}

// A path that only the shape of its string leads out of the card still
// lands where the kernel takes it: the writer's own folder is what counts.
TEST_F(CardGuardTest, WrittenPathFollowsLinksAsTheWriterDoes)
{
    EXPECT_EQ(WrittenPath(m_root.Path("out/dangling.csv")), m_root.Path("card/made.csv"));
    EXPECT_EQ(WrittenPath(m_root.Path("out/table.csv")), m_root.Path("out/table.csv"));
    EXPECT_EQ(WrittenPath(m_root.Path("out/loop")), "");
}

} // namespace
