// kr80a named the card itself, or a folder that is no card, rather than the
// meter's folder on the card.
#include "cli/SmallCard.h"
#include "support/RunKr80a.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A card whose measurement folders lie in the meter's folder named `name`.
void CopyInto(const SmallCard& card, const TempCard& outer, const std::string& name)
{
    // fs::copy with the recursive option copies what lies inside the card's root, not the root
    // itself, into the new folder, so the measurement folders sit one level below `name`.
    fs::copy(card.Root(), outer.MakeFolder(name), fs::copy_options::recursive);
}

TEST(MetersFolder, ACardsRootReadsTheMetersFolderInItAndSaysSo)
{
    SmallCard card;
    // Reading the card directly gives the output that each wrapped layout below must reproduce
    // exactly.
    const std::string direct = RunKr80a("summary " + card.Root()).out;
    // Any letter case; KR80A is taken before KR80.
    for (const std::vector<std::string>& names : {std::vector<std::string>{"kr80a"}, {"KR80"}, {"Kr80", "KR80A"}}) {
        // A fresh outer folder for each set keeps the names of one set from meeting those of
        // another.
        TempCard outer;
        // Every name but the last gets only an empty LEVEL folder, and the last gets the records.
        // For example, {"Kr80", "KR80A"} puts the records in KR80A, so matching `direct` shows
        // that KR80A was taken over Kr80.
        for (const std::string& name : names)
            if (name == names.back())
                CopyInto(card, outer, name);
            else
                outer.MakeFolder(name + "/EMPTY/LEVEL");
        const RunResult r = RunKr80a("summary " + outer.Root());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, direct) << names.back();
        // Standard error must name the full path of the folder that was read.
        EXPECT_NE(r.err.find(outer.Root() + "/" + names.back()), std::string::npos) << r.err;
    }
}

TEST(MetersFolder, EveryCommandTakesTheMetersFolderInTheCard)
{
    SmallCard card;
    TempCard outer, outputs;
    CopyInto(card, outer, "KR80A");
    const std::string root = outer.Root();
    for (const std::string& command :
         {"tree " + root, "check " + root, "show " + root + " 7", "summary " + root,
          "export " + root + " " + outputs.Path("pictures"), "report " + root + " -o " + outputs.Path("r.pdf")}) {
        const RunResult r = RunKr80a(command);
        // Any status from 0 to 3 passes except 1, the status that the test for a folder with no
        // card expects from every command.
        EXPECT_LE(r.status, 3) << command << "\n" << r.err;
        EXPECT_NE(r.status, 1) << command << "\n" << r.err;
        EXPECT_NE(r.err.find(root + "/KR80A"), std::string::npos) << command << "\n" << r.err;
    }
    // The export wrote SITE1's pictures, so it found the measurement folders inside KR80A.
    EXPECT_TRUE(fs::exists(outputs.Path("pictures/SITE1/LEVEL")));
}

TEST(MetersFolder, AFolderThatIsNoCardFailsWithAMessage)
{
    TempCard outer, outputs;
    outer.MakeFolder("photos/holiday");
    // Neither an unrelated subfolder nor a file whose text is KR80A makes the folder a card.
    outer.Write("notes.txt", "KR80A\n");
    const std::string root = outer.Root();
    for (const std::string& command :
         {"tree " + root, "check " + root, "show " + root + " 7", "summary " + root,
          "export " + root + " " + outputs.Path("pictures"), "report " + root + " -o " + outputs.Path("r.pdf")}) {
        const RunResult r = RunKr80a(command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_NE(r.err.find("KR80A"), std::string::npos) << command << "\n" << r.err;
    }
    // A failed call leaves no output behind.
    EXPECT_FALSE(fs::exists(outputs.Path("pictures")));
    EXPECT_FALSE(fs::exists(outputs.Path("r.pdf")));
}

TEST(MetersFolder, TheMetersOwnFolderMayBeEmpty)
{
    TempCard outer;
    // The trailing slash in "KR80/" checks that a path ending in a separator is still taken as the
    // meter's folder; an empty one succeeds without a word on standard error.
    for (const std::string name : {"KR80A", "kr80a", "KR80/"}) {
        const RunResult r = RunKr80a("summary " + outer.MakeFolder(name));
        EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
        EXPECT_EQ(r.err, "") << name;
    }
}

} // namespace
