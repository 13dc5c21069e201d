#pragma once

#include "screens/RecordDisplay.h"

#include <QModelIndex>
#include <QObject>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace Ui {
class CViewerDlg;
}

namespace viewer::card {
class CardSession;
}
namespace viewer::dialogs {
class LoadResultsWindow;
}

namespace viewer::window {

class CardTreeFilter;
class CardTreeModel;
class MeterTreeView;

// The tree of the card with what sits on it: the filter field above it
// (Ctrl+F) with the count of what it keeps, and the line under it that says
// what the scan left out and opens the load results window. The tree shows
// the filter's rows from the start, so every index the window meets is one
// of the filter's. ↑ ↓ of the session's navigator pass over what the view
// does not show: the children of folded items and what the filter leaves out.
class TreePanel : public QObject {
    Q_OBJECT
public:
    TreePanel(Ui::CViewerDlg& ui, QWidget& window, card::CardSession& session);

    MeterTreeView& View() const;
    // The item id of the tree's current item, 0 for none.
    int CurrentItemId() const;
    // The view's index of item `id`: invalid when the filter hides it.
    QModelIndex ViewIndexOf(int id) const;
    void Focus();

    // The filter field's keys: true when the key, pressed or released, is
    // used up there.
    bool IsFilterField(const QObject* watched) const;
    bool FilterFieldKey(QKeyEvent* event);

    // The line under the tree and the results window follow the last scan.
    void ShowLoadResults();
    void OpenLoadResults();

signals:
    // The tree's current item changed.
    void CurrentChanged();
    // ↑ or ↓ in the filter field, which page through what the filter keeps.
    void PageKey(InstrumentKey key);

private:
    void InstallFilter(QWidget& window);
    void InstallLoadResultsLine();
    void OnFilterChanged(const QString& text);
    void OnFailingOnly(bool on);
    // The text or the check box leaves records out.
    bool Filtering() const;
    void ShowFilteredTree(int current);
    void KeepSelection();

    Ui::CViewerDlg& m_ui;
    card::CardSession& m_session;
    // The tree view's items, made from the session's card as the view asks for them.
    CardTreeModel* m_treeModel = nullptr;
    CardTreeFilter* m_filter = nullptr;
    QLineEdit* m_filterEdit = nullptr;
    QLabel* m_filterCount = nullptr;
    QCheckBox* m_failingOnly = nullptr;
    QPushButton* m_loadResultsLine = nullptr;
    dialogs::LoadResultsWindow* m_loadResults = nullptr;
};

} // namespace viewer::window
