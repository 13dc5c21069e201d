/*
 * A proxy model over the card tree. While filtering it shows under the kind headings only the
 * folders and records that match the typed text and an optional record test; otherwise it shows
 * the whole tree. Find recomputes the matches, from CardSearch or from every record, inside one
 * model reset whenever the text, the test or the source changes. The tree methods then answer
 * rows, parents and counts from that result, and each index carries the item's id and level packed
 * into its internal id. The children of the last parent asked are cached in m_lastChildren, which
 * Find clears because the cache points into the matches.
 */
#include "app/window/CardTreeFilter.h"

#include "app/window/CardTreeModel.h"
#include "data/CardTree.h"

#include <algorithm>

namespace viewer::window {

// The search reads the same card that the filter maps, so both follow the same scan.
CardTreeFilter::CardTreeFilter(const CardTree& card, QObject* parent)
    : QAbstractProxyModel(parent), m_card(card), m_search(card)
{
}

// The tree model changes only by a rescan, which makes new items: their
// search texts are made afresh, and the text typed goes on filtering the
// new tree.
void CardTreeFilter::setSourceModel(QAbstractItemModel* source)
{
    // The whole proxy resets, since every mapping changes with a new source.
    beginResetModel();
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    // Stays null when the source is some other model; mapToSource then gives invalid indexes.
    m_treeModel = dynamic_cast<const CardTreeModel*>(source);
    if (source) {
        // A source reset opens one here and clears the search texts of the old items; the matching
        // end runs Find against the new tree.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            beginResetModel();
            m_search.Clear();
        });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            Find();
            endResetModel();
        });
    }
    Find();
    endResetModel();
}

// The rows are made afresh in one reset: the view lays out what is kept
// once, rather than once for each run of records that goes or comes.
void CardTreeFilter::SetText(const QString& text)
{
    beginResetModel();
    m_text = text;
    // The needle is trimmed and folded like the stored texts, so "  ABC " searches "abc"; m_text
    // keeps what was typed.
    m_needle = Folded(text.trimmed());
    Find();
    endResetModel();
}

void CardTreeFilter::SetKeep(RecordTest keep)
{
    beginResetModel();
    m_keep = std::move(keep);
    Find();
    endResetModel();
}

void CardTreeFilter::Find()
{
    // Headings are read again, because a rescan can change them.
    m_headings = m_card.KindRoots();
    m_found = {};
    // The cache points into m_found, so it is cleared whenever m_found is rebuilt.
    m_lastChildren = {};
    if (Filtering()) {
        // When filtering with no text, every record is the starting set for the record test.
        m_found = m_needle.isEmpty() ? AllRecords() : m_search.Find(m_needle);
        if (m_keep)
            m_found = KeptBy(m_found);
        m_nMatches = static_cast<int>(m_found.records.size());
        return;
    }
    // Unfiltered, the count covers every record: the children of each folder under each heading.
    m_nMatches = 0;
    for (const int heading : m_headings)
        for (int row = 0; row < m_card.Node(heading)->m_nChildCount; ++row)
            m_nMatches += m_card.Node(m_card.Child(heading, row))->m_nChildCount;
}

FoundRecords CardTreeFilter::AllRecords() const
{
    FoundRecords all;
    // Headings beyond the five places are skipped.
    for (std::size_t place = 0; place < m_headings.size() && place < all.folders.size(); ++place) {
        for (const int folder : m_card.Children(m_headings[place])) {
            const auto begin = static_cast<std::uint32_t>(all.records.size());
            // Records are taken in the card's child order, so each folder's run in `records` is
            // contiguous.
            for (const int record : m_card.Children(folder))
                all.records.push_back(record);
            all.folders[place].push_back({folder, begin, static_cast<std::uint32_t>(all.records.size())});
        }
    }
    return all;
}

// A folder left without records goes too.
FoundRecords CardTreeFilter::KeptBy(const FoundRecords& found) const
{
    FoundRecords kept;
    for (std::size_t place = 0; place < found.folders.size(); ++place) {
        for (const FoundRecords::Folder& folder : found.folders[place]) {
            const auto begin = static_cast<std::uint32_t>(kept.records.size());
            for (std::uint32_t k = folder.begin; k < folder.end; ++k)
                if (m_keep(found.records[k]))
                    kept.records.push_back(found.records[k]);
            if (kept.records.size() > begin)
                kept.folders[place].push_back({folder.id, begin, static_cast<std::uint32_t>(kept.records.size())});
        }
    }
    return kept;
}

QModelIndex CardTreeFilter::MakeIndex(int row, int id, Level level) const
{
    // Packs the id and level into one number as id × 4 + level, so id 25 becomes 100 plus the
    // level; IdOf divides by four and LevelOf takes the remainder, so level values must stay below
    // four.
    return createIndex(row, 0, static_cast<quintptr>(id) * 4 + static_cast<quintptr>(level));
}

int CardTreeFilter::IdOf(const QModelIndex& index)
{
    // An invalid index maps to id 0, the invisible root.
    return index.isValid() ? static_cast<int>(index.internalId() / 4) : 0;
}

CardTreeFilter::Level CardTreeFilter::LevelOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<Level>(index.internalId() % 4) : Level::None;
}

CardTreeFilter::Level CardTreeFilter::LevelOf(int id) const
{
    // A node with parent 0 is a heading, one whose parent is a heading is a folder, and anything
    // deeper is a record; m_headings must be current, which Find sees to.
    const auto node = m_card.Node(id);
    if (!node)
        return Level::None;
    if (node->m_nParent == 0)
        return Level::Heading;
    const bool underHeading = std::find(m_headings.begin(), m_headings.end(), node->m_nParent) != m_headings.end();
    return underHeading ? Level::Folder : Level::Record;
}

const CardTreeFilter::Children& CardTreeFilter::ChildrenOf(int id) const
{
    // Reuses the cache only for the same non-root parent, since views ask for the same parent's
    // rows repeatedly; the root is only a count and is always recomputed.
    if (m_lastChildren.parent != id || id == 0)
        m_lastChildren = FindChildren(id);
    return m_lastChildren;
}

CardTreeFilter::Children CardTreeFilter::FindChildren(int id) const
{
    Children children{id, 0, nullptr, nullptr};
    // The root's children are the headings, all of them even while filtering.
    if (id == 0) {
        children.count = static_cast<int>(m_headings.size());
        return children;
    }
    const Level level = LevelOf(id);
    // Records and unknown ids have no children.
    if (level == Level::None || level == Level::Record)
        return children;
    const auto node = m_card.Node(id);
    // Unfiltered, the card's own counts are used, and ChildId asks the card for ids.
    if (!Filtering()) {
        children.count = node->m_nChildCount;
    } else if (level == Level::Heading) {
        // A heading's row is its place, which picks its folder list in m_found.
        const auto place = static_cast<std::size_t>(node->m_nRow);
        if (place < m_found.folders.size()) {
            children.folders = m_found.folders[place].data();
            children.count = static_cast<int>(m_found.folders[place].size());
        }
    } else {
        // This call replaces m_lastChildren, so its pointers are read into first and last before
        // the caller stores this result. The binary search expects the heading's found folders in
        // ascending id order.
        const Children& headingChildren = ChildrenOf(node->m_nParent);
        const FoundRecords::Folder* first = headingChildren.folders;
        const FoundRecords::Folder* last = first + headingChildren.count;
        const auto at = std::lower_bound(first, last, id,
                                         [](const FoundRecords::Folder& f, int wanted) { return f.id < wanted; });
        if (at != last && at->id == id) {
            // Points into m_found and stays valid until the next Find.
            children.records = m_found.records.data() + at->begin;
            children.count = static_cast<int>(at->end - at->begin);
        }
    }
    return children;
}

int CardTreeFilter::ChildId(const Children& children, int row) const
{
    const auto at = static_cast<std::size_t>(row);
    if (children.parent == 0)
        return m_headings[at];
    if (children.folders)
        return children.folders[at].id;
    if (children.records)
        return children.records[at];
    // With no found list the filter is off, so the card's own row order applies.
    return m_card.Child(children.parent, row);
}

int CardTreeFilter::RowOf(int id) const
{
    const auto node = m_card.Node(id);
    if (!node)
        return -1;
    // Headings keep their card row while filtering, because every heading stays.
    if (!Filtering() || node->m_nParent == 0)
        return node->m_nRow;
    const Children children = ChildrenOf(node->m_nParent);
    if (children.folders) {
        const FoundRecords::Folder* last = children.folders + children.count;
        const auto at = std::lower_bound(children.folders, last, id,
                                         [](const FoundRecords::Folder& f, int wanted) { return f.id < wanted; });
        // Gives -1 when the folder had no match.
        return at != last && at->id == id ? static_cast<int>(at - children.folders) : -1;
    }
    const int* last = children.records + children.count;
    // Records in a folder's run are searched by id, which needs them in ascending id order; a
    // filtered-out record gives -1.
    const int* at = std::lower_bound(children.records, last, id);
    return at != last && *at == id ? static_cast<int>(at - children.records) : -1;
}

QModelIndex CardTreeFilter::mapToSource(const QModelIndex& proxyIndex) const
{
    return m_treeModel ? m_treeModel->IndexOfId(IdOf(proxyIndex)) : QModelIndex();
}

QModelIndex CardTreeFilter::mapFromSource(const QModelIndex& sourceIndex) const
{
    const int id = CardTreeModel::IdOf(sourceIndex);
    // The root and any source item that is filtered out map to an invalid index.
    const int row = id > 0 ? RowOf(id) : -1;
    return row < 0 ? QModelIndex() : MakeIndex(row, id, LevelOf(id));
}

QModelIndex CardTreeFilter::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const Children& children = ChildrenOf(IdOf(parent));
    if (row >= children.count)
        return {};
    // The level follows the parent's: the root gives headings, a heading gives folders, and a
    // folder gives records.
    const Level level = !parent.isValid() ? Level::Heading
                        : LevelOf(parent) == Level::Heading ? Level::Folder
                                                            : Level::Record;
    return MakeIndex(row, ChildId(children, row), level);
}

QModelIndex CardTreeFilter::parent(const QModelIndex& child) const
{
    const Level level = LevelOf(child);
    if (level != Level::Folder && level != Level::Record)
        return {};
    // Only folders and records have a shown parent; a heading's parent is the invisible root.
    const int parentId = m_card.Node(IdOf(child))->m_nParent;
    const int row = RowOf(parentId);
    return row < 0 ? QModelIndex() : MakeIndex(row, parentId, level == Level::Folder ? Level::Heading : Level::Folder);
}

int CardTreeFilter::rowCount(const QModelIndex& parent) const
{
    // Records are leaves, and columns other than 0 have no children.
    if (parent.column() > 0 || LevelOf(parent) == Level::Record)
        return 0;
    return ChildrenOf(IdOf(parent)).count;
}

int CardTreeFilter::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CardTreeFilter::hasChildren(const QModelIndex& parent) const
{
    // While filtering, a heading with no found folders shows no expander.
    return rowCount(parent) > 0;
}

// Records never have children: the view then keeps no state for them.
Qt::ItemFlags CardTreeFilter::flags(const QModelIndex& index) const
{
    const Level level = LevelOf(index);
    if (level == Level::None)
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return level == Level::Record ? flags | Qt::ItemNeverHasChildren : flags;
}

} // namespace viewer::window
