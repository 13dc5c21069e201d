// The tree and what the screen window shows for its selection.
#include "app/window/CViewerDlg.h"

#include "app/window/MeterTreeView.h"
#include "app/window/ScreenView.h"
#include "app/window/TreePanel.h"
#include "app/window/WholeText.h"
#include "screens/TextCodec.h"
#include "ui_CViewerDlg.h"

#include <QEvent>

namespace viewer::window {

namespace {

QString CardText(const std::string& bytes)
{
    return QString::fromStdString(DecodeCardText(bytes));
}

} // namespace

bool CViewerDlg::ScanDataRoot(const std::string& dataRoot)
{
    // The tree's reset drops its current item without a signal: what that
    // item showed goes, as when a cleared tree loses its selection.
    const bool hadCurrent = m_treePanel->View().currentIndex().isValid();
    if (!m_session.Open(dataRoot))
        return false;
    NoteCardMount(dataRoot);
    if (hadCurrent)
        OnSelChangedTree();
    ShowFolderHint();
    m_treePanel->ShowLoadResults();
    return true;
}

void CViewerDlg::OnSelChangedTree()
{
    m_session.Navigator().Select(m_treePanel->CurrentItemId());
    ShowLabels();
    if (!m_session.Display().ShowsRecord())
        ClearScreen(Screen().Canvas());
    OnPaint();
    EnableExportCommands(m_session.Display().ShowsRecord());
    ShowVerdictLine();
}

void CViewerDlg::ShowLabels()
{
    m_ui->m_systemLabel->setText(CardText(m_session.Display().LabelText(RecordDisplay::kSystemLabel)));
    ShowWholeText(m_ui->m_numberLabel, CardText(m_session.Display().LabelText(RecordDisplay::kNumber)));
    ShowWholeText(m_ui->m_countLabel, CardText(m_session.Display().LabelText(RecordDisplay::kCount)));
    const QString caption = CardText(m_session.Display().LabelText(RecordDisplay::kCaption));
    m_ui->m_captionLabel->setText(caption);
    m_ui->m_captionLabel->setToolTip(caption.trimmed().isEmpty() ? QString() : caption);
}

void CViewerDlg::EnableExportCommands(bool enable)
{
    m_ui->m_saveButton->setEnabled(enable);
    m_ui->m_copyButton->setEnabled(enable);
    m_ui->actionSaveScreen->setEnabled(enable);
    m_ui->actionCopyScreen->setEnabled(enable);
}

void CViewerDlg::OnPaint()
{
    // A minimised window shows only its icon, which the window system draws.
    if (isMinimized())
        return;
    if (m_session.Display().ShowsRecord())
        m_ui->m_blankPanel->hide();
    m_session.Display().Paint(Screen().Canvas());
    Screen().Present();
}

void CViewerDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        OnPaint();
}

void CViewerDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnPaint();
}

} // namespace viewer::window
