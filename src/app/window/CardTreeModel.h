#pragma once

#include <QAbstractItemModel>

#include <string>

namespace viewer::card {
class CardSession;
class CardVerdicts;
}
class CardTree;

namespace viewer::window {

// The card's navigation tree as the tree view sees it. Nothing is made per
// item ahead of time: the view asks for the items it shows, and each label is
// made from the card when it is asked for. An index carries its item id.
class CardTreeModel : public QAbstractItemModel {
public:
    // The role under which an index gives its item id (also its internalId).
    static constexpr int kItemIdRole = Qt::UserRole;
    // A folder's verdict counts ("不合格 3 件 / 判定 41 件"), shown beside its name.
    static constexpr int kVerdictCountsRole = Qt::UserRole + 1;

    // The view forgets every index it held when the session opens a card.
    explicit CardTreeModel(card::CardSession& session, QObject* parent = nullptr);

    // The index of item `id`, or an invalid index for none.
    QModelIndex IndexOfId(int id) const;
    static int IdOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString Label(int id) const;
    // The record's or folder's verdict in words; empty for anything else.
    QString VerdictText(int id) const;
    QVariant VerdictIcon(int id) const;

    const CardTree& m_card;
    card::CardVerdicts& m_verdicts;
};

} // namespace viewer::window
