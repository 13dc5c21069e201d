/*
 * Remembers the folder of the last save and offers it to the next save dialog, falling back when
 * that folder no longer exists.
 */
#include "app/window/SavePlace.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace viewer::window {

QString SavePlace::Folder() const
{
    if (!m_folder.isEmpty() && QDir(m_folder).exists())
        return m_folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

void SavePlace::Remember(const QString& written)
{
    const QFileInfo info(written);
    // A saved file gives its own folder, while a path that is a folder is kept whole.
    m_folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

} // namespace viewer::window
