// The window judges the card: marks in the tree, the line under the screen,
// the 判定基準 dialog applied at once, and "不合格のみ".
#include "app/dialogs/LimitsDialog.h"
#include "app/window/VerdictMark.h"
#include "ViewerFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using viewer::dialogs::LimitsDialog;
using viewer::window::CardTreeModel;
using viewer::window::VerdictMark;

// A terrestrial level record (地上デジタル, OFDM) of `level` dBμV.
std::string TerrestrialLine(const std::string& title, const std::string& level)
{
    return CsvLine({{1, title}, {2, "UHF"}, {3, "27"}, {5, "557.14"}, {6, level}, {7, "28.1"}, {8, "OFDM"},
                    {10, "OFF"}, {11, "2"}, {12, "2"}, {18, "0"}});
}

// An analogue cable channel: a kind of signal with no limits.
std::string AnalogueLine(const std::string& title)
{
    return CsvLine({{1, title}, {2, "VHF"}, {3, "1"}, {5, "91.25"}, {6, "60.0"}, {7, "40.0"}, {8, "NTSC"},
                    {10, "OFF"}, {11, "2"}, {12, "2"}, {18, "7"}});
}

const char* const kTooHigh = "レベル 85.2 dBμV が上限 81.0 を 4.2 超えています";

class JudgingTest : public ViewerTest {
protected:
    // Folder "A": a passing, a failing and an unjudged level record; folder
    // "B": one passing record.
    void SetUp() override
    {
        m_card.Write("A/LEVEL/A.cnt", "3\n1.00\n");
        m_card.Write("A/LEVEL/A.CSV", "h\n" + TerrestrialLine("good", "65.3") + TerrestrialLine("high", "85.2")
                                          + AnalogueLine("analogue"));
        m_card.Write("B/LEVEL/B.cnt", "1\n1.00\n");
        m_card.Write("B/LEVEL/B.CSV", "h\n" + TerrestrialLine("other", "85.2"));
        Start(StartWithFolder(m_card.Root()));
        Tree()->expandAll();
    }
    QString VerdictLine() const { return Child<QLabel>("m_verdictLine")->text(); }
    // Opens the 判定基準 dialog and lets `act` work it; accepted after that.
    void WorkLimitsDialog(const std::function<void(LimitsDialog&)>& act)
    {
        QTimer::singleShot(0, m_window.get(), [&] {
            auto* dialog = dynamic_cast<LimitsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            dialog->accept();
        });
        Child<QAction>("actionLimits")->trigger();
    }
};

TEST_F(JudgingTest, TheTreeAndTheLineUnderTheScreenGiveEachRecordsVerdict)
{
    struct Case {
        std::vector<int> rows; // in the tree
        QString tip;           // the tool tip after the label
        bool marked;
        QString line;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, "合格（推奨値）", true, "判定: 合格（推奨値）"},
        {{0, 0, 1}, QString("不合格（推奨値）: ") + kTooHigh, true, QString("判定: 不合格（推奨値）: ") + kTooHigh},
        {{0, 0, 2}, "判定なし", false, "判定: 判定なし"},
        {{0, 0}, "不合格 1 件 / 判定 2 件（推奨値）", true, ""},
    };
    for (const Case& c : cases) {
        QModelIndex item;
        for (int row : c.rows)
            item = Tree()->model()->index(row, 0, item);
        SCOPED_TRACE(item.data().toString().toStdString());
        EXPECT_EQ(item.data(Qt::ToolTipRole).toString().section('\n', 1), c.tip);
        // 判定なし has the empty mark, which keeps the labels in line.
        const qint64 mark = item.data(Qt::DecorationRole).value<QIcon>().cacheKey();
        EXPECT_EQ(mark != VerdictMark(judging::Verdict::None).cacheKey(), c.marked);
        Tree()->setCurrentIndex(item);
        EXPECT_EQ(VerdictLine(), c.line);
    }
    EXPECT_EQ(TreeItem({0, 0}).data(CardTreeModel::kVerdictCountsRole).toString(), "不合格 1 件 / 判定 2 件");
    // The folder's name stays its text: the counts are drawn beside it.
    EXPECT_EQ(TreeItem({0, 0}).data().toString(), "A");
}

// A choice in the dialog judges the tree and the line at once, and is kept.
TEST_F(JudgingTest, TheDialogsChoiceAppliesAtOnceAndIsKept)
{
    Tree()->setCurrentIndex(TreeItem({0, 0, 1}));
    WorkLimitsDialog([](LimitsDialog& dialog) {
        auto* folders = dialog.findChild<QTableWidget*>("m_folderTable");
        ASSERT_EQ(folders->rowCount(), 2);
        static_cast<QComboBox*>(folders->cellWidget(0, 0))->setCurrentText("視聴限界");
    });
    EXPECT_EQ(VerdictLine(), "判定: 合格（視聴限界）");
    EXPECT_EQ(TreeItem({0, 1}).data(Qt::ToolTipRole).toString().section('\n', 1), "不合格 1 件 / 判定 1 件（推奨値）");
    EXPECT_NE(SettingsBytes().find("Judging_Folder1=A\t視聴限界"), std::string::npos) << SettingsBytes();

    // An edited limit is written to the limits file and judges at once.
    WorkLimitsDialog([](LimitsDialog& dialog) {
        auto* limits = dialog.findChild<QTableWidget*>("m_limitsTable");
        limits->item(0, 1)->setText("90"); // 推奨値: 地上デジタル レベル 上限
        static_cast<QComboBox*>(dialog.findChild<QTableWidget*>("m_folderTable")->cellWidget(0, 0))
            ->setCurrentText("（既定）");
    });
    EXPECT_EQ(VerdictLine(), "判定: 合格（推奨値）");
    QFile limits(SettingsFolder() + "/limits.txt");
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    EXPECT_TRUE(limits.readAll().contains("地上デジタル.レベル.上限 = 90.0"));
}

// A limit that is no number keeps the dialog open and changes nothing.
TEST_F(JudgingTest, TheDialogRefusesALimitThatIsNoNumber)
{
    Tree()->setCurrentIndex(TreeItem({0, 0, 1}));
    QTimer::singleShot(0, m_window.get(), [] {
        auto* dialog = dynamic_cast<LimitsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QTableWidget*>("m_limitsTable")->item(0, 1)->setText("abc");
        // The warning box comes over the dialog; it is closed, then the dialog.
        QTimer::singleShot(0, dialog, [dialog] {
            if (QWidget* box = QApplication::activeModalWidget(); box && box != dialog)
                box->close();
            QTimer::singleShot(0, dialog, [dialog] {
                EXPECT_TRUE(dialog->isVisible());
                dialog->reject();
            });
        });
        dialog->accept();
    });
    Child<QAction>("actionLimits")->trigger();
    EXPECT_EQ(VerdictLine(), QString("判定: 不合格（推奨値）: ") + kTooHigh);
    EXPECT_FALSE(QFile::exists(SettingsFolder() + "/limits.txt"));
}

// With "不合格のみ" the tree keeps the failing records, and ↓ pages through them only.
TEST_F(JudgingTest, FailingOnlyKeepsAndPagesTheFailingRecords)
{
    Child<QCheckBox>("m_failingOnly")->setChecked(true);
    EXPECT_EQ(Child<QLabel>("m_filterCount")->text(), "2 件");
    std::vector<QString> reached;
    Tree()->setCurrentIndex(TreeItem({0}));
    for (int press = 0; press < 6; ++press) {
        QTest::keyClick(Tree(), Qt::Key_Down);
        if (!VerdictLine().isEmpty())
            reached.push_back(Child<QLabel>("m_captionLabel")->text());
    }
    EXPECT_EQ(reached, (std::vector<QString>{"high", "other"}));
    Child<QCheckBox>("m_failingOnly")->setChecked(false);
    EXPECT_EQ(Tree()->model()->rowCount(TreeItem({0, 0})), 3);
}

} // namespace
