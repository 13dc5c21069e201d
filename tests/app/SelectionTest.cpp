/*
 * Checks what the viewer shows as the tree's selection moves between kind roots, folders and
 * records of each data kind. Each test starts the window on the fixture's card, selects items by
 * id through the fixture, then reads back the screen picture, the labels and whether export is
 * enabled. Pictures are compared against the core's own drawing for the same id, so the window and
 * the core must agree pixel for pixel. Other tests check that deselecting gestures and a minimize,
 * restore and activation cycle leave the shown picture and the selection as they were.
 */
#include "support/CaseName.h"
#include "ViewerFixture.h"

#include <QLabel>
#include <QTest>

using viewer::window::ScreenView;

namespace {

TEST_F(ViewerTest, KindRootAndFolderShowNothing)
{
    StartOnCard();
    // The folder that holds the LEVEL records has the id just before the first record.
    const int folderId = FirstRecordOf(kindLevel) - 1;
    // A record is selected first, so the loop below proves that moving off a record clears what it
    // showed.
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    for (int id : {folderId, 2}) {
        ASSERT_TRUE(SelectId(id));
        EXPECT_FALSE(ExportEnabled()) << id;
        // Blank labels hold spaces rather than empty text: one space here, two for the number and
        // count labels.
        EXPECT_EQ(Text("m_systemLabel"), " ");
        EXPECT_EQ(Text("m_numberLabel"), "  ");
        EXPECT_EQ(Text("m_countLabel"), "  ");
        EXPECT_EQ(Text("m_captionLabel"), " ");
        // White face inside the black frame.
        const QImage picture = ShownPicture();
        // Corner pixel (0,0) lies on the black frame; (160,120) is the middle of the 320 by 240
        // screen.
        EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(160, 120), qRgb(255, 255, 255));
    }
}

struct KindCase {
    const char* name;
    DataKind kind;
    int screenId;
    const char* caption;
    const char* systemLabel;
};

class RecordSelectionTest : public ViewerTest, public testing::WithParamInterface<KindCase> {};

TEST_P(RecordSelectionTest, ShowsTheRecordWithItsLabels)
{
    StartOnCard();
    // Each case takes the first record of its kind, so the number label reads "1" in every case.
    const int id = FirstRecordOf(GetParam().kind);
    ASSERT_TRUE(SelectId(id));
    // The screen of the record's kind, drawn as the core draws it.
    EXPECT_EQ(CoreScreenId(id), GetParam().screenId);
    EXPECT_EQ(ShownPicture(), CorePicture(id));
    EXPECT_TRUE(ExportEnabled());
    EXPECT_EQ(Text("m_captionLabel"), GetParam().caption);
    EXPECT_EQ(Text("m_systemLabel"), QString::fromUtf8(GetParam().systemLabel));
    EXPECT_EQ(Text("m_numberLabel"), "1");
    // Only LEVEL expects a count of 3; every other kind expects 1 record on the fixture's card.
    EXPECT_EQ(Text("m_countLabel"), GetParam().kind == kindLevel ? "3" : "1");
    EXPECT_FALSE(Child<QLabel>("m_blankPanel")->isVisible());
    const QImage picture = ShownPicture();
    // The bottom-right pixel (319,239) still belongs to the frame when a record is drawn.
    EXPECT_EQ(picture.pixel(319, 239), qRgb(0, 0, 0));
    // The record is drawn: ink inside the frame.
    bool ink = false;
    // The scan runs from 1 to 238 and 318 so the black frame is left out; any non-white pixel
    // inside it counts as ink.
    for (int y = 1; y < 239 && !ink; ++y)
        for (int x = 1; x < 319 && !ink; ++x)
            ink = picture.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordSelectionTest,
                         testing::Values(KindCase{"Level", kindLevel, 1, "level1", "地上デジタル"},
                                         KindCase{"Ber", kindBer, 2, "ber1", "地上デジタル"},
                                         KindCase{"Sky", kindSky, 3, "sky1", "スカイパーフェクトＴＶ！"},
                                         KindCase{"Constel", kindConstel, 4, "constel1", "地上デジタル"},
                                         KindCase{"Multi", kindMulti, 5, "multi1", "BS･CS "}),
                         CaseName());

TEST_F(ViewerTest, NumberAndJapaneseCaptionOfALaterRecord)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel) + 2));
    EXPECT_EQ(Text("m_numberLabel"), "3");
    EXPECT_EQ(Text("m_countLabel"), "3");
    EXPECT_EQ(Text("m_captionLabel"), "東京");
}

TEST_F(ViewerTest, MultiSelectionAfterALevelRecordThenAFolderShowsNothing)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    ASSERT_TRUE(SelectId(FirstRecordOf(kindMulti)));
    EXPECT_EQ(ShownPicture(), CorePicture(FirstRecordOf(kindMulti)));
    // The item just before the first MULTI record, whose picture is again compared with the core's
    // and must leave export off.
    ASSERT_TRUE(SelectId(FirstRecordOf(kindMulti) - 1));
    EXPECT_EQ(ShownPicture(), CorePicture(FirstRecordOf(kindMulti) - 1));
    EXPECT_FALSE(ExportEnabled());
}

// Gestures that deselect the tree's selected item while leaving it current.
enum class Deselect { ControlClick, ControlSpace };

struct DeselectCase {
    const char* name;
    Deselect gesture;
    int levelOffset; // the item: the first LEVEL record plus this (-1: its folder)
};

class KeepSelectionTest : public ViewerTest, public testing::WithParamInterface<DeselectCase> {};

TEST_P(KeepSelectionTest, CurrentItemStaysSelected)
{
    StartOnCard();
    const int id = FirstRecordOf(kindLevel) + GetParam().levelOffset;
    ASSERT_TRUE(SelectId(id));
    const QImage shown = ShownPicture();
    const bool exportEnabled = ExportEnabled();
    // Kept before the gesture so the selection afterwards can be compared with exactly this one
    // item.
    const QModelIndex item = Tree()->currentIndex();
    if (GetParam().gesture == Deselect::ControlClick)
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          Tree()->visualRect(item).center());
    else
        QTest::keyClick(Tree(), Qt::Key_Space, Qt::ControlModifier);
    // The gesture would deselect the item, yet the selection must still be exactly the current
    // item.
    EXPECT_EQ(Tree()->selectionModel()->selectedIndexes(), QModelIndexList{item});
    EXPECT_EQ(CurrentId(), id);
    EXPECT_EQ(ShownPicture(), shown);
    EXPECT_EQ(ExportEnabled(), exportEnabled);
}

// Space also searches the shown items by typed text; the records' labels start
// with blanks, so there it goes on to the next record. On the collapsed folder
// it finds nothing and shows the key's own effect.
INSTANTIATE_TEST_SUITE_P(EveryGesture, KeepSelectionTest,
                         testing::Values(DeselectCase{"ControlClickOnRecord", Deselect::ControlClick, 0},
                                         DeselectCase{"ControlClickOnFolder", Deselect::ControlClick, -1},
                                         DeselectCase{"ControlSpaceOnFolder", Deselect::ControlSpace, -1}),
                         CaseName());

TEST_F(ViewerTest, RepaintAfterActivationDrawsTheSamePicture)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    const QImage before = ShownPicture();
    m_window->showMinimized();
    m_window->showNormal();
    // The activation event is sent directly so the repaint it triggers happens before the picture
    // is read.
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(m_window.get(), &activation);
    EXPECT_EQ(ShownPicture(), before);
    // The widget's own grab is converted to RGB32 so it matches the format of the picture taken
    // before.
    EXPECT_EQ(Child<ScreenView>("m_screen")->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
}

} // namespace
