#include "app/dialogs/SaveFolderDialog.h"

#include "data/FileError.h"
#include "data/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>

#include <cerrno>
#include <filesystem>

namespace viewer::dialogs {

namespace {

std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

SaveFolderDialog::SaveFolderDialog(QWidget* owner, const QString& initial, const CardGuard& card, Messages& messages)
    : QFileDialog(owner, QStringLiteral("保存先のフォルダを選択してください"), initial), m_card(card), m_messages(messages)
{
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setOption(QFileDialog::DontUseNativeDialog);
    // The model's root is the folder shown, however it was reached.
    if (auto* model = findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::rootPathChanged, this, &SaveFolderDialog::FollowFolder);
    FollowFolder(directory().absolutePath());
}

// Inside the card the dialog makes, renames and deletes nothing.
void SaveFolderDialog::FollowFolder(const QString& folder)
{
    setOption(QFileDialog::ReadOnly, m_card.Contains(Local(QDir(folder).filePath(QStringLiteral("x")))));
}

// A typed path that is not there yet is offered to be made, then chosen.
void SaveFolderDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (chosen.size() == 1 && !QFileInfo::exists(chosen.constFirst())) {
        const QString path = QDir::cleanPath(chosen.constFirst());
        if (!m_messages.AskYesNo(Local(path) + " はありません。\nこのフォルダを作成しますか？") || !MakeFolder(path))
            return;
        selectFile(path);
    }
    QFileDialog::accept();
}

bool SaveFolderDialog::MakeFolder(const QString& path)
{
    const std::string local = Local(path);
    if (m_card.Contains(local)) {
        m_messages.ShowMessage(FileErrorText(FileErrorCause::InsideCard, local));
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(local, error);
    if (error) {
        m_messages.ShowMessage(FileErrorTextOfErrno(error.value(), local));
        return false;
    }
    return true;
}

} // namespace viewer::dialogs
