/*
 * Exercises the recent-folder list stored in the viewer's section of a settings file. Each change
 * goes through ProfileFile::Update or WriteTexts, with RecentFolders::Adding building the keys to
 * store from the values just read. RecentFolders::Read then gives the list back, newest first. One
 * test forks copies of the process to show that concurrent adds, each run under the file's lock,
 * keep every folder.
 */
#include "app/settings/RecentFolders.h"
#include "support/TempCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using viewer::settings::ExistingFolders;
using viewer::settings::ProfileFile;
using viewer::settings::ProfileValues;
using viewer::settings::RecentFolders;

namespace {

// Reads the whole file into a string so a test can compare the exact lines left after a write.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RecentFolders, NewestFirstWithoutRepeatsAndAtMostEight)
{
    TempCard folder;
    const ProfileFile file(folder.Path("KR80A_Viewer.ini"));
    // Adding only builds the keys to store from the values read under the lock, and Update writes
    // them, so each add works from the list as the file holds it at that moment.
    const auto add = [&](const std::string& added) {
        return file.Update("KR80A_Viewer", [&](const ProfileValues& values) {
            return RecentFolders(values, "KR80A_Viewer").Adding(added);
        });
    };
    const auto read = [&] { return RecentFolders(file.Values(), "KR80A_Viewer").Read(); };
    struct Step {
        const char* add;
        std::vector<std::string> expected;
    } steps[] = {
        {"/a", {"/a"}},
        {"/b", {"/b", "/a"}},
        {"/a", {"/a", "/b"}},
        {"/c", {"/c", "/a", "/b"}},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(add(step.add), 0);
        EXPECT_EQ(read(), step.expected) << step.add;
    }
    // Ten more adds on top of {"/c", "/a", "/b"} make thirteen folders, and only the eight newest
    // stay. That drops "/c", "/a", "/b", "/f1" and "/f2".
    for (int i = 1; i <= 10; ++i)
        add("/f" + std::to_string(i));
    EXPECT_EQ(read(), (std::vector<std::string>{"/f10", "/f9", "/f8", "/f7", "/f6", "/f5", "/f4", "/f3"}));
}

// The keys are the viewer's own: every line an older reader knows stays as it
// was, other sections included, and the keys go to the viewer's section.
TEST(RecentFolders, KeepsEveryOtherLineOfTheFile)
{
    TempCard folder;
    const std::string before = "[KR80A_Viewer]\nUSE_LastFolder=1\nFolder=/old\n[Other]\nRecentFolder1=/theirs\n";
    const ProfileFile file(folder.Write("KR80A_Viewer.ini", before));
    ASSERT_EQ(file.WriteTexts("KR80A_Viewer", RecentFolders(file.Values(), "KR80A_Viewer").Adding("/new")), 0);
    const std::string after = Bytes(folder.Path("KR80A_Viewer.ini"));
    // The new key goes into the viewer's own section, after its existing lines, and leaves
    // USE_LastFolder and Folder untouched.
    EXPECT_EQ(after.substr(0, std::string("[KR80A_Viewer]\nUSE_LastFolder=1\nFolder=/old\nRecentFolder1=/new\n").size()),
              "[KR80A_Viewer]\nUSE_LastFolder=1\nFolder=/old\nRecentFolder1=/new\n");
    EXPECT_NE(after.find("[Other]\nRecentFolder1=/theirs\n"), std::string::npos);
    EXPECT_EQ(file.ReadText("KR80A_Viewer", "Folder", ""), "/old");
    // The same key name under another section belongs to that section's list, so reading with
    // "Other" finds only its own entry.
    EXPECT_EQ(RecentFolders(file.Values(), "Other").Read(), std::vector<std::string>{"/theirs"});
}

// Copies of the viewer that each open a folder at the same moment: each adds
// its folder to the list as the file holds it under the writer's lock, so no
// copy's folder is lost.
TEST(RecentFolders, CopiesAddingAtOnceLoseNoFolder)
{
    for (int round = 0; round < 5; ++round) {
        TempCard folder;
        const std::string path = folder.Path("KR80A_Viewer.ini");
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        // The number of copies equals the list's limit, so no folder can be dropped by the cap,
        // and a missing one can only mean a lost write.
        for (int copy = 0; copy < RecentFolders::kMaxFolders; ++copy) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(go[1]);
                char start;
                // Each child has closed its write end, so this read blocks until the parent closes
                // its own. Then every child gets end-of-file at once.
                if (::read(go[0], &start, 1) < 0) // all begin together, when the pipe closes
                    ::_exit(2);
                const int error = ProfileFile(path).Update("KR80A_Viewer", [&](const ProfileValues& values) {
                    return RecentFolders(values, "KR80A_Viewer").Adding("/card" + std::to_string(copy));
                });
                ::_exit(error == 0 ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::vector<std::string> read = RecentFolders(ProfileFile(path).Values(), "KR80A_Viewer").Read();
        // The order depends on which copy took the lock first, so only the set of folders is
        // compared.
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, (std::vector<std::string>{"/card0", "/card1", "/card2", "/card3", "/card4", "/card5",
                                                  "/card6", "/card7"}))
            << "round " << round;
    }
}

TEST(RecentFolders, VanishedFoldersArePassedOverButKept)
{
    TempCard folder;
    folder.MakeFolder("here");
    const std::vector<std::string> stored = {folder.Path("gone"), folder.Path("here"), folder.Write("file", "x")};
    // A missing path and a regular file are both filtered out; only an existing directory remains.
    EXPECT_EQ(ExistingFolders(stored), std::vector<std::string>{folder.Path("here")});
}

} // namespace
