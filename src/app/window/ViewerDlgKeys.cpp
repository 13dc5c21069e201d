// The meter's keys, from the key panel or the filter field, onto the
// navigator, which holds what they mean; the tree and the screen follow it.
#include "app/window/CViewerDlg.h"

#include "app/window/KeyPanel.h"
#include "app/window/MeterTreeView.h"
#include "app/window/ScreenView.h"
#include "app/window/TreePanel.h"
#include "ui_CViewerDlg.h"

#include <QKeyEvent>

namespace viewer::window {

using viewer::card::CardSession;

void CViewerDlg::FocusTree()
{
    m_treePanel->Focus();
}

void CViewerDlg::ActOnArrow(InstrumentKey key, bool shift)
{
    switch (m_session.Navigator().Press(key, shift, Screen().Canvas())) {
    case PanelNavigator::Outcome::Moved:
        ShowNavigatorSelection();
        break;
    case PanelNavigator::Outcome::TreeKey:
        m_treePanel->View().PressKey(key == InstrumentKey::Left ? Qt::Key_Left : Qt::Key_Right);
        break;
    case PanelNavigator::Outcome::Screen:
        Screen().Present();
        break;
    }
}

// The navigator shows the item it moved to already; the tree follows it,
// and its selection signal shows that item once (selecting the item shown
// again changes nothing). Should the view not hold that item, the navigator
// follows the tree instead.
void CViewerDlg::ShowNavigatorSelection()
{
    const QModelIndex reached = m_treePanel->ViewIndexOf(m_session.Navigator().Selected());
    if (reached.isValid() && reached != m_treePanel->View().currentIndex())
        m_treePanel->View().setCurrentIndex(reached);
    else
        OnSelChangedTree();
}

void CViewerDlg::PressEnterKey(bool shift)
{
    m_session.Navigator().Press(InstrumentKey::Enter, shift, Screen().Canvas());
    Screen().Present();
}

bool CViewerDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The menu bar keeps its own keyboard navigation while a menu is open.
    if (!watched->isWidgetType() || watched == m_ui->m_menuBar || static_cast<QWidget*>(watched)->window() != this)
        return false;
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // The filter field's keys are its own, but for paging and clearing.
    if (key && m_treePanel->IsFilterField(watched))
        return m_treePanel->FilterFieldKey(static_cast<QKeyEvent*>(event));
    // An accelerator reaches here only when its command is greyed; then it
    // does nothing (the tree would otherwise copy its item text on Ctrl+C).
    if (event->type() == QEvent::KeyPress) {
        const QKeySequence typed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* command : {m_ui->actionSelectFolder, m_ui->actionSaveScreen, m_ui->actionExit,
                                       m_ui->actionCopyScreen}) {
            if (command->shortcut() == typed)
                return true;
        }
    }
    return m_keys->Filter(watched, event);
}

void CViewerDlg::UseRepeatClock(RepeatClock clock)
{
    m_keys->UseRepeatClock(std::move(clock));
}

} // namespace viewer::window
