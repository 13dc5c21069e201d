/*
 * Sets up the version box from its designer form, fixes it at the size the form gives, and fills
 * in the logo, icon and build line.
 */
#include "app/dialogs/CAboutDlg.h"

#include "app/window/ViewerIcons.h"
#include "ui_CAboutDlg.h"

namespace viewer::dialogs {

using viewer::window::ViewerIcon;
using viewer::window::ViewerLogo;

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CAboutDlg>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // Fixed at the form's size, so the box cannot be resized.
    setFixedSize(size());
    // The logo is drawn for its label's size and the screen's pixel ratio, so it stays sharp under
    // scaling.
    m_ui->m_logo->setPixmap(ViewerLogo(m_ui->m_logo->size(), devicePixelRatioF()));
    m_ui->m_icon->setPixmap(ViewerIcon("app").pixmap(QSize(32, 32), devicePixelRatioF()));
    // The Qt version is the one running, as qVersion reports it.
    m_ui->m_buildLabel->setText(QStringLiteral("Linux 版 1.2 / Qt %1").arg(QString::fromLatin1(qVersion())));
}

CAboutDlg::~CAboutDlg() = default;

} // namespace viewer::dialogs
