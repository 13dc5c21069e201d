/*
 * Drives a ZoomLayout from the window. A menu command or shortcut clamps its zoom to what the
 * screen holds, lays the area out, resizes the window around it and writes the zoom to the
 * settings file. A resize by hand goes through the event filter, which applies and writes the
 * largest zoom that fits. The layout's Zoomed signal keeps the checked menu step in line with the
 * zoom shown.
 */
#include "app/window/ZoomCommands.h"

#include "app/settings/ProfileFile.h"
#include "app/settings/SettingsKeys.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace viewer::window {

using viewer::settings::ProfileFile;
using viewer::settings::ProfileValues;
namespace SettingsKey = viewer::settings::SettingsKey;

// The path and section are held by reference, so the strings passed in must outlive this object.
ZoomCommands::ZoomCommands(QWidget& window, QWidget& area, const QString& iniPath, const QString& section)
    : QObject(&window), m_window(window), m_area(area), m_layout(new ZoomLayout(area)), m_iniPath(iniPath),
      m_section(section)
{
    m_area.installEventFilter(this);
    // The room a larger window gives goes to the zoomed area, not to the
    // lines beside it.
    if (QWidget* parent = m_area.parentWidget(); parent && parent->layout())
        if (auto* box = qobject_cast<QBoxLayout*>(parent->layout()))
            box->setStretchFactor(&m_area, 1);
    // Every Apply, whether it comes from here or from a caller of Layout(), updates the menu's
    // checks.
    connect(m_layout, &ZoomLayout::Zoomed, this, &ZoomCommands::CheckShownZoom);
}

void ZoomCommands::AddMenu(QMenu& viewMenu)
{
    QMenu* menu = viewMenu.addMenu(QStringLiteral("拡大(&Z)"));
    menu->setObjectName("menuZoom");
    auto* group = new QActionGroup(menu);
    // ExclusiveOptional lets every step be unchecked, as happens when the zoom is above 300 %, say
    // 4 after fitting the window.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int zoom = 1; zoom <= 3; ++zoom) {
        QAction* step = menu->addAction(QStringLiteral("%1 %(&%2)").arg(zoom * 100).arg(zoom));
        step->setObjectName(QStringLiteral("actionZoom%1").arg(zoom * 100));
        step->setCheckable(true);
        group->addAction(step);
        connect(step, &QAction::triggered, this, [this, zoom] { SetZoom(zoom); });
        m_steps.append(step);
    }
    m_steps.front()->setChecked(true);
    QAction* fit = menu->addAction(QStringLiteral("ウィンドウに合わせる(&W)"));
    fit->setObjectName("actionZoomFit");
    fit->setToolTip(QStringLiteral("画面に収まる最大の倍率にします"));
    // ScreenZoom is worked out when the command runs, so the fit follows the screen the window is
    // on at that moment.
    connect(fit, &QAction::triggered, this, [this] { SetZoom(ScreenZoom()); });
    menu->addSeparator();
    const struct {
        const char* name;
        QString text;
        QList<QKeySequence> keys;
        int step;
    } steps[] = {
        {"actionZoomIn", QStringLiteral("拡大(&I)\tCTRL++"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, 1},
        {"actionZoomOut", QStringLiteral("縮小(&O)\tCTRL+-"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1},
        {"actionZoomReset", QStringLiteral("等倍(&R)\tCTRL+0"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, 0},
    };
    for (const auto& s : steps) {
        QAction* action = menu->addAction(s.text);
        action->setObjectName(s.name);
        action->setShortcuts(s.keys);
        const int step = s.step;
        // Zoom in and out move one step from the zoom shown, and step 0 resets to 1. For example,
        // at 3 Ctrl++ asks for 4, which SetZoom cuts down to ScreenZoom.
        connect(action, &QAction::triggered, this, [this, step] { SetZoom(step == 0 ? 1 : m_layout->Zoom() + step); });
        // The window's own shortcut, so that it works while the menu is closed.
        m_window.addAction(action);
    }
}

qreal ZoomCommands::Ratio() const
{
    return m_window.devicePixelRatioF();
}

QSize ZoomCommands::WindowSize(int zoom) const
{
    // The frame's thickness is frame geometry minus client geometry. The client size, minus the
    // area at its current zoom, plus the area at `zoom`, gives the client at `zoom`.
    const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    return m_window.size() - m_area.size() + m_layout->AreaSize(zoom, Ratio()) + frame;
}

int ZoomCommands::ScreenZoom() const
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return 1;
    const QSize room = screen->availableGeometry().size();
    // Counts down from kMaxZoom, so the first zoom that fits is the largest. It returns 1 even
    // when that does not fit.
    int zoom = ZoomLayout::kMaxZoom;
    while (zoom > 1 && (WindowSize(zoom).width() > room.width() || WindowSize(zoom).height() > room.height()))
        --zoom;
    return zoom;
}

void ZoomCommands::StartAtKeptZoom()
{
    const ProfileFile file(QFile::encodeName(m_iniPath).toStdString());
    const int kept = file.ReadInt(m_section.toStdString(), SettingsKey::kZoom, 1);
    // A kept 0 or negative value gives 1. A kept 5 on a screen that holds only 3 gives 3.
    const int zoom = std::clamp(std::min(kept, ScreenZoom()), 1, ZoomLayout::kMaxZoom);
    m_layout->Apply(zoom, Ratio());
    // Before the window shows, its size comes from sizeHint, with the area's zoom-1 size swapped
    // for its size at `zoom`. The zoom read is not written back.
    m_window.resize(m_window.sizeHint() - m_layout->AreaSize(1, Ratio()) + m_layout->AreaSize(zoom, Ratio()));
}

void ZoomCommands::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, ScreenZoom());
    m_layout->Apply(zoom, Ratio());
    CheckShownZoom(); // a step chosen again stays checked
    // A maximized or full-screen window keeps its size, and the zoom is not written.
    if (m_window.isMaximized() || m_window.isFullScreen())
        return;
    m_window.resize(m_window.size() - m_area.size() + m_layout->AreaSize(zoom, Ratio()));
    Keep(zoom);
}

// A window resized by hand shows the largest zoom that fits it.
bool ZoomCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes while the window is hidden are ignored, so the layout set up before it shows writes
    // no zoom.
    if (watched == &m_area && event->type() == QEvent::Resize && m_window.isVisible()) {
        // Bounded by kMaxZoom and not by ScreenZoom. Shrinking the window by hand can lower the
        // zoom, and enlarging it can raise it.
        const int zoom = m_layout->LargestFitting(m_area.size(), Ratio());
        if (zoom != m_layout->Zoom()) {
            m_layout->Apply(zoom, Ratio());
            Keep(zoom);
        }
    }
    return false;
}

void ZoomCommands::CheckShownZoom()
{
    // Step i stands for zoom i + 1. A zoom above 3 leaves every step unchecked.
    for (int i = 0; i < m_steps.size(); ++i)
        m_steps[i]->setChecked(m_layout->Zoom() == i + 1);
    if (m_layout->Zoom() > m_steps.size())
        for (QAction* step : m_steps)
            step->setChecked(false);
}

// A settings file that cannot be written keeps its zoom: nothing to tell.
void ZoomCommands::Keep(int zoom) const
{
    // The lambda ignores the current values and returns only this section's zoom key.
    ProfileFile(QFile::encodeName(m_iniPath).toStdString())
        .Update(m_section.toStdString(), [zoom](const ProfileValues&) {
            return std::vector<ProfileFile::Setting>{{SettingsKey::kZoom, std::to_string(zoom)}};
        });
}

} // namespace viewer::window
