/*
 * Checks the window as it first comes up: the settings folder and file, the tree's kind roots, the
 * blank labels and screen, the fixed layout, the menu and button texts, and the question on
 * closing. Most tests call Start with no folder or with a stored start-up folder and then read
 * widgets by object name through the fixture. Recorded messages and the folder chooser are fixture
 * fields, so a test sets their answers before the window asks and reads afterwards what was shown.
 * Tree items are reached by row paths, kind root then folder then record.
 */
#include "ViewerFixture.h"

#include <QAbstractItemModelTester>
#include <QLabel>

using viewer::window::ScreenView;

namespace {

TEST_F(ViewerTest, FirstStartCreatesTheFolderButNoFileAndShowsNothing)
{
    Start("");
    // The settings folder is made on start, but the file is written only once there is something
    // to store.
    EXPECT_TRUE(QDir(SettingsFolder()).exists());
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_EQ(Text("m_dataRootLabel"), "");
    // Five kind roots, from the LEVEL root at row 0 to the multi-channel root at row 4.
    ASSERT_EQ(Tree()->model()->rowCount(), 5);
    EXPECT_EQ(TreeItem({0}).data().toString(), "レベル測定データ");
    EXPECT_EQ(TreeItem({4}).data().toString(), "多チャンネルデータ");
    // The tree has the focus and its first item, so nothing is shown.
    EXPECT_EQ(m_window->focusWidget(), Tree());
    // Id 1 is the tree's first item, which is not a record, so export stays off and the labels
    // stay blank.
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_FALSE(ExportEnabled());
    EXPECT_EQ(Text("m_systemLabel"), " ");
    EXPECT_EQ(Text("m_numberLabel"), "  ");
    EXPECT_EQ(Text("m_countLabel"), "  ");
    EXPECT_EQ(Text("m_captionLabel"), " ");
    EXPECT_TRUE(Child<QLabel>("m_blankPanel")->isVisible());
    EXPECT_TRUE(m_messages.m_shown.empty());
    // No folder was read, so none is counted as left out under the tree.
    EXPECT_FALSE(Button("m_loadResultsLine")->isVisible());
    // The folder warning is on, and a folder taken is written to that file.
    m_chooser.m_answer = m_card.Root();
    // The chooser's answer is set before the call, which shows the folder warning and then stores
    // the folder.
    m_window->SelectDataFolder();
    EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{"KR80かKR80A以外のフォルダを選択した場合\n正常にデータが"
                                                          "読み込めない可能性があります。\nよろしいですか？"});
    // The newlines on both sides make the match a whole line, so a longer stored path would not
    // pass.
    EXPECT_NE(SettingsBytes().find("\nFolder=" + m_card.Root() + "\n"), std::string::npos);
}

// The tree's items are made as the view asks for them: the model stays
// consistent for every item, every kind root starts collapsed, and each item's
// tool tip is its whole label, with its verdict after it.
TEST_F(ViewerTest, TreeItemsAreConsistentAndCarryTheirWholeLabel)
{
    StartOnCard();
    // In Fatal mode the tester aborts on the first inconsistency it finds while the test walks the
    // model.
    QAbstractItemModelTester tester(Tree()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int row = 0; row < 5; ++row)
        EXPECT_FALSE(Tree()->isExpanded(TreeItem({row}))) << row;
    // The path is kind root 0, folder 0, record 2, the third LEVEL record.
    const QModelIndex record = TreeItem({0, 0, 2});
    EXPECT_EQ(record.data(Qt::ToolTipRole).toString(), "  3:東京\n合格（推奨値）");
    EXPECT_EQ(TreeItem({4, 0}).data(Qt::ToolTipRole).toString(), "A\n不合格 0 件 / 判定 1 件（推奨値）");
    EXPECT_EQ(record.parent(), TreeItem({0, 0}));
    EXPECT_EQ(Tree()->model()->rowCount(record), 0);
    // The folder holds three records, so a fourth row does not exist.
    EXPECT_FALSE(TreeItem({0, 0, 3}).isValid());
}

TEST_F(ViewerTest, StartUpFolderIsShownAsStoredAndScannedTrimmed)
{
    WriteEveryKind(m_card);
    // Leading and trailing blanks are added around the stored folder to tell display from
    // scanning.
    Start(StartWithFolder("  " + m_card.Root() + " "));
    EXPECT_EQ(Text("m_dataRootLabel"), QString::fromStdString("  " + m_card.Root() + " "));
    EXPECT_EQ(TreeItem({0, 0}).data().toString(), "A");
    EXPECT_EQ(TreeItem({0, 0, 2}).data().toString(), "  3:東京");
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_FALSE(ExportEnabled());
    // The chooser starts at the trimmed folder, not at the text as stored.
    EXPECT_EQ(ChooserStartsAt(), m_card.Root());
}

TEST_F(ViewerTest, ScanMessagesAreShownAtStartUp)
{
    // The count file claims 2 records while the CSV holds one, which yields a single
    // count-mismatch message.
    m_card.Write("B/LEVEL/B.cnt", "2\n1.00\n");
    m_card.Write("B/LEVEL/B.CSV", "h\n" + MeasurementLine("only one", "0"));
    Start(StartWithFolder(m_card.Root()));
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_NE(m_messages.m_shown[0].find("のデータ数が記録情報と異なります"), std::string::npos);
}

TEST_F(ViewerTest, WindowHasItsFixedLayoutWithA320By240Screen)
{
    Start("");
    EXPECT_EQ(m_window->windowTitle(), "KR80A/80 CSV ビューア");
    EXPECT_EQ(Child<ScreenView>("m_screen")->size(), QSize(320, 240));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(m_window->minimumSize(), m_window->maximumSize());
    const QRect blank = Child<QLabel>("m_blankPanel")->geometry();
    // The blank panel covers the screen inset by one pixel on each side, leaving the frame
    // visible.
    EXPECT_EQ(blank, Child<ScreenView>("m_screen")->geometry().adjusted(1, 1, -1, -1));
    EXPECT_EQ(Tree()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    // Push buttons never take focus, so keys typed into the window stay with the tree.
    for (QPushButton* button : m_window->findChildren<QPushButton*>())
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
}

TEST_F(ViewerTest, MenuItemsCarryTheirTextsAndAccelerators)
{
    Start("");
    const std::pair<const char*, const char*> items[] = {
        {"actionSelectFolder", "フォルダ選択(&O)\tCTRL+O"}, {"actionSaveScreen", "画面を保存(&S) \tCTRL+S"},
        {"actionExit", "終了(&X)\tALT+F4"},             {"actionCopyScreen", "画面をコピー(&C)\tCTRL+C"},
        {"actionOptions", "設定(&O)"},                   {"actionAbout", "このソフトについて(&H)"}};
    // The text after the tab is only a displayed hint; the two real shortcuts are checked below.
    for (const auto& [name, text] : items)
        EXPECT_EQ(Child<QAction>(name)->text(), QString::fromUtf8(text)) << name;
    EXPECT_EQ(Child<QAction>("actionCopyScreen")->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(Child<QAction>("actionExit")->shortcut(), QKeySequence("Alt+F4"));
}

TEST_F(ViewerTest, ButtonsCarryTheirFixedToolTips)
{
    Start("");
    const std::pair<const char*, const char*> tips[] = {
        {"m_saveButton", "表示画面をビットマップに保存します"},
        {"m_copyButton", "表示画面をクリップボードにコピーします"},
        {"m_folderButton", "フォルダを選択します"},
        {"m_exitButton", "ソフトウェアを終了します"},
        {"m_shiftButton", "キーの機能を変更します"},
        {"m_enterButton", "決定"},
        {"m_upButton", "衛星・バンド↑"},
        {"m_rightButton", "ch →"},
        {"m_leftButton", "ch ←"},
        {"m_downButton", "衛星・バンド↓"}};
    // The tips are checked with the shift button off and on, so toggling shift must not change any
    // of them.
    for (bool shift : {false, true}) {
        Button("m_shiftButton")->setChecked(shift);
        for (const auto& [name, tip] : tips)
            EXPECT_EQ(Button(name)->toolTip(), QString::fromUtf8(tip)) << name;
    }
}

TEST_F(ViewerTest, ClosingAsksAndNoKeepsTheWindow)
{
    Start("");
    // Answering no to the closing question makes close return false and keeps the window shown.
    m_messages.m_answer = false;
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    m_messages.m_answer = true;
    EXPECT_TRUE(m_window->close());
    // The closing question is the last message recorded, after the second, accepted close.
    EXPECT_EQ(m_messages.m_shown.back(), "KR80A/80 CSV ビューアを終了します\nよろしいですか？");
}

} // namespace
