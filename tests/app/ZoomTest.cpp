// The window's zoom: the meter's screen at whole multiples of its pixels, on
// screens of given sizes and display scales. The tests that need a screen
// of their own run in a copy of this program started on such a screen (the
// offscreen platform takes its screens from a file).
#include "ViewerFixture.h"

#include "golden/GoldenCases.h"

#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

using viewer::window::ScaledNearest;
using viewer::window::ScreenView;

namespace {

constexpr const char* kOnScreen = "KR80A_ZOOM_TEST_SCREEN";

// Runs the tests `filter` of this program on one offscreen screen of
// `width` x `height` device pixels at display scale `scale`.
void RunOnScreen(const QString& filter, int width, int height, int scale)
{
    QTemporaryFile config;
    ASSERT_TRUE(config.open());
    config.write(QStringLiteral("{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                                "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    environment.insert("QT_SCALE_FACTOR", QString::number(scale));
    environment.insert(kOnScreen, QStringLiteral("%1x%2@%3").arg(width).arg(height).arg(scale));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QByteArray said = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
}

class OnScreen : public ViewerTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kOnScreen))
            GTEST_SKIP() << "run by the test of the same name on a screen of its own";
    }

    // The screen window as the window shows it, in device pixels.
    QImage ShownScreen() const
    {
        const QPixmap window = m_window->grab();
        const qreal ratio = window.devicePixelRatio();
        const QWidget* screen = Child<QWidget>("m_screen");
        const QPoint at = screen->mapTo(m_window.get(), QPoint(0, 0));
        const int zoom = Zoom();
        return window.toImage()
            .copy(QRect(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)), QSize(320, 240) * zoom))
            .convertToFormat(QImage::Format_RGB32);
    }
    int Zoom() const
    {
        for (int zoom = 1; zoom <= 3; ++zoom)
            if (Child<QAction>(qPrintable(QStringLiteral("actionZoom%1").arg(zoom * 100)))->isChecked())
                return zoom;
        return 0;
    }
    void SetZoom(int zoom) { Child<QAction>(qPrintable(QStringLiteral("actionZoom%1").arg(zoom * 100)))->trigger(); }
};

// At 100 %, 200 % and 300 % every stored picture of the sample card, scaled
// by the zoom, is what the window shows, pixel for pixel.
TEST_F(OnScreen, GoldenPicturesMatchAtEveryZoom)
{
    const GoldenCard card(SAMPLE_CARD);
    Start(StartWithFolder(SAMPLE_CARD));
    int compared = 0;
    for (int zoom = 1; zoom <= 3; ++zoom) {
        SetZoom(zoom);
        ASSERT_EQ(Zoom(), zoom);
        EXPECT_EQ(Child<ScreenView>("m_screen")->size() * m_window->devicePixelRatioF(), QSize(320, 240) * zoom);
        for (const GoldenCase& golden : card.Cases()) {
            if (!golden.keys.empty())
                continue;
            ASSERT_TRUE(SelectId(golden.id)) << golden.name;
            const QImage stored = QImage(QStringLiteral(GOLDEN_DIR "/") + QString::fromStdString(golden.name))
                                      .convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(stored.isNull()) << golden.name;
            EXPECT_TRUE(ShownScreen() == ScaledNearest(stored, stored.size() * zoom)) << golden.name << " at " << zoom;
            ++compared;
        }
    }
    EXPECT_GE(compared, 3 * 30);
}

TEST(ZoomTest, GoldenPicturesMatchAtEveryZoom)
{
    RunOnScreen("OnScreen.GoldenPicturesMatchAtEveryZoom", 2560, 1440, 1);
}

// The zoom steps by menu and keys, is kept, and a window resized by hand
// takes the largest zoom that fits it.
TEST_F(OnScreen, StepsAreKeptAndFollowTheWindow)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    const QSize atOne = m_window->size();
    EXPECT_TRUE(Child<QAction>("actionZoomIn")->shortcuts().contains(QKeySequence("Ctrl++")));
    EXPECT_EQ(Child<QAction>("actionZoomOut")->shortcut(), QKeySequence("Ctrl+-"));
    EXPECT_EQ(Child<QAction>("actionZoomReset")->shortcut(), QKeySequence("Ctrl+0"));
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(Tree(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), 2);
    QTest::keyClick(Tree(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), 3);
    EXPECT_NE(SettingsBytes().find("\nZoom=3\n"), std::string::npos) << SettingsBytes();
    QTest::keyClick(Tree(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), 2);
    QTest::keyClick(Tree(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), 1);
    EXPECT_EQ(m_window->size(), atOne);
    EXPECT_EQ(ShownScreen(), ShownPicture());
    // Resized by hand to a little more than twice: 200 %, the rest blank.
    m_window->resize(atOne * 2 + QSize(50, 50));
    QTRY_COMPARE(Zoom(), 2);
    EXPECT_EQ(ShownScreen(), ScaledNearest(ShownPicture(), QSize(640, 480)));
    Child<QAction>("actionZoomFit")->trigger();
    EXPECT_EQ(Zoom(), 3); // 2560 x 1440 holds 300 %, not 400 %
    // The next start takes the zoom kept.
    m_window.reset();
    m_window = std::make_unique<CViewerDlg>(m_messages, m_chooser);
    ASSERT_TRUE(m_window->OnCreate());
    m_window->OnInitDialog();
    m_window->show();
    EXPECT_EQ(Zoom(), 3);
}

TEST(ZoomTest, StepsAreKeptAndFollowTheWindow)
{
    RunOnScreen("OnScreen.StepsAreKeptAndFollowTheWindow", 2560, 1440, 1);
}

// A laptop's screen at display scale 2: the window kept at 300 % starts at
// the largest zoom whose window the screen holds, and fits it.
TEST_F(OnScreen, WindowFitsTheAvailableScreen)
{
    WriteEveryKind(m_card);
    WriteSettings(StartWithFolder(m_card.Root()) + "Zoom=3\n");
    m_window = std::make_unique<CViewerDlg>(m_messages, m_chooser);
    ASSERT_TRUE(m_window->OnCreate());
    m_window->OnInitDialog();
    m_window->show();
    const QRect room = m_window->screen()->availableGeometry();
    EXPECT_EQ(m_window->devicePixelRatioF(), 2.0);
    EXPECT_TRUE(room.contains(m_window->frameGeometry())) << room.width() << "x" << room.height() << " holds no "
                                                           << m_window->frameGeometry().width() << "x"
                                                           << m_window->frameGeometry().height();
    EXPECT_EQ(Zoom(), 1); // 739 device pixels: 200 % would take 1478
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    EXPECT_EQ(ShownScreen(), ShownPicture()); // one device pixel a meter pixel
    for (const char* name : {"m_shiftButton", "m_rightButton", "m_enterButton"})
        EXPECT_TRUE(room.contains(QRect(Child<QWidget>(name)->mapToGlobal(QPoint(0, 0)), Child<QWidget>(name)->size())))
            << name;
}

TEST(ZoomTest, WindowFitsA1366By768ScreenAtScale2)
{
    RunOnScreen("OnScreen.WindowFitsTheAvailableScreen", 1366, 768, 2);
}

} // namespace
