// The window's commands that keep or hand on what it shows: the screen area
// to a file or the clipboard, the card to pictures, a report or a table; and
// the 表示 menu.
#include "app/window/CViewerDlg.h"

#include "app/window/HandOnCommands.h"
#include "app/window/ScreenCapture.h"
#include "app/window/TreePanel.h"
#include "data/CardGuard.h"
#include "ui_CViewerDlg.h"

#include <QMenu>

namespace viewer::window {

using viewer::card::CardSession;
using viewer::dialogs::HandOnChoices;

void CViewerDlg::OnSaveScreen()
{
    // Focus returns to the tree both before and after the save, whatever the capture does with it
    // in between.
    FocusTree();
    m_capture->SaveToFile(m_session.Display().LabelText(RecordDisplay::kCaption),
                          CardGuard(m_session.Card().DataRoot()));
    FocusTree();
}

void CViewerDlg::OnCopyScreen()
{
    m_capture->CopyToClipboard();
    FocusTree();
}

void CViewerDlg::RefreshScreenArea()
{
    // OnPaint draws the record onto the canvas and presents it, doing nothing while minimised;
    // repaint then redraws the widget at once rather than waiting for the event loop.
    activateWindow();
    OnPaint();
    repaint();
}

void CViewerDlg::ConnectHandOnCommands()
{
    // While the session is busy, the folder and hand-on commands are greyed; they come back when
    // BusyChanged reports false.
    connect(&m_session, &CardSession::BusyChanged, this, [this](bool busy) { EnableCardCommands(!busy); });
    connect(m_ui->actionSavePictures, &QAction::triggered, this, [this] { m_handOn->SavePictures(); });
    connect(m_ui->actionMakeReport, &QAction::triggered, this, [this] { m_handOn->MakeReport(); });
    connect(m_ui->actionSaveTable, &QAction::triggered, this, [this] { m_handOn->SaveTable(); });
}

void CViewerDlg::UseHandOnChoices(HandOnChoices& choices)
{
    m_handOn->UseChoices(choices);
}

bool CViewerDlg::HandOnRunning() const
{
    // Hand-on counts as running whenever the session is busy, the same flag that greys the card
    // commands.
    return m_session.Busy();
}

void CViewerDlg::EnableCardCommands(bool enable)
{
    // Screen save and copy are not here: EnableExportCommands sets those from whether a record is
    // shown.
    m_ui->actionSelectFolder->setEnabled(enable);
    m_ui->m_folderButton->setEnabled(enable);
    m_ui->actionSavePictures->setEnabled(enable);
    m_ui->actionMakeReport->setEnabled(enable);
    m_ui->actionSaveTable->setEnabled(enable);
}

void CViewerDlg::AddViewMenu()
{
    auto* viewMenu = new QMenu(QStringLiteral("表示(&V)"), m_ui->m_menuBar);
    viewMenu->setObjectName("menuView");
    // Inserted just before the options menu's action, so this menu sits to its left.
    m_ui->m_menuBar->insertMenu(m_ui->menuOptions->menuAction(), viewMenu);
    QAction* results = viewMenu->addAction(QStringLiteral("読み込み結果(&L)..."));
    results->setObjectName("actionLoadResults");
    results->setToolTip(QStringLiteral("読み込めなかったフォルダと表示したメッセージを一覧します"));
    connect(results, &QAction::triggered, m_treePanel, &TreePanel::OpenLoadResults);
}

} // namespace viewer::window
