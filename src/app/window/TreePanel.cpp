// The tree of the card, its filter field and the line of what the scan left out.
#include "app/window/TreePanel.h"

#include "app/card/CardSession.h"
#include "app/dialogs/LoadResultsWindow.h"
#include "app/window/CardTreeFilter.h"
#include "app/window/CardTreeModel.h"
#include "app/window/MeterTreeView.h"
#include "ui_CViewerDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>

namespace viewer::window {

using viewer::dialogs::LeftOutLine;
using viewer::dialogs::LoadResultsWindow;

namespace {

// A folder's verdict counts drawn beside its name; the name stays the item's text.
class CountsBesideName : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString counts = index.data(CardTreeModel::kVerdictCountsRole).toString();
        if (!counts.isEmpty())
            option->text += QStringLiteral("　") + counts;
    }
};

constexpr int kFieldHeight = 22;
constexpr int kCheckHeight = 18;
constexpr int kCountWidth = 64;
constexpr int kLineHeight = 20;

} // namespace

TreePanel::TreePanel(Ui::CViewerDlg& ui, QWidget& window, card::CardSession& session)
    : QObject(&window), m_ui(ui), m_session(session), m_treeModel(new CardTreeModel(session, this))
{
    InstallFilter(window);
    InstallLoadResultsLine();
    View().setItemDelegate(new CountsBesideName(&View()));
    // Long record labels scroll sideways instead of being cut short.
    View().header()->setStretchLastSection(false);
    View().header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QItemSelectionModel* selection = View().selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this, [this] { emit CurrentChanged(); });
    connect(selection, &QItemSelectionModel::selectionChanged, this, &TreePanel::KeepSelection);
    TreeSteps& steps = m_session.Navigator().Steps();
    steps.SetCollapsed([this](int id) { return !View().isExpanded(ViewIndexOf(id)); });
    steps.SetHidden([this](int id) { return !ViewIndexOf(id).isValid(); });
}

MeterTreeView& TreePanel::View() const
{
    return *m_ui.m_tree;
}

QModelIndex TreePanel::ViewIndexOf(int id) const
{
    return m_filter->mapFromSource(m_treeModel->IndexOfId(id));
}

bool TreePanel::Filtering() const
{
    return !m_filter->Text().trimmed().isEmpty() || m_filter->Keeps();
}

// Every record is judged for it, which on a large card takes a moment.
void TreePanel::OnFailingOnly(bool on)
{
    const int current = CurrentItemId();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    card::CardVerdicts& verdicts = m_session.Verdicts();
    m_filter->SetKeep(on ? CardTreeFilter::RecordTest([&verdicts](int id) {
        const card::CardVerdicts::Mark* mark = verdicts.Record(id);
        return mark && mark->verdict == judging::Verdict::Fail;
    })
                         : CardTreeFilter::RecordTest());
    ShowFilteredTree(current);
    QApplication::restoreOverrideCursor();
}

void TreePanel::Focus()
{
    View().setFocus(Qt::OtherFocusReason);
}

// The tree never loses its selection: Ctrl+click or Ctrl+Space on the selected
// item would deselect it while it stays current, leaving its record shown
// with nothing selected.
void TreePanel::KeepSelection()
{
    const QModelIndex current = View().currentIndex();
    QItemSelectionModel* selection = View().selectionModel();
    if (current.isValid() && !selection->hasSelection())
        selection->select(current, QItemSelectionModel::Select);
}

// The tree shows the filter's rows from the start, so that every index the
// window meets is one of the filter's.
void TreePanel::InstallFilter(QWidget& window)
{
    m_filter = new CardTreeFilter(m_session.Card(), this);
    m_filter->setSourceModel(m_treeModel);
    m_ui.m_tree->setModel(m_filter);

    // Beside the tree, in the tree's coordinates: the menu bar lies above both.
    const QRect tree = m_ui.m_tree->geometry();
    m_filterEdit = new QLineEdit(m_ui.m_clientArea);
    m_filterEdit->setObjectName("m_filterEdit");
    m_filterEdit->setPlaceholderText(QStringLiteral("絞り込み (Ctrl+F)"));
    m_filterEdit->setClearButtonEnabled(true);
    m_filterEdit->setToolTip(QStringLiteral("データ名・チャンネル・方式・測定フォルダで絞り込みます（Esc で解除）"));
    m_filterEdit->setGeometry(tree.x(), tree.y(), tree.width() - kCountWidth, kFieldHeight);
    m_filterCount = new QLabel(m_ui.m_clientArea);
    m_filterCount->setObjectName("m_filterCount");
    m_filterCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filterCount->setGeometry(tree.right() - kCountWidth + 1, tree.y(), kCountWidth - 2, kFieldHeight);
    // Under the field: the records that fail only.
    m_failingOnly = new QCheckBox(QStringLiteral("不合格のみ(&X)"), m_ui.m_clientArea);
    m_failingOnly->setObjectName("m_failingOnly");
    m_failingOnly->setToolTip(QStringLiteral("判定基準に合わない記録だけを表示します（↑ ↓ もそれだけをたどります）"));
    m_failingOnly->setFocusPolicy(Qt::NoFocus);
    m_failingOnly->setGeometry(tree.x() + 2, tree.y() + kFieldHeight + 1, tree.width() - 2, kCheckHeight);
    m_ui.m_tree->setGeometry(tree.adjusted(0, kFieldHeight + kCheckHeight + 3, 0, 0));
    connect(m_failingOnly, &QCheckBox::toggled, this, &TreePanel::OnFailingOnly);
    // Another choice of profiles fails other records.
    connect(&m_session, &card::CardSession::ChoiceChanged, this, [this] {
        if (m_failingOnly->isChecked())
            OnFailingOnly(true);
    });
    // The field shows each key before the tree follows it: on a large card
    // the tree takes a while, and a field left unpainted meanwhile looks as
    // if the keys went nowhere.
    connect(m_filterEdit, &QLineEdit::textChanged, m_filterEdit, qOverload<>(&QWidget::repaint));
    connect(m_filterEdit, &QLineEdit::textChanged, this, &TreePanel::OnFilterChanged);
    // A card read again is filtered afresh by the filter itself (which heard
    // of the rescan first); what it keeps is shown as after typing.
    connect(m_treeModel, &QAbstractItemModel::modelReset, this, [this] {
        if (Filtering())
            ShowFilteredTree(CurrentItemId());
    });
    // The search texts of a large card take a moment to make: they are made
    // when the field is entered, before the first key.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == m_filterEdit)
            m_filter->Prepare();
    });
    auto* find = new QShortcut(QKeySequence::Find, &window);
    connect(find, &QShortcut::activated, this, [this] {
        m_filterEdit->setFocus(Qt::ShortcutFocusReason);
        m_filterEdit->selectAll();
    });
}

int TreePanel::CurrentItemId() const
{
    return m_ui.m_tree->currentIndex().data(CardTreeModel::kItemIdRole).toInt();
}

void TreePanel::OnFilterChanged(const QString& text)
{
    const int current = CurrentItemId();
    m_filter->SetText(text);
    ShowFilteredTree(current);
}

// The filter has made its rows afresh (which folds every folder): the count,
// what it keeps opened, and item `current` again where it is kept.
void TreePanel::ShowFilteredTree(int current)
{
    QTreeView* tree = m_ui.m_tree;
    const bool filtering = Filtering();
    m_filterCount->setText(filtering ? QStringLiteral("%1 件").arg(m_filter->MatchCount()) : QString());
    // What the filter keeps is shown open: the headings and their folders.
    const QModelIndex kept = m_filter->mapFromSource(m_treeModel->IndexOfId(current));
    // Opened in one go, laid out once: one folder at a time would lay out
    // (and measure) the tree again for each of thousands of folders.
    if (filtering) {
        for (int row = 0; row < m_filter->rowCount(); ++row)
            tree->expandRecursively(m_filter->index(row, 0), 1);
    }
    if (kept.isValid()) {
        for (QModelIndex parent = kept.parent(); parent.isValid(); parent = parent.parent())
            tree->expand(parent);
        tree->setCurrentIndex(kept);
        tree->scrollTo(kept);
    } else if (m_filter->rowCount() > 0) {
        tree->setCurrentIndex(m_filter->index(0, 0));
    }
}

// In the field the keys edit the text, except: ↑ ↓ page through what the
// filter keeps, Esc clears the text (and, with nothing typed, goes back to
// the tree). True when the key, pressed or released, is used up here.
bool TreePanel::FilterFieldKey(QKeyEvent* event)
{
    // Shift here makes capitals, and is no key of the meter. The field has no
    // use for it alone and would hand its press on to the window, which takes
    // it for the meter's shift, while the release stays in the field: the
    // シフト toggle would be left on.
    if (event->key() == Qt::Key_Shift)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Typing never shifts the meter's keys, so these always page.
        emit PageKey(event->key() == Qt::Key_Up ? InstrumentKey::Up : InstrumentKey::Down);
        return true;
    case Qt::Key_Escape:
        if (m_filterEdit->text().isEmpty())
            Focus();
        m_filterEdit->clear();
        return true;
    default:
        return false;
    }
}

bool TreePanel::IsFilterField(const QObject* watched) const
{
    return watched == m_filterEdit;
}

// The line takes the tree's last rows only while there is something to say,
// so that a whole card shows the tree as tall as ever.
void TreePanel::InstallLoadResultsLine()
{
    const QRect tree = m_ui.m_tree->geometry();
    // In the tree's own coordinates, as the tree is placed: the menu bar lies
    // above both.
    m_loadResultsLine = new QPushButton(m_ui.m_clientArea);
    m_loadResultsLine->setObjectName("m_loadResultsLine");
    m_loadResultsLine->setFlat(true);
    m_loadResultsLine->setFocusPolicy(Qt::NoFocus);
    m_loadResultsLine->setCursor(Qt::PointingHandCursor);
    m_loadResultsLine->setStyleSheet(QStringLiteral("text-align: left; color: #b00000;"));
    m_loadResultsLine->setIcon(m_loadResultsLine->style()->standardIcon(QStyle::SP_MessageBoxWarning));
    m_loadResultsLine->setToolTip(QStringLiteral("読み込み結果を表示します"));
    m_loadResultsLine->setGeometry(tree.x(), tree.bottom() - kLineHeight + 1, tree.width(), kLineHeight);
    m_loadResultsLine->hide();
    connect(m_loadResultsLine, &QPushButton::clicked, this, &TreePanel::OpenLoadResults);
}

void TreePanel::ShowLoadResults()
{
    const int count = static_cast<int>(m_session.Card().LeftOutList().size());
    const bool shown = count > 0;
    const QRect line = m_loadResultsLine->geometry();
    QRect tree = m_ui.m_tree->geometry();
    tree.setBottom(shown ? line.top() - 1 : line.bottom());
    m_ui.m_tree->setGeometry(tree);
    m_loadResultsLine->setText(shown ? LeftOutLine(count) : QString());
    m_loadResultsLine->setVisible(shown);
    if (m_loadResults)
        m_loadResults->Refresh();
}

// One window for the whole run, brought forward when asked for again; the
// main window stays usable beside it.
void TreePanel::OpenLoadResults()
{
    if (!m_loadResults)
        m_loadResults = new LoadResultsWindow(m_session.Card(), m_ui.m_clientArea->window());
    m_loadResults->Refresh();
    m_loadResults->show();
    m_loadResults->raise();
    m_loadResults->activateWindow();
}

} // namespace viewer::window
