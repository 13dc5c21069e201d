/*
 * Runs the options dialog on public members that the caller fills with SetValues and reads back
 * after DoModal returns Accepted. DoModal first runs OnInitDialog, which copies the members into
 * the check boxes and greys the start-folder controls while "last folder" is checked. The check
 * boxes go back to the members only through DoDataExchange(true), from OnOK and around the folder
 * chooser. Within the dialog the folder member changes only in OnBrowse, once the chosen folder
 * passes the instrument-folder check or the user accepts it anyway.
 */
#include "app/dialogs/COptionDlg.h"

#include "app/card/FolderChoice.h"
#include "app/dialogs/FolderChooser.h"
#include "data/CardText.h"
#include "data/Messages.h"
#include "ui_COptionDlg.h"

#include <QFile>

namespace viewer::dialogs {

using viewer::card::IsInstrumentFolder;
using viewer::card::OfferInstrumentFolder;
using viewer::card::kNoFolderChosen;
using viewer::card::kNotInstrumentFolder;

namespace {

const char* const kNoStartFolder =
    "フォルダが選択されていません。\n起動フォルダ指定オプションを有効にする場合\nフォルダを指定してください。";

} // namespace

COptionDlg::COptionDlg(Messages& messages, FolderChooser& chooser, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::COptionDlg>()), m_messages(messages), m_chooser(chooser)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    connect(m_ui->m_lastFolderCheck, &QCheckBox::clicked, this, &COptionDlg::OnLastFolderCheck);
    connect(m_ui->m_browseButton, &QPushButton::clicked, this, &COptionDlg::OnBrowse);
    connect(m_ui->m_okButton, &QPushButton::clicked, this, &COptionDlg::OnOK);
    connect(m_ui->m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

COptionDlg::~COptionDlg() = default;

void COptionDlg::SetValues(const std::string& defaultFolder, int useLastFolder, int useDefaultFolder,
                           int folderAlert)
{
    m_strDefaultFolder = defaultFolder;
    m_nUseLastFolder = useLastFolder;
    m_nUseDefaultFolder = useDefaultFolder;
    m_nFolderAlert = folderAlert;
}

int COptionDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void COptionDlg::DoDataExchange(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_nUseDefaultFolder = m_ui->m_defaultFolderCheck->isChecked() ? 1 : 0;
        m_nUseLastFolder = m_ui->m_lastFolderCheck->isChecked() ? 1 : 0;
        m_nFolderAlert = m_ui->m_folderAlertCheck->isChecked() ? 1 : 0;
        return;
    }
    ShowDefaultFolder();
    // Only 1 shows as checked; any other value shows unchecked and is saved back as 0.
    m_ui->m_defaultFolderCheck->setChecked(m_nUseDefaultFolder == 1);
    m_ui->m_lastFolderCheck->setChecked(m_nUseLastFolder == 1);
    m_ui->m_folderAlertCheck->setChecked(m_nFolderAlert == 1);
}

void COptionDlg::OnInitDialog()
{
    DoDataExchange(false);
    ShowDefaultFolder();
    const bool lastFolder = m_nUseLastFolder == 1;
    // "Use last folder" wins over the start folder: while it is checked, the start folder's box,
    // field and button are greyed.
    EnableDefaultFolder(!lastFolder);
    m_ui->m_lastFolderCheck->setChecked(lastFolder);
    // A checked box keeps its check while greyed.
    if (m_nUseDefaultFolder == 1)
        m_ui->m_defaultFolderCheck->setChecked(true);
    m_ui->m_lastFolderCheck->setFocus(Qt::OtherFocusReason);
}

void COptionDlg::OnLastFolderCheck()
{
    // Runs when the box is clicked, so the start-folder controls follow its new state at once.
    EnableDefaultFolder(!m_ui->m_lastFolderCheck->isChecked());
}

void COptionDlg::OnBrowse()
{
    // The boxes are saved before the chooser runs, so the DoDataExchange(false) after it shows
    // them as the user left them rather than as they were at the start.
    DoDataExchange(true);
    std::string chosen;
    const bool confirmed = m_chooser.BrowseForFolder(this, m_strDefaultFolder, chosen);
    DoDataExchange(false);
    if (!confirmed)
        return;
    // A confirmed but empty choice only brings a message; the folder stays as it was.
    if (chosen.empty()) {
        m_messages.ShowMessage(kNoFolderChosen);
        return;
    }
    // The check box as it stands now, not the saved setting.
    if (OfferInstrumentFolder(m_messages, chosen) || !m_ui->m_folderAlertCheck->isChecked()
        || IsInstrumentFolder(Trim(chosen)) || m_messages.AskYesNo(kNotInstrumentFolder)) {
        // Reached when OfferInstrumentFolder returns true, the warning box is unchecked, the
        // trimmed path is an instrument folder, or the user answers Yes; the tests stop at the
        // first true one.
        m_strDefaultFolder = chosen;
        ShowDefaultFolder();
    }
}

void COptionDlg::OnOK()
{
    // A start folder is required only while its box is checked; the dialog stays open behind the
    // message.
    if (m_ui->m_defaultFolderCheck->isChecked() && m_ui->m_defaultFolderEdit->text().isEmpty()) {
        m_messages.ShowMessage(kNoStartFolder);
        return;
    }
    // The boxes are saved and the dialog accepted only once that check has passed.
    DoDataExchange(true);
    accept();
}

void COptionDlg::EnableDefaultFolder(bool enable)
{
    m_ui->m_defaultFolderEdit->setEnabled(enable);
    m_ui->m_browseButton->setEnabled(enable);
    m_ui->m_defaultFolderCheck->setEnabled(enable);
}

void COptionDlg::ShowDefaultFolder()
{
    // The folder is kept as bytes in the file system's encoding and decoded only for display;
    // cursor position 0 shows the start of a long path.
    m_ui->m_defaultFolderEdit->setText(QFile::decodeName(QByteArray::fromStdString(m_strDefaultFolder)));
    m_ui->m_defaultFolderEdit->setCursorPosition(0);
}

} // namespace viewer::dialogs
