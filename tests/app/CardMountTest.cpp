#include "app/desktop/InsertedMedia.h"
#include "app/desktop/MountWatcher.h"
#include "support/CaseFoldingMount.h"
#include "support/CaseName.h"
#include "support/PrivateMounts.h"
#include "ViewerFixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>

using viewer::desktop::InsertedMedia;
using viewer::desktop::MountWatcher;

namespace {

const char* const kRootLine = "1 0 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";

std::string InsertedQuestion(const std::string& folder)
{
    return "カードが挿入されました。\n" + folder + " を開きますか？";
}

// A block device of this machine, to stand as the source of a card in a
// mount table the test writes: only a block device is looked into.
const std::string& BlockDevice()
{
    static const std::string device = [] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/dev", error))
            if (entry.is_block_file(error))
                return entry.path().string();
        return std::string("/dev/no-block-device");
    }();
    return device;
}

std::string MountLine(const std::string& id, const std::string& point, const std::string& type,
                      const std::string& source)
{
    return id + " 1 8:33 / " + point + " rw,nosuid shared:9 - " + type + " " + source + " rw\n";
}

// A card's medium mounted at `point` in the table the test writes.
std::string CardMountLine(const std::string& id, const std::string& point)
{
    return MountLine(id, point, "vfat", BlockDevice());
}

// The window with its mount watcher reading a table the test writes, as the
// kernel would after each mount and unmount.
class CardMountTest : public ViewerTest {
protected:
    void StartWatching()
    {
        Start("[KR80A_Viewer]\n");
        m_table = m_tableFolder.filePath("mountinfo").toStdString();
        SetTable(kRootLine);
        ASSERT_TRUE(Watcher()->Watch(m_table));
    }
    MountWatcher* Watcher() const { return Child<MountWatcher>("m_mountWatcher"); }
    void SetTable(const std::string& lines) const { std::ofstream(m_table, std::ios::binary | std::ios::trunc) << lines; }
    // The table becomes `lines`, the watcher hears of it, and every look
    // into a new medium ends (each runs on a thread of its own).
    void Change(const std::string& lines) const
    {
        SetTable(lines);
        Watcher()->CheckTable();
        QElapsedTimer waited;
        waited.start();
        while (Child<InsertedMedia>("m_insertedMedia")->Looking() && waited.elapsed() < 10000)
            QTest::qWait(5);
    }
    // A card with every kind in "CARD/KR80A"; returns the medium "CARD".
    std::string WriteCardOnMedium() const
    {
        WriteEveryKind(m_card);
        std::filesystem::create_directories(m_card.Path("CARD/KR80A"));
        std::filesystem::rename(m_card.Path("A"), m_card.Path("CARD/KR80A/A"));
        return m_card.Path("CARD");
    }
    QLabel* StatusLine() const { return Child<QLabel>("m_statusLine"); }
    bool StatusSays(const char* words) const
    {
        return StatusLine()->isVisibleTo(m_window.get()) && StatusLine()->text().contains(QString::fromUtf8(words));
    }

    QTemporaryDir m_tableFolder;
    std::string m_table;
};

struct InsertCase {
    const char* name;
    // Folders made at the top of the new medium (a card's values inside).
    std::vector<std::string> top;
    std::string type;
    std::string source;
    // The meter's folder asked about, as listed; empty: no question.
    std::string offered;
};

class CardInsertTest : public CardMountTest, public testing::WithParamInterface<InsertCase> {};

// Only a medium that holds the meter's folder at its top is offered, and
// only a local one is looked into at all.
TEST_P(CardInsertTest, OffersAMediumWithTheMetersFolderAtItsTop)
{
    const InsertCase& c = GetParam();
    StartWatching();
    const std::string medium = m_card.MakeFolder("MEDIUM");
    for (const std::string& folder : c.top)
        m_card.Write("MEDIUM/" + folder + "/A/LEVEL/A.CSV", "h\n" + MeasurementLine("level1", "0"));
    m_messages.m_answer = true;
    const std::string source = c.source == "BLOCK" ? BlockDevice() : c.source;
    Change(std::string(kRootLine) + MountLine("60", medium, c.type, source));

    if (c.offered.empty()) {
        EXPECT_TRUE(m_messages.m_shown.empty());
        EXPECT_EQ(Text("m_dataRootLabel"), "");
        return;
    }
    const std::string folder = medium + "/" + c.offered;
    EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{InsertedQuestion(folder)});
    // Opened as a folder choice is: shown, remembered, no warning after the question.
    EXPECT_EQ(Text("m_dataRootLabel").toStdString(), folder);
    EXPECT_NE(SettingsBytes().find("\nFolder=" + folder + "\n"), std::string::npos) << SettingsBytes();
    EXPECT_TRUE(TreeItem({0, 0, 0}).isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Media, CardInsertTest,
    testing::Values(InsertCase{"MetersFolder", {"KR80A"}, "vfat", "BLOCK", "KR80A"},
                    InsertCase{"OlderMeterInLowerCase", {"kr80"}, "vfat", "BLOCK", "kr80"},
                    InsertCase{"BothOffersKr80a", {"KR80", "KR80A"}, "exfat", "BLOCK", "KR80A"},
                    InsertCase{"ExfatInUserSpace", {"KR80A"}, "fuseblk", "BLOCK", "KR80A"},
                    InsertCase{"DeeperIsNoCard", {"DATA/KR80A"}, "vfat", "BLOCK", ""},
                    InsertCase{"NothingOfTheMeter", {"DCIM"}, "vfat", "BLOCK", ""},
                    InsertCase{"NetworkNotLookedInto", {"KR80A"}, "nfs4", "server:/export", ""},
                    InsertCase{"MemoryNotLookedInto", {"KR80A"}, "tmpfs", "none", ""},
                    InsertCase{"NamedLikeADeviceNotLookedInto", {"KR80A"}, "fuse.slow", "/dev/sdz1", ""},
                    InsertCase{"NoBlockDeviceNotLookedInto", {"KR80A"}, "vfat", "/dev/null", ""},
                    InsertCase{"MissingDeviceNotLookedInto", {"KR80A"}, "vfat", "/dev/sdz9", ""}),
    CaseName());

TEST_F(CardMountTest, NoLeavesEverythingAndTheSameMediumIsNotAskedAgain)
{
    StartWatching();
    const std::string medium = WriteCardOnMedium();
    const std::string bytes = SettingsBytes();
    m_messages.m_answer = false;
    const std::string table = std::string(kRootLine) + CardMountLine("60", medium);
    Change(table);
    EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{InsertedQuestion(medium + "/KR80A")});
    EXPECT_EQ(Text("m_dataRootLabel"), "");
    EXPECT_EQ(SettingsBytes(), bytes);
    EXPECT_FALSE(TreeItem({0, 0}).isValid());

    // Another mount elsewhere, or the table read again, asks nothing more.
    Change(table + MountLine("61", "/media/other", "tmpfs", "none"));
    Watcher()->CheckTable();
    EXPECT_EQ(m_messages.m_shown.size(), 1u);
    // Taken out and put back: the same place under a new id is a new card.
    Change(std::string(kRootLine) + CardMountLine("62", medium));
    EXPECT_EQ(m_messages.m_shown.size(), 2u);
}

// The records read stay on display and can still be paged through; the line
// at the foot says why the card's files are gone.
TEST_F(CardMountTest, RemovingTheShownCardKeepsTheTreeAndSaysSo)
{
    StartWatching();
    const std::string medium = WriteCardOnMedium();
    const std::string mounted = std::string(kRootLine) + CardMountLine("60", medium);
    Change(mounted);
    ASSERT_EQ(Text("m_dataRootLabel").toStdString(), medium + "/KR80A");
    EXPECT_FALSE(StatusLine()->isVisibleTo(m_window.get()));
    const int constel = FirstRecordOf(kindConstel);
    ASSERT_TRUE(SelectId(constel));

    // Some other medium going changes nothing.
    Change(mounted + MountLine("61", "/media/other", "tmpfs", "none"));
    Change(mounted);
    EXPECT_FALSE(StatusLine()->isVisibleTo(m_window.get()));

    Change(kRootLine);
    std::filesystem::remove_all(medium);
    EXPECT_TRUE(StatusSays("カードが取り外されました"));
    EXPECT_TRUE(StatusLine()->text().contains(QString::fromStdString(medium + "/KR80A")));
    EXPECT_EQ(CurrentId(), constel);
    EXPECT_EQ(Text("m_captionLabel"), "constel1");
    // Every record still shows from memory, whatever files it would read.
    for (DataKind kind : {kindLevel, kindBer, kindSky, kindConstel, kindMulti}) {
        ASSERT_TRUE(SelectId(FirstRecordOf(kind)));
        EXPECT_TRUE(ExportEnabled()) << kind;
        EXPECT_FALSE(Text("m_captionLabel").isEmpty()) << kind;
    }
    EXPECT_TRUE(StatusSays("カードが取り外されました"));

    // The card put back and opened again: the line has said its piece.
    m_messages.m_answer = true;
    WriteCardOnMedium();
    Change(std::string(kRootLine) + CardMountLine("62", medium));
    EXPECT_FALSE(StatusLine()->isVisibleTo(m_window.get()));
}

// A question on top of a dialog would open a card under it: the line at the
// foot tells of the card instead.
TEST_F(CardMountTest, ACardInsertedWhileADialogIsOpenIsOnlyMentioned)
{
    StartWatching();
    const std::string medium = WriteCardOnMedium();
    QDialog dialog(m_window.get());
    QTimer::singleShot(0, &dialog, [&] {
        Change(std::string(kRootLine) + CardMountLine("60", medium));
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(m_messages.m_shown.empty());
    EXPECT_EQ(Text("m_dataRootLabel"), "");
    EXPECT_TRUE(StatusSays("カードが挿入されました"));
    EXPECT_TRUE(StatusLine()->text().contains(QString::fromStdString(medium + "/KR80A")));
}

// The kernel's own signal, with a real file system mounted and unmounted
// while the window runs.
TEST_F(CardMountTest, ARealMountIsOfferedAndItsUnmountSaid)
{
    if (const char* why = NoPrivateMounts())
        GTEST_SKIP() << why;
    Start("[KR80A_Viewer]\n");
    const CaseFoldingMount stick;
    if (stick.Why())
        GTEST_SKIP() << stick.Why();
    const std::string medium = stick.Root();
    // Written before the window's loop runs again, as a card comes with its files.
    std::filesystem::create_directories(medium + "/KR80A/A/LEVEL");
    std::ofstream(medium + "/KR80A/A/LEVEL/A.cnt") << "1\n1.00\n";
    std::ofstream(medium + "/KR80A/A/LEVEL/A.CSV") << "h\n" + MeasurementLine("level1", "0");
    m_messages.m_answer = true;
    QTRY_COMPARE(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown.front(), InsertedQuestion(medium + "/KR80A"));
    EXPECT_EQ(Text("m_dataRootLabel").toStdString(), medium + "/KR80A");
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));

    ASSERT_EQ(::umount2(medium.c_str(), MNT_DETACH), 0) << std::strerror(errno);
    QTRY_VERIFY(StatusSays("カードが取り外されました"));
    EXPECT_EQ(Text("m_captionLabel"), "level1");
}

} // namespace
