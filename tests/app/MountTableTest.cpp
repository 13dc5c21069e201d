/*
 * Tests the mount-table helpers. ParseMountTable turns mount-table text into MountEntry values of
 * id, mount point, file-system type and source. Each line holds a variable run of optional fields
 * ended by a lone "-", and lines it cannot read are skipped. The other helpers work on such
 * vectors: MountsMissingFrom compares two snapshots, HoldsLocalMedium and MayHoldCard judge an
 * entry by its type and source, MountHolding finds the mount a path lies on, and
 * RemovableMediaFolders lists the mount points under /media and /run/media. The MayHoldCard test
 * needs a real block device under /dev and is skipped where there is none.
 */
#include "app/desktop/MountTable.h"
#include "support/CaseName.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using viewer::desktop::HoldsLocalMedium;
using viewer::desktop::MayHoldCard;
using viewer::desktop::MountEntry;
using viewer::desktop::MountHolding;
using viewer::desktop::MountsMissingFrom;
using viewer::desktop::ParseMountTable;
using viewer::desktop::RemovableMediaFolders;

namespace {

// One line of mount-table text with its expected parse; name becomes the test's suffix through
// CaseName.
struct LineCase {
    const char* name;
    std::string line;
    // The entry read from it, or none when the line is skipped.
    std::optional<MountEntry> entry;
};

class MountTableLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(MountTableLineTest, ReadsTheFieldsAroundTheOptionalOnes)
{
    const LineCase& c = GetParam();
    // Each line is parsed alone, so a readable line must give exactly one entry and a skipped line
    // an empty table.
    const std::vector<MountEntry> table = ParseMountTable(c.line);
    if (c.entry) {
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table.front(), *c.entry);
    } else {
        EXPECT_TRUE(table.empty());
    }
}

// The mount point is the fifth field, and type and source are the first two fields after "-". In
// TwoOptionalFields, "master:1 shared:7" sits between the options and "-", yet the entry still
// reads /mnt2, ext3, /dev/root. The escapes \040, \011 and \134 become blank, tab and backslash,
// while "\09" has no three octal digits and stays as written. A line is dropped if it has no
// separator, no source, fewer than five fields, or a relative mount point.
INSTANTIATE_TEST_SUITE_P(
    Lines, MountTableLineTest,
    testing::Values(
        LineCase{"NoOptionalField", "25 1 8:17 / /media/card rw,nosuid - vfat /dev/sdb1 rw,fmask=0022",
                 MountEntry{"25", "/media/card", "vfat", "/dev/sdb1"}},
        LineCase{"TwoOptionalFields", "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 shared:7 - ext3 /dev/root rw",
                 MountEntry{"36", "/mnt2", "ext3", "/dev/root"}},
        LineCase{"EscapedBlankTabAndBackslash",
                 "40 1 0:50 / /media/my\\040card\\011x\\134y rw - tmpfs my\\040ram rw",
                 MountEntry{"40", "/media/my card\tx\\y", "tmpfs", "my ram"}},
        LineCase{"BackslashWithoutThreeOctalDigitsKept", "41 1 0:50 / /media/a\\09 rw - tmpfs none rw",
                 MountEntry{"41", "/media/a\\09", "tmpfs", "none"}},
        LineCase{"NoSeparator", "25 1 8:17 / /media/card rw vfat /dev/sdb1 rw", std::nullopt},
        LineCase{"NothingAfterSeparator", "25 1 8:17 / /media/card rw - vfat", std::nullopt},
        LineCase{"TooShort", "25 1 8:17 /", std::nullopt},
        LineCase{"PointNotAbsolute", "25 1 8:17 / media rw - vfat /dev/sdb1 rw", std::nullopt},
        LineCase{"Empty", "", std::nullopt}),
    CaseName());

// Defaults give a vfat mount from /dev/sdb1, so most cases name only id and point.
MountEntry Mount(const char* id, const char* point, const char* type = "vfat", const char* source = "/dev/sdb1")
{
    return MountEntry{id, point, type, source};
}

TEST(MountTableTest, ReadsEveryLineInOrderSkippingBadOnes)
{
    // A garbage line and a blank line are dropped without ending the parse, and the entries keep
    // the order of their lines.
    const std::vector<MountEntry> table =
        ParseMountTable("1 0 8:1 / / rw - ext4 /dev/sda1 rw\nrubbish\n\n2 1 0:5 / /proc rw - proc proc rw\n"
                        "3 1 8:17 / /media/card rw - vfat /dev/sdb1 rw");
    EXPECT_EQ(table, (std::vector<MountEntry>{Mount("1", "/", "ext4", "/dev/sda1"), Mount("2", "/proc", "proc", "proc"),
                                              Mount("3", "/media/card")}));
}

// A card taken out and put back is mounted again at the same place under a
// new id: that is a new mount, not the old one kept.
TEST(MountTableTest, ChangesAreMountsByIdAndPlace)
{
    const std::vector<MountEntry> before = {Mount("1", "/"), Mount("3", "/media/card"), Mount("4", "/media/stick")};
    // Between the snapshots, /media/card gets id 5 and id 4 moves to /media/stick2; only id 1 at /
    // stays as it was.
    const std::vector<MountEntry> after = {Mount("1", "/"), Mount("5", "/media/card"), Mount("4", "/media/stick2")};
    // An entry counts as present only when both id and point match, so each changed mount appears
    // once in each direction, in the order of the first argument.
    EXPECT_EQ(MountsMissingFrom(after, before), (std::vector<MountEntry>{Mount("5", "/media/card"),
                                                                         Mount("4", "/media/stick2")}));
    EXPECT_EQ(MountsMissingFrom(before, after), (std::vector<MountEntry>{Mount("3", "/media/card"),
                                                                         Mount("4", "/media/stick")}));
    EXPECT_TRUE(MountsMissingFrom(before, before).empty());
}

// Block-device, loop, tmpfs and ramfs mounts count as local; nfs4, cifs, fuse.sshfs, autofs and
// proc do not.
TEST(MountTableTest, LooksOnlyIntoLocalMedia)
{
    struct Case {
        MountEntry entry;
        bool local;
    };
    const std::vector<Case> cases = {
        {Mount("1", "/media/card", "vfat", "/dev/sdb1"), true},
        {Mount("2", "/media/x", "fuseblk", "/dev/sdc1"), true},
        {Mount("3", "/media/image", "iso9660", "/dev/loop0"), true},
        {Mount("4", "/tmp/ram", "tmpfs", "none"), true},
        {Mount("5", "/tmp/ram2", "ramfs", "ramfs"), true},
        {Mount("6", "/net", "nfs4", "server:/export"), false},
        {Mount("7", "/mnt/share", "cifs", "//server/share"), false},
        {Mount("8", "/mnt/remote", "fuse.sshfs", "user@host:"), false},
        {Mount("9", "/misc", "autofs", "systemd-1"), false},
        {Mount("10", "/proc", "proc", "proc"), false},
    };
    // The mount point is streamed into the failure message to name the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(HoldsLocalMedium(c.entry), c.local) << c.entry.point;
}

// A new mount is looked into only where it is a block device, as the file
// system says, carrying a card's kind of file system.
TEST(MountTableTest, OnlyACardsFileSystemOnABlockDeviceMayHoldACard)
{
    // MayHoldCard checks the source on the real file system, so the test takes the first block
    // device found under /dev.
    std::string block;
    for (const auto& entry : std::filesystem::directory_iterator("/dev"))
        if (block.empty() && entry.is_block_file())
            block = entry.path().string();
    if (block.empty())
        GTEST_SKIP() << "no block device to stand as a card";
    struct Case {
        const char* type;
        std::string source;
        bool card;
    };
    // vfat, exfat, msdos and fuseblk pass on that device. ext4 and iso9660 fail by type, /dev/null
    // and /dev/sdz9 fail as sources that are not block devices, and fuse.slow fails by type.
    const std::vector<Case> cases = {
        {"vfat", block, true},           {"exfat", block, true},      {"msdos", block, true},
        {"fuseblk", block, true},        {"ext4", block, false},      {"iso9660", block, false},
        {"vfat", "/dev/null", false},    {"vfat", "/dev/sdz9", false}, {"fuse.slow", "/dev/sdb1", false},
        {"tmpfs", "none", false},        {"nfs4", "server:/export", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayHoldCard(MountEntry{"1", "/media/card", c.type, c.source}), c.card) << c.type << " " << c.source;
}

// The most specific mount point wins: it is the one equal to the path or a whole-folder prefix of
// it. Among entries at the same place the later one wins, so /media/card/KR80A resolves to id 4,
// not 3.
TEST(MountTableTest, FindsTheMountAFolderLiesOn)
{
    const std::vector<MountEntry> table = {Mount("1", "/"), Mount("2", "/media"), Mount("3", "/media/card"),
                                           Mount("4", "/media/card"), Mount("5", "/media/card/KR80A/A")};
    struct Case {
        const char* path;
        const char* id;
    };
    const std::vector<Case> cases = {{"/media/card/KR80A", "4"},   // the later of two at one place
                                     {"/media/card", "4"},         // the mount point itself
                                     {"/media/cardx/KR80A", "2"},  // a longer name is no folder below
                                     {"/media/card/KR80A/A", "5"}, // a mount below the card
                                     {"/home/u", "1"}};
    for (const Case& c : cases) {
        const MountEntry* holding = MountHolding(table, c.path);
        ASSERT_NE(holding, nullptr) << c.path;
        EXPECT_EQ(holding->id, c.id) << c.path;
    }
    // An empty table gives null rather than any fallback.
    EXPECT_EQ(MountHolding({}, "/media/card"), nullptr);
}

TEST(MountTableTest, RemovableMediaAreThoseWhereDesktopsMountThem)
{
    // Listed are mount points strictly below /media or /run/media that hold local media, each
    // once, in first-seen order. /media itself, /mediax, /home and the nfs mount drop out, and the
    // second /media/card adds nothing.
    const std::vector<MountEntry> table = {
        Mount("1", "/", "ext4", "/dev/no-such-disk1"),
        Mount("2", "/media", "tmpfs", "none"),
        Mount("3", "/media/card"),
        Mount("4", "/run/media/user/STICK", "exfat", "/dev/sdc1"),
        Mount("5", "/media/ram", "tmpfs", "none"),
        Mount("6", "/media/net", "nfs", "server:/export"),
        Mount("7", "/media/card"),
        Mount("8", "/mediax", "vfat", "/dev/no-such-disk2"),
        Mount("9", "/home", "ext4", "/dev/no-such-disk3"),
    };
    EXPECT_EQ(RemovableMediaFolders(table),
              (std::vector<std::string>{"/media/card", "/run/media/user/STICK", "/media/ram"}));
}

} // namespace
