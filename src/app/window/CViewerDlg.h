#pragma once

#include "app/card/CardSession.h"
#include "app/desktop/MountTable.h"
#include "app/desktop/SingleInstance.h"
#include "app/settings/ProfileFile.h"
#include "app/window/SavePlace.h"
#include "screens/KeyRepeat.h"
#include "screens/RecordDisplay.h"

#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace viewer::desktop {
class InsertedMedia;
class MountWatcher;
class RunningCopyLink;
}
namespace viewer::dialogs {
class COptionDlg;
class FolderChooser;
class HandOnChoices;
class HelpWindow;
}
namespace viewer::window {
class HandOnCommands;
class KeyPanel;
class ScreenCapture;
class ScreenView;
class TreePanel;
class ZoomCommands;
}
class Messages;
class QLabel;
class QMenu;
namespace Ui {
class CViewerDlg;
}

namespace viewer::window {

// The main window: the navigation tree, the meter's screen with its labels,
// the meter's keys and the command buttons, and the menu bar.
//
// Start-up: construct, then OnCreate (settings folder and single-instance
// marker; false means another copy runs and the program must end without a
// window), then OnInitDialog (reads the settings file OnCreate located), then
// exec(). Teardown is the destructor.
// Everything runs on the user-interface thread.
class CViewerDlg : public QDialog {
    Q_OBJECT
public:
    // What the auto-repeat of a held arrow button reads the time from.
    using RepeatClock = std::function<KeyRepeat::Time()>;

    // `messages` shows every message of the window and of the card scan;
    // `folderChooser` serves folder selection and the options dialog.
    CViewerDlg(Messages& messages, dialogs::FolderChooser& folderChooser);
    ~CViewerDlg() override;

    bool OnCreate();
    void OnInitDialog();

    // The tree's selection changed: show the selected item.
    void OnSelChangedTree();
    // Puts the shown screen (or the white face) with its frame on the screen
    // window. The meter's name for it; it is called, not a paint event.
    void OnPaint();

    // The repeat of a held arrow button times itself by `clock` (the steady
    // clock unless told otherwise); its timer still runs on the event loop.
    void UseRepeatClock(RepeatClock clock);

    // Folder button and menu command: choose a folder, remember it, scan it.
    void SelectDataFolder();
    // A folder chosen outside the chooser (command line, drop, another copy):
    // the same questions as a choice in the chooser, then opened.
    void OpenChosenFolder(const std::string& path);
    // Opens a folder already agreed to: remembers it and scans it.
    void OpenDataFolder(const std::string& folder);
    // The folder named on the command line (before OnCreate): handed to a
    // copy that runs, else taken by OnInitDialog in place of the start-up
    // folder (after the questions of a folder choice).
    void SetFolderToOpen(const std::string& folder);
    // Menu command: the options dialog; OK writes its four settings.
    void ShowOptions();

    // Exit button and menu command: asks, then ends the window.
    void OnExit();
    // Save and copy buttons and menu commands: the screen area with its
    // labels, as on display, to a bitmap file chosen by the user or to the
    // clipboard.
    void OnSaveScreen();
    void OnCopyScreen();
    // Help menu commands: the version box; the manual in a window of its own.
    void OnAbout();
    void OnManual();

    // Whether a hand-on job (pictures, report, table) is still at work.
    bool HandOnRunning() const;
    // The card on display and the job that reads it.
    card::CardSession& Session() { return m_session; }
    // The hand-on dialogs answered by `choices` (kept by the caller) instead
    // of the real ones.
    void UseHandOnChoices(dialogs::HandOnChoices& choices);

protected:
    // The keyboard filter of every event of the window's thread.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A folder dropped on the window opens as a folder choice does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString m_strAppName;
    QString m_strIniPath;
    std::string m_strStartFolder;
    std::string m_strDefaultFolder;
    int m_nUseDefaultFolder = 0;
    int m_nUseLastFolder = 0;
    int m_nFolderAlert = 1;
    // The card on display, its screens, the navigator that steps ↑ ↓ through
    // the items the tree shows (folded and filtered as the view has them), and
    // the hand-on job that reads it. Stopped and destroyed after the widgets.
    card::CardSession m_session;

    void ConnectCommands();
    bool AgreesToExit();
    void ConnectFolderCommands();
    void ConnectHandOnCommands();
    void AddViewMenu();
    bool TakesChosenFolder(std::string& chosen);
    bool TakeFolderToOpen();
    void ConnectOutsideFolders();
    void ConnectRecentFolders();
    void ShowFolderHint();
    void FillRecentMenu();
    // The folder opened becomes the last folder and the newest recent one.
    void RememberOpenedFolder(const std::string& folder);
    bool HandOverToRunningCopy() const;
    void ListenForLaterStarts();
    void OnReachedByLaterStart(const QByteArray& folder);
    void ConnectMountWatcher();
    void OnUnmounted(const std::vector<desktop::MountEntry>& gone);
    bool OfferInsertedCard(const std::string& folder);
    // Notes which mount holds the data root about to be shown.
    void NoteCardMount(const std::string& dataRoot);
    // The line at the window's foot; an empty text hides it.
    void ShowStatusLine(const QString& text);
    // While a job reads the card, nothing may scan another one or start more work.
    void EnableCardCommands(bool enable);
    void WriteSettings(const std::vector<settings::ProfileFile::Setting>& values);
    // Settings made from the file's values under its writer's lock, in one write.
    void UpdateSettings(const settings::ProfileFile::Change& change);
    void ReadSettings();
    // Shows the card at `dataRoot`; false when the session keeps the one shown.
    bool ScanDataRoot(const std::string& dataRoot);
    void ShowLabels();
    void EnableExportCommands(bool enable);
    void LayBlankPanel();
    void ShowLogo();
    void InstallJudging();
    std::string LimitsPath() const;
    // The profiles from the limits file and the choice from the settings.
    void ReadJudging();
    // The line under the screen: the shown record's verdict and its reasons.
    void ShowVerdictLine();
    void ShowLimits();

    ScreenView& Screen() const;
    // The meter's keys on the shown screen or the tree, as the navigator says.
    void ActOnArrow(InstrumentKey key, bool shift);
    void PressEnterKey(bool shift);
    void ShowNavigatorSelection();
    void FocusTree();
    // The screen area shows the current picture, also where a dialog covered it a moment before.
    void RefreshScreenArea();

    std::unique_ptr<Ui::CViewerDlg> m_ui;
    Messages& m_messages;
    dialogs::FolderChooser& m_folderChooser;
    // One dialog object for every display; a window of its own.
    std::unique_ptr<dialogs::COptionDlg> m_pOptionDlg;
    // The window's icon (the meter's name for its icon handle).
    QIcon m_hIcon;
    // The marker of the running copy: a file lock, under the meter's name for its mutex.
    desktop::SingleInstance m_hMutex;
    // The tree with its filter field and the line of what the scan left out.
    TreePanel* m_treePanel = nullptr;
    // The meter's keys and the repeat of a held arrow button.
    KeyPanel* m_keys = nullptr;
    SavePlace m_savePlace;
    std::unique_ptr<ScreenCapture> m_capture;
    std::unique_ptr<HandOnCommands> m_handOn;
    // The zoom of the client area, its menu and keys.
    ZoomCommands* m_zoom = nullptr;
    std::string m_strFolderToOpen;
    // Where later starts of the program reach this window.
    desktop::RunningCopyLink* m_link = nullptr;
    QMenu* m_recentMenu = nullptr;
    // Cards inserted and removed while the window runs.
    desktop::MountWatcher* m_mountWatcher = nullptr;
    // Looks into new media for the meter's folder, off the window's thread.
    desktop::InsertedMedia* m_insertedMedia = nullptr;
    // The mount that holds the folder on display, when it was opened.
    desktop::MountEntry m_cardMount;
    QLabel* m_statusLine = nullptr;
    dialogs::HelpWindow* m_help = nullptr;
    QLabel* m_verdictLine = nullptr;
};

} // namespace viewer::window
