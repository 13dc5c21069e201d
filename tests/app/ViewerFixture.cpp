/*
 * Implements the ViewerTest helpers that reach into the window, mostly by finding named children
 * or going through the tree's model. That model is a QSortFilterProxyModel over CardTreeModel, so
 * ids are looked up in the source model and mapped up through the filter. CorePicture and
 * CoreScreenId bypass the window: they rescan m_card with a fresh CardTree and RecordDisplay,
 * which gives the core's own result to compare the window against.
 */
#include "ViewerFixture.h"

#include "data/CardTree.h"
#include "handover/CanvasImage.h"
#include "screens/Canvas.h"
#include "screens/RecordDisplay.h"

#include <QLabel>
#include <QSortFilterProxyModel>

using viewer::window::CardTreeModel;
using viewer::window::ScreenView;

QString ViewerTest::Text(const char* label) const
{
    return Child<QLabel>(label)->text();
}

QModelIndex ViewerTest::TreeItem(std::initializer_list<int> rows) const
{
    // Each row is taken under the index reached so far, so {1, 0} is the first child of the second
    // top-level row. An empty list gives the invalid root index.
    QModelIndex index;
    for (int row : rows)
        index = Tree()->model()->index(row, 0, index);
    return index;
}

bool ViewerTest::SelectId(int id) const
{
    // The tree shows the card's model through the filter above it.
    const auto* filter = static_cast<const QSortFilterProxyModel*>(Tree()->model());
    // IndexOfId answers in the card model's rows. mapFromSource gives an invalid index when the
    // filter hides that item, so a record filtered out reports false instead of being selected.
    const QModelIndex index =
        filter->mapFromSource(static_cast<const CardTreeModel*>(filter->sourceModel())->IndexOfId(id));
    if (!index.isValid())
        return false;
    Tree()->setCurrentIndex(index);
    return true;
}

int ViewerTest::CurrentId() const
{
    return Tree()->currentIndex().data(CardTreeModel::kItemIdRole).toInt();
}

// Kind headings come in the order LEVEL, BER, SKY, CONSTEL, MULTI; the card
// has one folder, "A". The filter's model underneath sees every item.
int ViewerTest::FirstRecordOf(DataKind kind) const
{
    // Reads the source model so that no filter text can hide the record. kind - kindLevel turns
    // the kind into its heading row, and the record is row 0 of folder row 0 under that heading.
    const QAbstractItemModel* card = static_cast<const QSortFilterProxyModel*>(Tree()->model())->sourceModel();
    const QModelIndex heading = card->index(kind - kindLevel, 0);
    const QModelIndex record = card->index(0, 0, card->index(0, 0, heading));
    return record.data(CardTreeModel::kItemIdRole).toInt();
}

bool ViewerTest::ExportEnabled() const
{
    const bool save = Button("m_saveButton")->isEnabled();
    // Save, copy and both menu actions must agree. A mismatch fails the test, but the save
    // button's state is still returned.
    EXPECT_EQ(Button("m_copyButton")->isEnabled(), save);
    EXPECT_EQ(Child<QAction>("actionSaveScreen")->isEnabled(), save);
    EXPECT_EQ(Child<QAction>("actionCopyScreen")->isEnabled(), save);
    return save;
}

QImage ViewerTest::ShownPicture() const
{
    return Child<ScreenView>("m_screen")->Picture();
}

QImage ViewerTest::CorePicture(int id, const std::vector<std::pair<InstrumentKey, bool>>& keys) const
{
    RecordedMessages messages;
    CardTree card(messages);
    card.ScanDataRoot(m_card.Root());
    RecordDisplay display;
    Canvas canvas;
    display.Select(card.FindItem(id));
    display.Paint(canvas);
    for (const auto& [key, shift] : keys)
        display.PressKey(key, shift, canvas);
    return ImageOfCanvas(canvas);
}

int ViewerTest::CoreScreenId(int id) const
{
    RecordedMessages messages;
    CardTree card(messages);
    card.ScanDataRoot(m_card.Root());
    RecordDisplay display;
    display.Select(card.FindItem(id));
    return display.ScreenId();
}

std::string ViewerTest::ChooserStartsAt()
{
    // Clearing the answer makes the chooser cancel, so SelectDataFolder opens it without changing
    // the folder. The answer is then restored, and the last initial recorded is where that run
    // opened.
    const std::optional<std::string> answer = m_chooser.m_answer;
    m_chooser.m_answer.reset();
    m_window->SelectDataFolder();
    m_chooser.m_answer = answer;
    return m_chooser.m_initials.back();
}

std::string ViewerTest::ShownFolder() const
{
    // encodeName turns the label's text into local file-name bytes, so it compares with the
    // std::string paths the tests write.
    return QFile::encodeName(Text("m_dataRootLabel")).toStdString();
}
