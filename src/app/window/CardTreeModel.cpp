/*
 * Serves the card's navigation tree to a Qt view, built on demand: each index carries the CardTree
 * item id as its internal id, and index, parent and rowCount ask the card for kind roots, children
 * and node rows on every call. data turns an id into the label, tooltip, verdict icon, count text
 * or the id itself, reading the verdicts the session keeps. The session's AboutToOpen and Opened
 * signals bracket a model reset, so a view drops every index it holds across a change of card.
 */
#include "app/window/CardTreeModel.h"

#include "app/card/CardSession.h"
#include "app/card/CardVerdicts.h"
#include "app/window/VerdictMark.h"
#include "data/CardTree.h"
#include "screens/TextCodec.h"

#include <QFile>

namespace viewer::window {

using viewer::card::CardSession;

CardTreeModel::CardTreeModel(CardSession& session, QObject* parent)
    : QAbstractItemModel(parent), m_card(session.Card()), m_verdicts(session.Verdicts())
{
    // The reset has to begin before the card changes, because the indexes hold bare ids that would
    // name other items in the new card.
    connect(&session, &CardSession::AboutToOpen, this, &CardTreeModel::beginResetModel);
    connect(&session, &CardSession::Opened, this, &CardTreeModel::endResetModel);
}

QModelIndex CardTreeModel::IndexOfId(int id) const
{
    // Node gives the item's row under its parent. Because the id is stored as the internal id,
    // IdOf reads it back without another look-up.
    const std::optional<TreeNode> node = m_card.Node(id);
    if (!node)
        return {};
    return createIndex(node->m_nRow, 0, static_cast<quintptr>(id));
}

int CardTreeModel::IdOf(const QModelIndex& index)
{
    // An invalid index stands for the invisible root and maps to 0, which parent, rowCount and
    // data all treat as the top.
    return index.isValid() ? static_cast<int>(index.internalId()) : 0;
}

QModelIndex CardTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    // Top-level rows are the kind roots. KindRoots is fetched again on each call, so a row past
    // its end gives an invalid index.
    if (!parent.isValid()) {
        const std::vector<int> roots = m_card.KindRoots();
        if (row >= static_cast<int>(roots.size()))
            return {};
        return createIndex(row, 0, static_cast<quintptr>(roots[static_cast<std::size_t>(row)]));
    }
    // A zero id from Child means there is no such row, and that becomes an invalid index.
    const int child = m_card.Child(IdOf(parent), row);
    return child ? createIndex(row, 0, static_cast<quintptr>(child)) : QModelIndex();
}

QModelIndex CardTreeModel::parent(const QModelIndex& child) const
{
    const std::optional<TreeNode> node = m_card.Node(IdOf(child));
    // An item whose parent is 0 is a kind heading at the top level, so its parent is the invisible
    // root.
    if (!node || node->m_nParent == 0)
        return {};
    return IndexOfId(node->m_nParent);
}

int CardTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_card.KindRoots().size());
    // Only column 0 has children, and an id the card does not know has none.
    if (parent.column() != 0)
        return 0;
    const std::optional<TreeNode> node = m_card.Node(IdOf(parent));
    return node ? node->m_nChildCount : 0;
}

int CardTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CardTreeModel::data(const QModelIndex& index, int role) const
{
    const int id = IdOf(index);
    if (id == 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Label(id);
    case Qt::ToolTipRole: { // the whole label, also where the tree cuts it short, and the verdict
        const QString verdict = VerdictText(id);
        return verdict.isEmpty() ? Label(id) : Label(id) + "\n" + verdict;
    }
    case Qt::DecorationRole:
        return VerdictIcon(id);
    // A folder with no counted verdicts, or an id that is not a folder, gives no value, so nothing
    // is drawn beside the name.
    case kVerdictCountsRole:
        if (const std::optional<judging::VerdictCounts> counts = m_verdicts.Folder(id); counts && counts->Total() > 0)
            return QString::fromStdString(judging::CountsText(*counts));
        return {};
    case kItemIdRole:
        return id;
    default:
        return {};
    }
}

Qt::ItemFlags CardTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString CardTreeModel::VerdictText(int id) const
{
    // A record's own mark takes priority. Otherwise the folder's counts are used, followed by the
    // name of its judging profile in full-width brackets when one is chosen for that folder's
    // name.
    if (const card::CardVerdicts::Mark* mark = m_verdicts.Record(id))
        return QString::fromStdString(card::MarkText(*mark));
    const std::optional<judging::VerdictCounts> counts = m_verdicts.Folder(id);
    if (!counts || counts->Total() == 0)
        return {};
    const judging::Profile* profile = m_verdicts.Choice().ProfileFor(m_verdicts.FolderName(id));
    return QString::fromStdString(judging::CountsText(*counts) + (profile ? "（" + profile->name + "）" : ""));
}

QVariant CardTreeModel::VerdictIcon(int id) const
{
    if (const card::CardVerdicts::Mark* mark = m_verdicts.Record(id))
        return VerdictMark(mark->verdict);
    // The worst verdict present wins. For example, failed 0, passed 2 and notMeasured 5 gives
    // Pass. A folder with all counts at zero gets the None mark.
    if (const std::optional<judging::VerdictCounts> counts = m_verdicts.Folder(id))
        return VerdictMark(counts->failed > 0        ? judging::Verdict::Fail
                           : counts->passed > 0      ? judging::Verdict::Pass
                           : counts->notMeasured > 0 ? judging::Verdict::NotMeasured
                                                     : judging::Verdict::None);
    return {}; // a kind heading
}

// Records hold card bytes, kind roots are program texts, and folder names are
// as the file system gives them.
QString CardTreeModel::Label(int id) const
{
    const std::string label = m_card.Label(id);
    // Card text needs the card's own decoding. Kind roots are passed through fromStdString as
    // UTF-8, and everything else goes through the file system's name decoding.
    if (m_card.LabelIsCardText(id))
        return QString::fromStdString(DecodeCardText(label));
    const std::optional<TreeNode> node = m_card.Node(id);
    if (node && node->m_nParent == 0)
        return QString::fromStdString(label);
    return QFile::decodeName(QByteArray::fromStdString(label));
}

} // namespace viewer::window
