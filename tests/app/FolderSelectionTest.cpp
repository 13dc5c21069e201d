/*
 * Drives the window's folder choice through the fixture's fake chooser (`m_chooser`) and fake
 * message box (`m_messages`), then checks everything the user sees. A parameterised table covers
 * the folder-name warning, and the other tests cover cancel, the two ways to open the chooser, and
 * the folder that comes back at the next start. Each test starts on `m_card` with a LEVEL record
 * selected. `ExpectNothingChanged` compares against that state and the settings bytes taken just
 * after start. `ExpectScanned` checks a switch to a folder from `OtherCard`.
 */
#include "app/settings/ProfileFile.h"
#include "support/CaseName.h"
#include "ViewerFixture.h"

#include <QTest>

using viewer::settings::ProfileFile;
using viewer::window::CViewerDlg;

namespace {

const char* const kNoFolderChosen = "フォルダが選択されませんでした。\nフォルダ選択を中止します";
const char* const kNotInstrumentFolder =
    "KR80かKR80A以外のフォルダを選択した場合\n正常にデータが読み込めない可能性があります。\nよろしいですか？";

std::string StoredFolder()
{
    return ProfileFile(SettingsFile().toStdString()).ReadText("KR80A_Viewer", "Folder", "<none>");
}

class FolderSelectionTest : public ViewerTest {
protected:
    // Starts on the card with a LEVEL record shown; `other` gets a card
    // folder "B" in its sub-folder `name`.
    void StartShowingARecord(const std::string& settings)
    {
        // Every kind is written so the card has a LEVEL record to select; the DefaultFolder line
        // appended to `settings` makes the window open on `m_card`.
        WriteEveryKind(m_card);
        Start(settings + "DefaultFolder=" + m_card.Root() + "\n");
        // A selected record enables export and shows a picture; `ExpectNothingChanged` relies on
        // both.
        ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    }
    std::string OtherCard(const std::string& name)
    {
        // One LEVEL record in folder "B" of sub-folder `name`, so OtherCard("KR80A") returns
        // m_other.Path("KR80A"), whose tree shows the single child "B".
        m_other.Write(name + "/B/LEVEL/B.cnt", "1\n1.00\n");
        m_other.Write(name + "/B/LEVEL/B.CSV", "h\n" + MeasurementLine("other", "0"));
        return m_other.Path(name);
    }
    void ExpectNothingChanged(const std::string& settingsBefore)
    {
        EXPECT_EQ(ShownFolder(), m_card.Root());
        EXPECT_EQ(TreeItem({0, 0}).data().toString(), "A");
        EXPECT_TRUE(ExportEnabled());
        // The picture still equals the first LEVEL record's own picture, so the record stays
        // selected.
        EXPECT_EQ(ShownPicture(), CorePicture(FirstRecordOf(kindLevel)));
        EXPECT_EQ(SettingsBytes(), settingsBefore);
        EXPECT_EQ(m_window->focusWidget(), Tree());
        // The next chooser must still open on the first card, so a refused folder is never
        // remembered as a start point.
        EXPECT_EQ(ChooserStartsAt(), m_card.Root());
    }
    void ExpectScanned(const std::string& folder)
    {
        EXPECT_EQ(StoredFolder(), folder);
        EXPECT_EQ(ShownFolder(), folder);
        // Exactly one child: the tree holds only the new card's "B", with nothing left over from
        // "A".
        ASSERT_EQ(Tree()->model()->rowCount(TreeItem({0})), 1);
        EXPECT_EQ(TreeItem({0, 0}).data().toString(), "B");
        // Export turns off because no record is selected after the scan.
        EXPECT_FALSE(ExportEnabled());
        EXPECT_EQ(m_window->focusWidget(), Tree());
        // No override cursor may be left behind once the scan ends.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    TempCard m_other;
};

// kWarningOn leaves USE_KR80A_FolderAlert out, so the cases marked warningOn rely on the alert
// being on when the key is absent.
const std::string kWarningOn = "[KR80A_Viewer]\nUSE_DefaultFolder=1\n";
const std::string kWarningOff = "[KR80A_Viewer]\nUSE_DefaultFolder=1\nUSE_KR80A_FolderAlert=0\n";

// `folder` is the sub-folder name given to OtherCard; `answer` is the reply to the question;
// `asked` says whether kNotInstrumentFolder must appear; `taken` says whether the folder is
// scanned.
struct ChoiceCase {
    const char* name;
    const char* folder;
    bool warningOn;
    bool answer;
    bool asked;
    bool taken;
};

class FolderChoiceTest : public FolderSelectionTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(FolderChoiceTest, AsksWhereItMustAndScansWhatIsTaken)
{
    const ChoiceCase& c = GetParam();
    StartShowingARecord(c.warningOn ? kWarningOn : kWarningOff);
    const std::string before = SettingsBytes();
    m_chooser.m_answer = OtherCard(c.folder);
    m_messages.m_answer = c.answer;
    m_window->SelectDataFolder();
    EXPECT_EQ(m_messages.m_shown, c.asked ? std::vector<std::string>{kNotInstrumentFolder}
                                          : std::vector<std::string>{});
    if (c.taken)
        ExpectScanned(*m_chooser.m_answer);
    else
        ExpectNothingChanged(before);
}

// Names ending in KR80A or KR80 pass unasked (e.g. "MYKR80"). DATA is asked unless the alert is
// off. Lower case "kr80a" and "KR80A/" are both asked, so the name check is case-sensitive and
// looks at the literal end of the path.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderChoiceTest,
    testing::Values(ChoiceCase{"Kr80a", "KR80A", true, false, false, true},
                    ChoiceCase{"EndsInKr80", "MYKR80", true, false, false, true},
                    ChoiceCase{"DataAnsweredNo", "DATA", true, false, true, false},
                    ChoiceCase{"DataAnsweredYes", "DATA", true, true, true, true},
                    ChoiceCase{"DataWarningOff", "DATA", false, false, false, true},
                    ChoiceCase{"LowerCaseIsWarned", "kr80a", true, false, true, false},
                    ChoiceCase{"TrailingSlashIsWarned", "KR80A/", true, false, true, false}),
    CaseName());

TEST_F(FolderSelectionTest, CancelOrAnEmptyChoiceChangesNothing)
{
    StartShowingARecord(kWarningOn);
    const std::string before = SettingsBytes();
    // With no answer set, the fake chooser cancels and no message is shown.
    m_window->SelectDataFolder();
    EXPECT_TRUE(m_messages.m_shown.empty());
    ExpectNothingChanged(before);
    // An empty folder counts as a choice but is refused with kNoFolderChosen.
    m_chooser.m_answer = "";
    m_window->SelectDataFolder();
    EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{kNoFolderChosen});
    ExpectNothingChanged(before);
}

TEST_F(FolderSelectionTest, ButtonAndMenuCommandOpenTheChooserOnTheLastFolderTaken)
{
    StartShowingARecord(kWarningOn);
    m_chooser.m_answer = OtherCard("KR80A");
    QTest::mouseClick(Button("m_folderButton"), Qt::LeftButton);
    ExpectScanned(*m_chooser.m_answer);
    // Reset so the menu command's chooser cancels; only the folder it opened on is recorded.
    m_chooser.m_answer.reset();
    Child<QAction>("actionSelectFolder")->trigger();
    // The chooser first opened on the start folder, then on the card taken through the button.
    EXPECT_EQ(m_chooser.m_initials, (std::vector<std::string>{m_card.Root(), m_other.Path("KR80A")}));
}

TEST_F(FolderSelectionTest, TheFolderTakenComesBackAtTheNextStartWhenAskedTo)
{
    Start("[KR80A_Viewer]\nUSE_LastFolder=1\n");
    m_chooser.m_answer = OtherCard("KR80A");
    m_window->SelectDataFolder();
    // The old window is destroyed before a new one with the same fakes reads the settings file;
    // OnCreate must succeed before OnInitDialog.
    m_window.reset();
    m_window = std::make_unique<CViewerDlg>(m_messages, m_chooser);
    ASSERT_TRUE(m_window->OnCreate());
    m_window->OnInitDialog();
    EXPECT_EQ(ShownFolder(), *m_chooser.m_answer);
    EXPECT_EQ(TreeItem({0, 0}).data().toString(), "B");
    EXPECT_EQ(ChooserStartsAt(), *m_chooser.m_answer);
}

} // namespace
