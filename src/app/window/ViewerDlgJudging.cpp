// Judging the card against the limits a technician works to: the choice of
// profiles read at start and changed by the 判定基準 dialog, and the line
// under the screen that gives the shown record's verdict.
#include "app/window/CViewerDlg.h"

#include "app/card/CardVerdicts.h"
#include "app/dialogs/LimitsDialog.h"
#include "app/settings/JudgingSettings.h"
#include "app/window/MeterTreeView.h"
#include "app/window/TreePanel.h"
#include "data/FileError.h"
#include "data/Messages.h"
#include "judging/LimitsFile.h"
#include "ui_CViewerDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <cerrno>

namespace viewer::window {

using viewer::card::CardSession;
using viewer::dialogs::LimitsDialog;
using viewer::settings::JudgingSettings;
using viewer::settings::JudgingSettingsValues;
using viewer::settings::ProfileFile;
using viewer::settings::ProfileValues;
using viewer::settings::ReadJudgingSettings;

namespace {

std::string LimitsNotSavedText(int error, const std::string& path)
{
    if (error == EEXIST)
        return "判定基準ファイル " + path + " に誤りがあるため、書き換えませんでした。\nファイルを直してから、もう一度保存してください。";
    return "判定基準を保存できませんでした。\n" + FileErrorText(FileErrorCauseFromErrno(error), path);
}

} // namespace

void CViewerDlg::InstallJudging()
{
    m_verdictLine = new QLabel(this);
    m_verdictLine->setObjectName("m_verdictLine");
    m_verdictLine->setTextFormat(Qt::PlainText);
    m_verdictLine->setFrameShape(QFrame::Panel);
    m_verdictLine->setFrameShadow(QFrame::Sunken);
    m_ui->m_windowLayout->addWidget(m_verdictLine);
    auto* limits = new QAction(QStringLiteral("判定基準(&J)..."), this);
    limits->setObjectName("actionLimits");
    m_ui->menuOptions->addAction(limits);
    connect(limits, &QAction::triggered, this, &CViewerDlg::ShowLimits);
    connect(&m_session, &CardSession::ChoiceChanged, this, [this] {
        m_treePanel->View().viewport()->update();
        ShowVerdictLine();
    });
}

// The limits file lies beside the settings file.
std::string CViewerDlg::LimitsPath() const
{
    return QFile::encodeName(QFileInfo(m_strIniPath).dir().filePath(QStringLiteral("limits.txt"))).toStdString();
}

// A limits file with an error is said, and nothing is judged with it: the
// file stays for its owner to mend.
void CViewerDlg::ReadJudging()
{
    judging::ProfileChoice choice;
    auto profiles = judging::ReadLimitsFile(LimitsPath());
    if (const auto* error = std::get_if<judging::LimitsError>(&profiles)) {
        m_messages.ShowMessage(judging::LimitsErrorText(*error));
        choice.profiles.clear();
    } else {
        choice.profiles = std::get<judging::Profiles>(std::move(profiles));
    }
    const ProfileFile file(QFile::encodeName(m_strIniPath).toStdString());
    const JudgingSettings settings = ReadJudgingSettings(file.Values(), m_strAppName.toStdString());
    if (!settings.defaultProfile.empty())
        choice.defaultProfile = settings.defaultProfile;
    choice.folderProfiles = settings.folderProfiles;
    m_session.SetChoice(std::move(choice));
}

void CViewerDlg::ShowVerdictLine()
{
    QString text;
    if (m_session.Display().ShowsRecord()) {
        if (const card::CardVerdicts::Mark* mark = m_session.Verdicts().Record(m_treePanel->CurrentItemId()))
            text = QStringLiteral("判定: ") + QString::fromStdString(card::MarkText(*mark));
    }
    m_verdictLine->setText(text);
    m_verdictLine->setToolTip(text);
}

// オプション → 判定基準: the profiles, the default and each folder's; what
// is chosen judges the card at once and is kept (profiles in the limits
// file, the choice in the settings).
void CViewerDlg::ShowLimits()
{
    std::vector<std::string> folders;
    for (const int heading : m_session.Card().KindRoots())
        for (const int folder : m_session.Card().Children(heading))
            if (const std::string name = m_session.Card().Label(folder);
                std::find(folders.begin(), folders.end(), name) == folders.end())
                folders.push_back(name);
    LimitsDialog dialog(m_session.Choice(), folders, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const judging::ProfileChoice choice = dialog.Choice();
    if (choice.profiles != m_session.Choice().profiles) {
        if (const int error = judging::WriteLimitsFile(LimitsPath(), choice.profiles))
            m_messages.ShowMessage(LimitsNotSavedText(error, LimitsPath()));
    }
    const JudgingSettings settings{choice.defaultProfile, choice.folderProfiles};
    const std::string section = m_strAppName.toStdString();
    UpdateSettings([&](const ProfileValues& values) { return JudgingSettingsValues(settings, values, section); });
    m_session.SetChoice(choice);
}

} // namespace viewer::window
