// The meter's keys: the on-screen buttons and the keyboard, and the repeat of
// a held arrow button.
#include "app/window/KeyPanel.h"

#include "app/window/ViewerIcons.h"
#include "ui_CViewerDlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace viewer::window {

namespace {

// The four arrow keys: the meter's key, the keyboard's key and the on-screen button.
struct ArrowKey {
    InstrumentKey key;
    int qtKey;
    QPushButton* Ui::CViewerDlg::*button;
};

constexpr ArrowKey kArrowKeys[] = {
    {InstrumentKey::Left, Qt::Key_Left, &Ui::CViewerDlg::m_leftButton},
    {InstrumentKey::Up, Qt::Key_Up, &Ui::CViewerDlg::m_upButton},
    {InstrumentKey::Right, Qt::Key_Right, &Ui::CViewerDlg::m_rightButton},
    {InstrumentKey::Down, Qt::Key_Down, &Ui::CViewerDlg::m_downButton},
};

// The arrow key whose `field` is `value`, or none.
template <class Field, class Value>
const ArrowKey* FindArrow(Field ArrowKey::*field, const Value& value)
{
    const auto found = std::find_if(std::begin(kArrowKeys), std::end(kArrowKeys),
                                    [&](const ArrowKey& arrow) { return arrow.*field == value; });
    return found == std::end(kArrowKeys) ? nullptr : found;
}


KeyRepeat::Time SteadyNow()
{
    return std::chrono::duration_cast<KeyRepeat::Time>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

KeyPanel::KeyPanel(Ui::CViewerDlg& ui, QWidget& window, std::function<bool()> showsRecord)
    : QObject(&window), m_ui(ui), m_window(window), m_showsRecord(std::move(showsRecord)),
      m_repeatTimer(new QTimer(this))
{
    m_repeatTimer->setObjectName("m_repeatTimer");
    m_repeatTimer->setSingleShot(true);
    m_repeatTimer->setTimerType(Qt::PreciseTimer);
    connect(m_repeatTimer, &QTimer::timeout, this, &KeyPanel::OnRepeatTimer);
    UseRepeatClock({});
    connect(m_ui.m_upButton, &QPushButton::clicked, this, [this] { PressArrow(InstrumentKey::Up, true); });
    connect(m_ui.m_downButton, &QPushButton::clicked, this, [this] { PressArrow(InstrumentKey::Down, true); });
    connect(m_ui.m_leftButton, &QPushButton::clicked, this, [this] { PressArrow(InstrumentKey::Left, true); });
    connect(m_ui.m_rightButton, &QPushButton::clicked, this, [this] { PressArrow(InstrumentKey::Right, true); });
    connect(m_ui.m_enterButton, &QPushButton::clicked, this, &KeyPanel::PressEnter);
    connect(m_ui.m_shiftButton, &QPushButton::clicked, this, [this] {
        UpdateArrowIcons();
        FocusTree();
    });
}

bool KeyPanel::Filter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return KeyRelease(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        TrackArrowCapture(watched, event);
        return false;
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
        if (watched == &m_window)
            ReleaseArrowCapture();
        return false;
    default:
        return false;
    }
}

void KeyPanel::PressArrow(InstrumentKey key, bool fromButton)
{
    emit ArrowPressed(key, ShiftOn());
    if (fromButton)
        FocusTree();
}

void KeyPanel::PressEnter()
{
    emit EnterPressed(ShiftOn());
    FocusTree();
}

void KeyPanel::FocusTree()
{
    m_ui.m_tree->setFocus(Qt::OtherFocusReason);
}

bool KeyPanel::ShiftOn() const
{
    return m_ui.m_shiftButton->isChecked();
}

// Arrows, Shift and Enter work the meter's keys; Esc is swallowed so that it
// never closes the window. ← and → while nothing is shown are the tree's own
// (folding), whatever the shift; other keys not used here go on to the tree.
bool KeyPanel::KeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_ui.m_enterButton->setDown(true);
        PressEnter();
        return true;
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Shift:
        m_ui.m_shiftButton->setChecked(true);
        UpdateArrowIcons();
        return false;
    default:
        break;
    }
    const ArrowKey* arrow = FindArrow(&ArrowKey::qtKey, event->key());
    if (!arrow)
        return false;
    (m_ui.*(arrow->button))->setDown(true);
    const bool sideways = arrow->key == InstrumentKey::Left || arrow->key == InstrumentKey::Right;
    if (sideways && !m_showsRecord())
        return false;
    PressArrow(arrow->key, false);
    return true;
}

bool KeyPanel::KeyRelease(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_ui.m_enterButton->setDown(false);
        return true;
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Shift:
        // The window system's key repeat sends releases too; only the real
        // release ends the momentary shift.
        if (!event->isAutoRepeat()) {
            m_ui.m_shiftButton->setChecked(false);
            UpdateArrowIcons();
        }
        return false;
    default:
        if (const ArrowKey* arrow = FindArrow(&ArrowKey::qtKey, event->key()))
            (m_ui.*(arrow->button))->setDown(false);
        return false;
    }
}

void KeyPanel::UpdateArrowIcons()
{
    const bool shift = ShiftOn();
    m_ui.m_downButton->setIcon(ViewerIcon(shift ? "key-down-shift" : "key-down"));
    m_ui.m_upButton->setIcon(ViewerIcon(shift ? "key-up-shift" : "key-up"));
    m_ui.m_leftButton->setIcon(ViewerIcon(shift ? "key-left-shift" : "key-left"));
    m_ui.m_rightButton->setIcon(ViewerIcon(shift ? "key-right-shift" : "key-right"));
}

void KeyPanel::UseRepeatClock(RepeatClock clock)
{
    m_repeatClock = clock ? std::move(clock) : RepeatClock(SteadyNow);
}

// A pressed push button holds the mouse until the release, wherever the
// cursor goes: the repeat learns which arrow button that is and whether the
// cursor is on it.
void KeyPanel::TrackArrowCapture(QObject* watched, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const std::pair<QAbstractButton*, InstrumentKey> arrows[] = {
        {m_ui.m_upButton, InstrumentKey::Up}, {m_ui.m_leftButton, InstrumentKey::Left},
        {m_ui.m_rightButton, InstrumentKey::Right}, {m_ui.m_downButton, InstrumentKey::Down}};
    const auto* arrow = std::find_if(std::begin(arrows), std::end(arrows),
                                     [&](const auto& entry) { return entry.first == watched; });
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton
        && arrow != std::end(arrows)) {
        m_pHeldButton = arrow->first;
        m_repeat.Hold(arrow->second, m_repeatClock());
    } else if (watched == m_pHeldButton && event->type() == QEvent::MouseMove) {
        m_repeat.PointerOn(m_pHeldButton->rect().contains(mouse->position().toPoint()), m_repeatClock());
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        m_pHeldButton = nullptr;
        m_repeat.Release();
    } else {
        return;
    }
    ScheduleRepeat();
}

// A modal box or another window takes the mouse away: the release of a held
// arrow button then never reaches it, so it is let go here, without a click.
void KeyPanel::ReleaseArrowCapture()
{
    if (m_pHeldButton)
        m_pHeldButton->setDown(false);
    m_pHeldButton = nullptr;
    m_repeat.Release();
    ScheduleRepeat();
}

// The arrow button that holds the mouse. The left button must still be down:
// its release may have gone to another window.
QAbstractButton* KeyPanel::HeldButton()
{
    if (m_pHeldButton && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        ReleaseArrowCapture();
    return m_pHeldButton;
}

void KeyPanel::OnRepeatTimer()
{
    if (!HeldButton())
        return;
    if (const std::optional<InstrumentKey> key = m_repeat.Tick(m_repeatClock()))
        PressArrow(*key, false);
    ScheduleRepeat();
}

void KeyPanel::ScheduleRepeat()
{
    const std::optional<KeyRepeat::Time> due = m_repeat.NextAction();
    if (!due) {
        m_repeatTimer->stop();
        return;
    }
    const KeyRepeat::Time wait = std::max(KeyRepeat::Time(0), *due - m_repeatClock());
    m_repeatTimer->start(static_cast<int>(wait.count()));
}

} // namespace viewer::window
