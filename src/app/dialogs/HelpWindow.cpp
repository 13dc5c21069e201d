/*
 * Builds the help window in code: a text browser with the manual page from the program's
 * resources, turned into HTML by ManualPageHtml, above a single 閉じる button. When the resource
 * cannot be opened, the browser stays empty.
 */
#include "app/dialogs/HelpWindow.h"

#include "app/dialogs/ManualPage.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace viewer::dialogs {

namespace {

// Built into the program: the same text as the page installed for man.
constexpr const char* kManualPage = ":/manual/KR80A_Viewer.ja.1";

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName("m_helpWindow");
    setWindowTitle(QStringLiteral("使い方 - KR80A/80 CSV ビューア"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_browser->setObjectName("m_helpText");
    // Clicked links are not followed, so a click never replaces the page.
    m_browser->setOpenLinks(false);
    QFile page(QString::fromLatin1(kManualPage));
    if (page.open(QIODevice::ReadOnly))
        m_browser->setHtml(ManualPageHtml(QString::fromUtf8(page.readAll())));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    // The button closes the window rather than ending a modal run, since the window is shown
    // beside the main one.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    resize(640, 560);
}

QString HelpWindow::Html() const
{
    // toHtml gives the document as Qt holds it after parsing, not the string ManualPageHtml
    // returned.
    return m_browser->toHtml();
}

} // namespace viewer::dialogs
