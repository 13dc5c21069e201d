/*
 * Builds and runs the main window. The constructor wires the card session, tree panel, key panel,
 * screen capture and hand-on commands onto the generated form. OnCreate claims the single-instance
 * marker named after the settings location, and OnInitDialog then reads the settings, sets the
 * icons, scans the start folder and draws the first screen. OnCreate must run before OnInitDialog,
 * because ReadSettings reads the path and name that OnCreate stores. The exit button, the menu
 * command and closing the window all ask the same yes/no question before the window ends.
 */
#include "app/window/CViewerDlg.h"

#include "app/desktop/SettingsLocation.h"
#include "app/dialogs/CAboutDlg.h"
#include "app/dialogs/COptionDlg.h"
#include "app/settings/StartUpSettings.h"
#include "app/window/HandOnCommands.h"
#include "app/window/KeyPanel.h"
#include "app/window/MeterTreeView.h"
#include "app/window/ScreenCapture.h"
#include "app/window/ScreenView.h"
#include "app/window/TreePanel.h"
#include "app/window/ViewerIcons.h"
#include "data/Messages.h"
#include "screens/Font.h"
#include "ui_CViewerDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QVBoxLayout>

// The pictures live in a static library, so their registration is pulled in
// by hand (outside any namespace, as the macro requires).
static void InitResources()
{
    Q_INIT_RESOURCE(viewer);
}

namespace viewer::window {

using viewer::card::CardSession;
using viewer::desktop::ComputeSettingsLocation;
using viewer::desktop::SettingsLocation;
using viewer::dialogs::CAboutDlg;
using viewer::dialogs::COptionDlg;
using viewer::dialogs::FolderChooser;
using viewer::settings::ProfileFile;
using viewer::settings::ReadStartUpSettings;
using viewer::settings::ScanFolderOf;
using viewer::settings::StartUpSettings;

namespace {

// Asked by both OnExit and closeEvent, so every way of leaving the window shows the same question.
const char* const kExitQuestion = "KR80A/80 CSV ビューアを終了します\nよろしいですか？";
// Shown by OnCreate when the marker is already held, after the folder has been handed to the
// running copy.
const char* const kSecondCopy = "多重起動は禁止されています";

} // namespace

// Members are built in declaration order, so m_session exists before m_ui and before the panels
// below take references to it.
CViewerDlg::CViewerDlg(Messages& messages, FolderChooser& folderChooser)
    : m_session(messages), m_ui(std::make_unique<Ui::CViewerDlg>()), m_messages(messages),
      m_folderChooser(folderChooser)
{
    // The pictures must be registered before any ViewerIcon or ViewerLogo call looks them up.
    InitResources();
    m_ui->setupUi(this);
    // A QDialog has no menu-bar slot of its own, so the bar is put into the window's layout.
    m_ui->m_windowLayout->setMenuBar(m_ui->m_menuBar);
    // Reading a card takes a moment; the pointer says so.
    connect(&m_session, &CardSession::AboutToOpen, this, [] { QApplication::setOverrideCursor(Qt::WaitCursor); });
    // Opened undoes the override pushed by AboutToOpen; override cursors stack, so each
    // AboutToOpen needs its Opened.
    connect(&m_session, &CardSession::Opened, this, [] { QApplication::restoreOverrideCursor(); });
    // The panels and commands take the form's widgets, so they can only be made after setupUi.
    m_treePanel = new TreePanel(*m_ui, *this, m_session);
    // The callback is asked at each use whether the display shows a record, so the answer follows
    // the session as it changes.
    m_keys = new KeyPanel(*m_ui, *this, [this] { return m_session.Display().ShowsRecord(); });
    // The capture is handed RefreshScreenArea to call whenever the screen area must be drawn
    // again.
    m_capture = std::make_unique<ScreenCapture>(*this, *m_ui->m_screenAreaFrame, m_messages, m_savePlace,
                                                [this] { RefreshScreenArea(); });
    // m_strIniPath and m_strAppName are still empty here; only OnCreate sets them.
    m_handOn = std::make_unique<HandOnCommands>(*this, m_session, m_messages, m_savePlace, m_strIniPath, m_strAppName);
    AddViewMenu();
    InstallJudging();
    // The result is a fixed-size dialog with a title, a system menu, and minimize and close
    // buttons, but no maximize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    m_hIcon = ViewerIcon("app");
    // The connections come last, once every panel they link to exists.
    ConnectCommands();
    ConnectOutsideFolders();
    ConnectRecentFolders();
    ConnectMountWatcher();
}

CViewerDlg::~CViewerDlg()
{
    // OnInitDialog installs this object as a filter on the whole application; it has to come off
    // before the object is gone.
    qApp->removeEventFilter(this);
    // The marker is held only when OnCreate acquired it.
    if (m_hMutex.Held())
        m_hMutex.Release();
}

bool CViewerDlg::OnCreate()
{
    // Both the settings file path and the name of the single-instance marker come from here.
    const SettingsLocation location = ComputeSettingsLocation();
    m_strAppName = location.m_strAppName;
    m_strIniPath = location.m_strIniPath;
    // Another copy holds the marker. The folder named on the command line goes to that copy, and
    // false tells the caller to end without showing this window.
    if (!m_hMutex.Acquire(m_strAppName)) {
        HandOverToRunningCopy();
        m_messages.ShowMessage(kSecondCopy);
        return false;
    }
    // Only the copy that holds the marker listens for later starts.
    ListenForLaterStarts();
    return true;
}

void CViewerDlg::OnInitDialog()
{
    setWindowIcon(m_hIcon);
    m_pOptionDlg = std::make_unique<COptionDlg>(m_messages, m_folderChooser, nullptr);
    m_pOptionDlg->setWindowIcon(m_hIcon);
    // ReadSettings needs the path from OnCreate, and ReadJudging follows it because it takes its
    // choice from the settings.
    ReadSettings();
    ReadJudging();
    m_ui->m_enterButton->setIcon(ViewerIcon("enter"));
    m_ui->m_shiftButton->setIcon(ViewerIcon("shift"));
    m_ui->m_exitButton->setIcon(ViewerIcon("exit"));
    m_keys->UpdateArrowIcons();
    const bool takenFromCommandLine = TakeFolderToOpen();
    // The label shows the folder as read or as taken from the command line, before ScanFolderOf
    // may change m_strStartFolder below.
    m_ui->m_dataRootLabel->setText(QFile::decodeName(QByteArray::fromStdString(m_strStartFolder)));
    // A folder from the command line is scanned as given; the one from the settings goes through
    // ScanFolderOf first.
    if (!takenFromCommandLine)
        m_strStartFolder = ScanFolderOf(m_strStartFolder);
    // A font problem is reported, but start-up goes on.
    if (const std::string problem = FontProblem(); !problem.empty())
        m_messages.ShowMessage(problem);
    ScanDataRoot(m_strStartFolder);
    // The screen starts cleared and framed before anything is selected.
    ClearScreen(Screen().Canvas());
    FrameScreen(Screen().Canvas());
    Screen().Present();
    m_ui->m_saveButton->setIcon(ViewerIcon("save"));
    m_ui->m_copyButton->setIcon(ViewerIcon("copy"));
    m_ui->m_folderButton->setIcon(ViewerIcon("folder-open"));
    // The blank panel covers the screen inset by one pixel on each side, so the frame drawn just
    // before stays visible; a screen at 0,0 of 320×240 gets a panel at 1,1 of 318×238.
    LayBlankPanel();
    // The logo is drawn at the label's content size and the window's device pixel ratio, so it
    // stays sharp on high-density screens.
    m_ui->m_logo->setPixmap(ViewerLogo(m_ui->m_logo->contentsRect().size(), devicePixelRatioF()));
    // From here on, every event of the application passes through eventFilter first.
    qApp->installEventFilter(this);
    // The tree takes the focus; having no selection yet, it selects its first
    // item, a kind heading, so the window starts showing nothing.
    FocusTree();
    // This runs only when focusing left no current item and the tree has rows; an empty card
    // leaves no selection.
    if (!m_ui->m_tree->currentIndex().isValid() && m_ui->m_tree->model()->rowCount() > 0)
        m_ui->m_tree->setCurrentIndex(m_ui->m_tree->model()->index(0, 0));
}

void CViewerDlg::ReadSettings()
{
    // The settings path is turned back into the file system's byte form for ProfileFile.
    const ProfileFile file(QFile::encodeName(m_strIniPath).toStdString());
    const StartUpSettings settings = ReadStartUpSettings(file.Values(), m_strAppName.toStdString());
    m_nUseDefaultFolder = settings.m_nUseDefaultFolder;
    m_nUseLastFolder = settings.m_nUseLastFolder;
    m_strDefaultFolder = settings.m_strDefaultFolder;
    m_nFolderAlert = settings.m_nFolderAlert;
    m_strStartFolder = settings.m_strStartFolder;
}

void CViewerDlg::LayBlankPanel()
{
    const QRect screen = Screen().geometry();
    m_ui->m_blankPanel->setGeometry(screen.adjusted(1, 1, -1, -1));
    m_ui->m_blankPanel->raise();
    m_ui->m_blankPanel->show();
}

ScreenView& CViewerDlg::Screen() const
{
    // This is valid only after setupUi has run in the constructor.
    return *m_ui->m_screen;
}

void CViewerDlg::ConnectCommands()
{
    connect(m_keys, &KeyPanel::ArrowPressed, this, &CViewerDlg::ActOnArrow);
    connect(m_keys, &KeyPanel::EnterPressed, this, &CViewerDlg::PressEnterKey);
    // Page keys from the tree act as unshifted arrows.
    connect(m_treePanel, &TreePanel::PageKey, this, [this](InstrumentKey key) { ActOnArrow(key, false); });
    connect(m_treePanel, &TreePanel::CurrentChanged, this, &CViewerDlg::OnSelChangedTree);
    // Each command's button and menu action lead to the same slot.
    connect(m_ui->m_exitButton, &QPushButton::clicked, this, &CViewerDlg::OnExit);
    connect(m_ui->actionExit, &QAction::triggered, this, &CViewerDlg::OnExit);
    ConnectFolderCommands();
    ConnectHandOnCommands();
    connect(m_ui->m_saveButton, &QPushButton::clicked, this, &CViewerDlg::OnSaveScreen);
    connect(m_ui->actionSaveScreen, &QAction::triggered, this, &CViewerDlg::OnSaveScreen);
    connect(m_ui->m_copyButton, &QPushButton::clicked, this, &CViewerDlg::OnCopyScreen);
    connect(m_ui->actionCopyScreen, &QAction::triggered, this, &CViewerDlg::OnCopyScreen);
    connect(m_ui->actionAbout, &QAction::triggered, this, &CViewerDlg::OnAbout);
}

void CViewerDlg::OnExit()
{
    // Only a yes ends exec through accept; otherwise the window stays open.
    if (m_messages.AskYesNo(kExitQuestion))
        accept();
}

void CViewerDlg::OnAbout()
{
    // The box is modal: exec returns when it closes, and it goes with this scope.
    CAboutDlg about(this);
    about.exec();
}

void CViewerDlg::closeEvent(QCloseEvent* event)
{
    // A no ignores the event, so the window stays open; a yes lets QDialog close it.
    if (m_messages.AskYesNo(kExitQuestion))
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace viewer::window
