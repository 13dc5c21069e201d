// Every route that opens a card goes through the card session: while a job
// reads the card it asks whether to stop the job, and never replaces the card
// under it.
#include "app/desktop/InsertedMedia.h"
#include "app/desktop/RunningCopyLink.h"
#include "ViewerFixture.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <functional>

using viewer::card::CardSession;
using viewer::desktop::InsertedMedia;
using viewer::desktop::RunningCopyLink;

namespace {

const std::string kStopJobQuestion = "保存の処理を実行中です。\n中止して別のフォルダを開きますか？";

class CardRoutesDuringAJob : public ViewerTest {
protected:
    void SetUp() override
    {
        StartOnCard();
        m_other.Write("KR80A/B/LEVEL/B.cnt", "1\n1.00\n");
        m_other.Write("KR80A/B/LEVEL/B.CSV", "h\n" + MeasurementLine("other", "0"));
        // The other card is a recent folder, so that its menu entry exists.
        m_chooser.m_answer = Other();
        m_window->SelectDataFolder();
        m_chooser.m_answer = m_card.Root();
        m_window->SelectDataFolder();
        ASSERT_EQ(ShownFolder(), m_card.Root());
        m_messages.m_shown.clear();
    }
    std::string Other() const { return m_other.Path("KR80A"); }

    // A job that reads the card until it is told to stop or `m_release` is
    // set, then notes which card it read to the end.
    void StartBlockingJob()
    {
        CardSession& session = m_window->Session();
        ASSERT_TRUE(session.StartJob(
            m_window.get(), "test",
            [this, &session](const HandOnProgress& progress) {
                HandOnOutcome outcome;
                while (!m_release) {
                    if (!progress(0, 1)) {
                        outcome.status = HandOnOutcome::Status::Stopped;
                        break;
                    }
                    QThread::msleep(1);
                }
                m_readToTheEnd = session.Card().DataRoot();
                return outcome;
            },
            [this](const HandOnOutcome& outcome) { m_ended.push_back(outcome.status); }));
        QTRY_VERIFY(session.Busy());
    }
    // Takes `route` and waits for its question: routes from outside arrive
    // through the event loop.
    void TakeRoute(const std::function<void()>& route)
    {
        route();
        QTRY_VERIFY_WITH_TIMEOUT(!m_messages.m_shown.empty(), 5000);
        QTest::qWait(20);
    }

    TempCard m_other;
    std::atomic<bool> m_release{false};
    std::string m_readToTheEnd;
    std::vector<HandOnOutcome::Status> m_ended;
};

TEST_F(CardRoutesDuringAJob, EveryRouteAsksAndNeverSwapsTheCardUnderTheJob)
{
    const std::vector<std::pair<const char*, std::function<void()>>> routes{
        {"recent folder",
         [this] {
             auto* menu = Child<QMenu>("m_recentMenu");
             emit menu->aboutToShow();
             for (QAction* entry : menu->actions())
                 if (entry->text().endsWith(QString::fromStdString(Other())))
                     entry->trigger();
         }},
        {"drop",
         [this] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Other()))});
             const QPoint at = m_window->rect().center();
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(m_window.get(), &enter);
             QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(m_window.get(), &drop);
         }},
        {"second copy",
         [this] { RunningCopyLink::HandOver("KR80A_Viewer", QByteArray::fromStdString(Other())); }},
    };
    for (const auto& [name, route] : routes) {
        SCOPED_TRACE(name);
        // Kept: the question is asked, the job reads the card it started on.
        m_messages.m_shown.clear();
        m_messages.m_answers = {false};
        m_release = false;
        m_ended.clear();
        StartBlockingJob();
        TakeRoute(route);
        EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{kStopJobQuestion});
        EXPECT_EQ(ShownFolder(), m_card.Root());
        EXPECT_TRUE(m_window->Session().Busy());
        m_release = true;
        QTRY_VERIFY(!m_window->Session().Busy());
        EXPECT_EQ(m_readToTheEnd, m_card.Root());
        EXPECT_EQ(m_ended, std::vector{HandOnOutcome::Status::Written});

        // Stopped: the job ends, still on its card, before the other opens.
        m_messages.m_shown.clear();
        m_messages.m_answers = {true};
        m_release = false;
        m_ended.clear();
        StartBlockingJob();
        TakeRoute(route);
        EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{kStopJobQuestion});
        EXPECT_EQ(m_ended, std::vector{HandOnOutcome::Status::Stopped});
        EXPECT_EQ(m_readToTheEnd, m_card.Root());
        EXPECT_EQ(ShownFolder(), Other());
        EXPECT_EQ(TreeItem({0, 0}).data().toString(), "B");

        // Back to the first card for the next route; with no job, the job's
        // question is not asked.
        m_messages.m_shown.clear();
        m_chooser.m_answer = m_card.Root();
        m_window->SelectDataFolder();
        ASSERT_EQ(ShownFolder(), m_card.Root());
        EXPECT_EQ(std::count(m_messages.m_shown.begin(), m_messages.m_shown.end(), kStopJobQuestion), 0);
    }
}

// The chooser and an inserted card are not offered during a job: the folder
// button is off, and the card's insertion is told on the status line.
TEST_F(CardRoutesDuringAJob, TheChooserAndAnInsertedCardWaitForTheJob)
{
    StartBlockingJob();
    EXPECT_FALSE(Button("m_folderButton")->isEnabled());
    Child<QAction>("actionSelectFolder")->trigger();
    emit Child<InsertedMedia>("m_insertedMedia")->CardFound(Other());
    EXPECT_TRUE(m_messages.m_shown.empty());
    EXPECT_EQ(ShownFolder(), m_card.Root());
    EXPECT_TRUE(Child<QLabel>("m_statusLine")->text().startsWith("カードが挿入されました"));
    m_release = true;
    QTRY_VERIFY(!m_window->Session().Busy());
    EXPECT_TRUE(Button("m_folderButton")->isEnabled());
}

} // namespace
