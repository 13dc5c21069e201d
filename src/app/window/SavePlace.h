#pragma once

#include <QString>

namespace viewer::window {

// Where the last save of this run went (a screen, pictures, a report or a
// table): the next save dialog opens there.
class SavePlace {
public:
    // The folder of the last save, else the user's pictures folder, else home.
    QString Folder() const;
    // A save went to `written`, a folder or a file.
    void Remember(const QString& written);

private:
    QString m_folder;
};

} // namespace viewer::window
