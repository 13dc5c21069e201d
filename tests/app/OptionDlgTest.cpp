/*
 * Drives the options dialog through the viewer window. Each test starts the window on given
 * settings text and opens the dialog with ShowOptions, working its controls from a zero-delay
 * timer while the modal dialog runs. It then checks the settings file's bytes, the messages
 * recorded and the values the next opening shows. The fixture's chooser and message objects return
 * scripted answers and record what they were asked. Flags sit under [KR80A_Viewer]. A value of 2
 * reads as off, and a missing warning flag reads as on.
 */
#include "app/dialogs/COptionDlg.h"
#include "support/CaseName.h"
#include "ViewerFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

using viewer::dialogs::COptionDlg;
using viewer::window::CViewerDlg;

namespace {

// Full message texts, compared whole against what the message object records, so any change in
// wording fails these tests.
const char* const kNoStartFolder =
    "フォルダが選択されていません。\n起動フォルダ指定オプションを有効にする場合\nフォルダを指定してください。";
const char* const kNotInstrumentFolder =
    "KR80かKR80A以外のフォルダを選択した場合\n正常にデータが読み込めない可能性があります。\nよろしいですか？";

// The dialog's controls by what they stand for.
struct OptionControls {
    // Controls are found by object name; a renamed control leaves its pointer null.
    explicit OptionControls(COptionDlg& dialog)
        : lastFolder(dialog.findChild<QCheckBox*>("m_lastFolderCheck")),
          defaultFolder(dialog.findChild<QCheckBox*>("m_defaultFolderCheck")),
          folderAlert(dialog.findChild<QCheckBox*>("m_folderAlertCheck")),
          folderField(dialog.findChild<QLineEdit*>("m_defaultFolderEdit")),
          browse(dialog.findChild<QPushButton*>("m_browseButton")),
          ok(dialog.findChild<QPushButton*>("m_okButton")),
          cancel(dialog.findChild<QPushButton*>("m_cancelButton"))
    {
    }
    QCheckBox* lastFolder;
    QCheckBox* defaultFolder;
    QCheckBox* folderAlert;
    QLineEdit* folderField;
    QPushButton* browse;
    QPushButton* ok;
    QPushButton* cancel;
};

class OptionDlgTest : public ViewerTest {
protected:
    // Runs the options command; `act` works the dialog while it is shown.
    // A dialog still open afterwards is cancelled.
    void ShowOptions(const std::function<void(COptionDlg&, OptionControls&)>& act)
    {
        bool shown = false;
        // ShowOptions on the window runs the dialog modally and returns only after it closes, so
        // the work is queued on a zero-delay timer that fires inside the dialog's own event loop
        // and finds it as the active modal widget.
        QTimer::singleShot(0, m_window.get(), [&] {
            auto* dialog = qobject_cast<COptionDlg*>(QApplication::activeModalWidget());
            // A failed assertion here returns only from the lambda; shown stays false and the
            // check after ShowOptions reports it.
            ASSERT_NE(dialog, nullptr);
            shown = dialog->isVisible();
            OptionControls controls(*dialog);
            act(*dialog, controls);
            // Rejecting any dialog the action left open ends the modal loop, so ShowOptions
            // returns.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_window->ShowOptions();
        EXPECT_TRUE(shown);
    }
    // The values in effect, as the dialog shows them when it opens.
    struct InEffect {
        bool lastFolder = false;
        bool defaultFolder = false;
        bool folderAlert = false;
        std::string folder;
    };
    // Reopens the dialog and reads its controls, so the result is what the window has loaded, not
    // what the file says.
    InEffect ValuesInEffect()
    {
        InEffect values;
        ShowOptions([&](COptionDlg&, OptionControls& controls) {
            values = {controls.lastFolder->isChecked(), controls.defaultFolder->isChecked(),
                      controls.folderAlert->isChecked(), controls.folderField->text().toStdString()};
        });
        return values;
    }
};

struct InitialCase {
    const char* name;
    const char* settings;
    bool lastFolder;
    bool defaultFolder;
    bool folderAlert;
    const char* folder;
};

class OptionInitialTest : public OptionDlgTest, public testing::WithParamInterface<InitialCase> {};

TEST_P(OptionInitialTest, ShowsTheValuesInEffect)
{
    const InitialCase& c = GetParam();
    // An empty settings string starts with no settings file, as in the NoSettingsFile case.
    Start(c.settings);
    ShowOptions([&](COptionDlg& dialog, OptionControls& controls) {
        EXPECT_EQ(dialog.windowTitle(), "オプション");
        EXPECT_EQ(controls.lastFolder->isChecked(), c.lastFolder);
        EXPECT_EQ(controls.defaultFolder->isChecked(), c.defaultFolder);
        EXPECT_EQ(controls.folderAlert->isChecked(), c.folderAlert);
        EXPECT_EQ(controls.folderField->text().toStdString(), c.folder);
        // The fixed-folder check, the folder field and the browse button are enabled exactly when
        // last-folder is off.
        for (QWidget* control : {static_cast<QWidget*>(controls.defaultFolder),
                                 static_cast<QWidget*>(controls.folderField),
                                 static_cast<QWidget*>(controls.browse)})
            EXPECT_EQ(control->isEnabled(), !c.lastFolder);
        // The field is read-only, so a folder gets in only through browsing.
        EXPECT_TRUE(controls.folderField->isReadOnly());
    });
}

// Blanks around DefaultFolder are kept as written. With both flags on, both checks show, and
// last-folder greys the fixed-folder controls.
INSTANTIATE_TEST_SUITE_P(
    Settings, OptionInitialTest,
    testing::Values(
        InitialCase{"NoSettingsFile", "", false, false, true, ""},
        InitialCase{"LastFolderWarningOff", "[KR80A_Viewer]\nUSE_LastFolder=1\nDefaultFolder=/d\nUSE_KR80A_FolderAlert=0\n", true,
                    false, false, "/d"},
        InitialCase{"FixedFolderWithBlanks", "[KR80A_Viewer]\nUSE_DefaultFolder=1\nDefaultFolder= /d \n", false, true, true, " /d "},
        InitialCase{"BothFlags", "[KR80A_Viewer]\nUSE_DefaultFolder=1\nUSE_LastFolder=1\nDefaultFolder=/d\n", true, true,
                    true, "/d"},
        InitialCase{"OnlyOneMeansOn", "[KR80A_Viewer]\nUSE_LastFolder=2\nUSE_KR80A_FolderAlert=2\n", false, false, false, ""}),
    CaseName());

TEST_F(OptionDlgTest, LastFolderGreysTheFixedFolderAndKeepsItsCheck)
{
    Start("[KR80A_Viewer]\nUSE_DefaultFolder=1\nDefaultFolder=/d\n");
    ShowOptions([](COptionDlg&, OptionControls& controls) {
        // Two clicks turn last-folder on, then off. The fixed-folder check stays checked
        // throughout and is only greyed.
        for (bool checked : {true, false}) {
            controls.lastFolder->click();
            EXPECT_EQ(controls.defaultFolder->isEnabled(), !checked);
            EXPECT_EQ(controls.folderField->isEnabled(), !checked);
            EXPECT_EQ(controls.browse->isEnabled(), !checked);
            EXPECT_TRUE(controls.defaultFolder->isChecked());
        }
    });
}

TEST_F(OptionDlgTest, OkNeedsAFolderForTheFixedFolderThenWritesFourKeysInOrder)
{
    Start("");
    // The chooser's answer is used only when browse is clicked, after the first OK.
    m_chooser.m_answer = "/media/KR80A";
    bool stayedOpen = false;
    // The first OK has the fixed folder checked but an empty field, so it shows kNoStartFolder and
    // the dialog stays open. The second OK comes after browsing has filled the field and closes
    // it.
    ShowOptions([&](COptionDlg& dialog, OptionControls& controls) {
        controls.defaultFolder->click();
        controls.ok->click();
        stayedOpen = dialog.isVisible();
        controls.browse->click();
        controls.ok->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{kNoStartFolder});
    // OK writes four keys in this order, USE_DefaultFolder, USE_LastFolder, DefaultFolder, then
    // USE_KR80A_FolderAlert, with each flag as 0 or 1.
    EXPECT_EQ(SettingsBytes(), "[KR80A_Viewer]\nUSE_DefaultFolder=1\nUSE_LastFolder=0\n"
                               "DefaultFolder=/media/KR80A\nUSE_KR80A_FolderAlert=1\n");
    const InEffect values = ValuesInEffect();
    EXPECT_TRUE(values.defaultFolder);
    EXPECT_EQ(values.folder, "/media/KR80A");
}

// alertChecked is the warning box's state before browsing; chosen is the chooser's result, nullopt
// for a cancelled chooser; answer is the reply to the warning question; shown and folder are the
// expected messages and the resulting folder.
struct BrowseCase {
    const char* name;
    bool alertChecked;
    std::optional<std::string> chosen;
    bool answer;
    std::vector<std::string> shown;
    const char* folder;
};

class OptionBrowseTest : public OptionDlgTest, public testing::WithParamInterface<BrowseCase> {};

TEST_P(OptionBrowseTest, TakesTheChoiceAsTheWindowDoes)
{
    const BrowseCase& c = GetParam();
    // The saved warning flag is on; the check box as it stands decides.
    Start("[KR80A_Viewer]\nDefaultFolder=/old\n");
    m_chooser.m_answer = c.chosen;
    m_messages.m_answer = c.answer;
    ShowOptions([&](COptionDlg&, OptionControls& controls) {
        controls.folderAlert->setChecked(c.alertChecked);
        controls.browse->click();
        EXPECT_EQ(controls.folderField->text().toStdString(), c.folder);
        EXPECT_EQ(controls.folderAlert->isChecked(), c.alertChecked);
        controls.ok->click();
    });
    // The chooser opens at the folder in the field, the saved /old.
    EXPECT_EQ(m_chooser.m_initials, std::vector<std::string>{"/old"});
    EXPECT_EQ(m_messages.m_shown, c.shown);
    EXPECT_EQ(ValuesInEffect().folder, c.folder);
}

// Paths with KR80A or KR80 in them are taken without a question, with surrounding blanks kept. Any
// other folder asks kNotInstrumentFolder only while the box is checked, and a No keeps /old. A
// cancelled choice keeps /old silently; an empty one shows its own message and also keeps /old.
INSTANTIATE_TEST_SUITE_P(
    Choices, OptionBrowseTest,
    testing::Values(BrowseCase{"Kr80a", true, "/m/KR80A", false, {}, "/m/KR80A"},
                    BrowseCase{"BlanksAroundKeptButNotTested", true, " /m/KR80 ", false, {}, " /m/KR80 "},
                    BrowseCase{"DataAnsweredNo", true, "/m/DATA", false, {kNotInstrumentFolder}, "/old"},
                    BrowseCase{"DataAnsweredYes", true, "/m/DATA", true, {kNotInstrumentFolder}, "/m/DATA"},
                    BrowseCase{"DataWarningUnchecked", false, "/m/DATA", false, {}, "/m/DATA"},
                    BrowseCase{"Cancelled", true, std::nullopt, false, {}, "/old"},
                    BrowseCase{"Empty", true, "", false,
                               {"フォルダが選択されませんでした。\nフォルダ選択を中止します"}, "/old"}),
    CaseName());

TEST_F(OptionDlgTest, CancelEscAndTheCloseBoxWriteNothing)
{
    const std::string settings = "[KR80A_Viewer]\nUSE_KR80A_FolderAlert=1\n";
    Start(settings);
    // The three ways of closing without OK, each tried after both check boxes have been flipped.
    const std::function<void(COptionDlg&, OptionControls&)> endings[] = {
        [](COptionDlg&, OptionControls& controls) { controls.cancel->click(); },
        [](COptionDlg& dialog, OptionControls&) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](COptionDlg& dialog, OptionControls&) { dialog.close(); }};
    for (const auto& end : endings) {
        ShowOptions([&](COptionDlg& dialog, OptionControls& controls) {
            controls.lastFolder->click();
            controls.folderAlert->click();
            end(dialog, controls);
            EXPECT_FALSE(dialog.isVisible());
        });
        // The file keeps its exact bytes, and the window's values are unchanged: last-folder off
        // and the warning on.
        EXPECT_EQ(SettingsBytes(), settings);
        const InEffect values = ValuesInEffect();
        EXPECT_FALSE(values.lastFolder);
        EXPECT_TRUE(values.folderAlert);
    }
    // The next display starts again from the values in effect.
    ShowOptions([](COptionDlg&, OptionControls& controls) {
        EXPECT_FALSE(controls.lastFolder->isChecked());
        EXPECT_TRUE(controls.folderAlert->isChecked());
    });
}

// OK turns last-folder on and the warning off. The next choice of a DATA folder asks nothing, so
// the flag acts without a restart. A window rebuilt from the same file then opens that folder,
// starts the chooser there and reads back the saved options.
TEST_F(OptionDlgTest, WhatOkWroteIsReadBackAndTheWarningFlagActsAtOnce)
{
    TempCard other;
    other.MakeFolder("DATA");
    Start("");
    ShowOptions([](COptionDlg&, OptionControls& controls) {
        controls.lastFolder->click();
        controls.folderAlert->click();
        controls.ok->click();
    });
    m_chooser.m_answer = other.Path("DATA");
    m_window->SelectDataFolder();
    EXPECT_TRUE(m_messages.m_shown.empty());
    m_window.reset();
    m_window = std::make_unique<CViewerDlg>(m_messages, m_chooser);
    ASSERT_TRUE(m_window->OnCreate());
    m_window->OnInitDialog();
    const std::string settings = SettingsBytes();
    const InEffect values = ValuesInEffect();
    EXPECT_TRUE(values.lastFolder);
    EXPECT_FALSE(values.defaultFolder);
    EXPECT_FALSE(values.folderAlert);
    EXPECT_EQ(ShownFolder(), other.Path("DATA"));
    EXPECT_EQ(ChooserStartsAt(), other.Path("DATA"));
    // The four option keys come first, with DefaultFolder written empty, followed by Folder and
    // RecentFolder1 holding the chosen folder.
    EXPECT_EQ(settings, "[KR80A_Viewer]\nUSE_DefaultFolder=0\nUSE_LastFolder=1\nDefaultFolder=\n"
                               "USE_KR80A_FolderAlert=0\nFolder=" + other.Path("DATA")
                                   + "\nRecentFolder1=" + other.Path("DATA") + "\n");
}

} // namespace
