#pragma once

#include "data/CardGuard.h"

#include <QFileDialog>

class Messages;

namespace viewer::dialogs {

// The chooser of a folder to save into. A folder can be made in it: with its
// new-folder button, or by typing a path that does not exist yet, which is
// offered to be made. Nothing is made in the card (`card`), which is only
// ever read: there the new-folder button is greyed and a typed new path is
// refused.
class SaveFolderDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFolderDialog(QWidget* owner, const QString& initial, const CardGuard& card, Messages& messages);

    void accept() override;

private:
    void FollowFolder(const QString& folder);
    bool MakeFolder(const QString& path);

    CardGuard m_card;
    Messages& m_messages;
};

} // namespace viewer::dialogs
