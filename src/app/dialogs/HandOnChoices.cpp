/*
 * Implements HandOnChoices with real dialogs: Qt's own file dialog as a folder chooser and as a
 * save-as box, the report dialog, an end message with 開く and 閉じる, and opening through
 * QDesktopServices. Each chooser returns false on cancel or an empty selection and then leaves its
 * output untouched.
 */
#include "app/dialogs/HandOnChoices.h"

#include "app/dialogs/FolderChooser.h"
#include "app/dialogs/ReportDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace viewer::dialogs {

bool DialogHandOnChoices::ChooseSaveFolder(QWidget* owner, const QString& initial, std::string& folder)
{
    // The icon provider is only borrowed by the dialog; it is declared first so that it outlives
    // it.
    FolderTypeNames typeNames;
    QFileDialog dialog(owner, QStringLiteral("保存先のフォルダを選択してください"), initial);
    dialog.setIconProvider(&typeNames);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Handed back as bytes in the file system's encoding, the way the viewer keeps folders
    // elsewhere.
    folder = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    return true;
}

bool DialogHandOnChoices::ChooseSaveFile(QWidget* owner, const QString& suggested, const QString& filter,
                                         QString& path)
{
    QFileDialog dialog(owner, QStringLiteral("名前を付けて保存"), suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Adds the suggested name's suffix when the user types a name without one: with report.pdf
    // suggested, typing "a" gives a.pdf.
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}

bool DialogHandOnChoices::EditReport(QWidget* owner, ReportChoice& choice)
{
    ReportDialog dialog(choice, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // `choice` is replaced only on OK; a cancel leaves it as it was.
    choice = dialog.Choice();
    return true;
}

bool DialogHandOnChoices::OfferToOpen(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    QPushButton* open = box.addButton(QStringLiteral("開く(&O)"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("閉じる"), QMessageBox::RejectRole);
    box.setDefaultButton(open);
    box.exec();
    // Esc or the close button never counts as 開く, because the clicked button is then not `open`.
    return box.clickedButton() == open;
}

void DialogHandOnChoices::Open(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace viewer::dialogs
