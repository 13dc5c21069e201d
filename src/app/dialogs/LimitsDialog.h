#pragma once

#include "judging/ProfileChoice.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace viewer::dialogs {

// オプション → 判定基準: the limit profiles in a table (copied, added,
// removed and edited), the default profile, and a profile for each
// measurement folder of the card that should not take the default. OK is
// taken only when every limit is a number and no lower limit lies above its
// upper one; Choice() is then what was chosen.
class LimitsDialog : public QDialog {
public:
    LimitsDialog(const judging::ProfileChoice& choice, const std::vector<std::string>& folders, QWidget* parent);

    judging::ProfileChoice Choice() const { return m_choice; }

    void accept() override;

private:
    void ShowProfile(int row);
    // The edits of the profile shown back into m_profiles; false, with the
    // reason said, when a limit is not a number or the range is upside down.
    bool TakeProfile();
    void CopyProfile();
    void AddProfile();
    void RemoveProfile();
    void FillProfileNames();
    QString CheckNames() const;

    judging::Profiles m_profiles;
    std::vector<std::string> m_folders;
    judging::ProfileChoice m_choice;
    int m_shown = -1;
    QListWidget* m_profileList = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_source = nullptr;
    QTableWidget* m_limits = nullptr;
    QComboBox* m_default = nullptr;
    QTableWidget* m_folderTable = nullptr;
};

} // namespace viewer::dialogs
