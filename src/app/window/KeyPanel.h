#pragma once

#include "screens/KeyRepeat.h"

#include <QObject>

#include <functional>

class QAbstractButton;
class QEvent;
class QKeyEvent;
class QTimer;
class QWidget;
namespace Ui {
class CViewerDlg;
}

namespace viewer::window {

// The meter's keys on the window: the four arrow buttons, the Enter and シフト
// buttons, and the keyboard's arrows, Enter, Shift and Esc. An arrow button
// held down repeats its key half a second after the press, then ten times a
// second, while the pointer stays on it. What a key does is the window's: it
// hears ArrowPressed and EnterPressed, with the shift as it is then. After an
// on-screen button, the focus goes back to the tree.
class KeyPanel : public QObject {
    Q_OBJECT
public:
    // What the repeat of a held arrow button reads the time from.
    using RepeatClock = std::function<KeyRepeat::Time()>;

    // `ui` is the window's form; `showsRecord` tells whether a record is
    // shown, for ← and → are the tree's own (folding) while none is.
    KeyPanel(Ui::CViewerDlg& ui, QWidget& window, std::function<bool()> showsRecord);

    bool ShiftOn() const;
    // The arrow buttons' pictures with or without the shift.
    void UpdateArrowIcons();
    // The repeat times itself by `clock` (the steady clock unless told
    // otherwise); its timer still runs on the event loop.
    void UseRepeatClock(RepeatClock clock);
    // The window's filter of the events of its thread: keys and the arrow
    // buttons' mouse. True when the event is used up here.
    bool Filter(QObject* watched, QEvent* event);

signals:
    void ArrowPressed(InstrumentKey key, bool shift);
    void EnterPressed(bool shift);

private:
    void PressArrow(InstrumentKey key, bool fromButton);
    void PressEnter();
    void FocusTree();
    bool KeyPress(QKeyEvent* event);
    bool KeyRelease(QKeyEvent* event);
    void TrackArrowCapture(QObject* watched, QEvent* event);
    void ReleaseArrowCapture();
    QAbstractButton* HeldButton();
    void OnRepeatTimer();
    // Runs the repeat timer until the next repeated action, if one can come.
    void ScheduleRepeat();

    Ui::CViewerDlg& m_ui;
    QWidget& m_window;
    std::function<bool()> m_showsRecord;
    // The arrow button held with the mouse; m_repeat times its repeats.
    QAbstractButton* m_pHeldButton = nullptr;
    KeyRepeat m_repeat;
    RepeatClock m_repeatClock;
    QTimer* m_repeatTimer = nullptr;
};

} // namespace viewer::window
