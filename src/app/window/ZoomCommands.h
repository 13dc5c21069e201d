#pragma once

#include "app/window/ZoomLayout.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace viewer::window {

// 表示 → 拡大: 100 %, 200 %, 300 % and ウィンドウに合わせる (the largest whole
// multiple the screen holds), Ctrl++, Ctrl+- and Ctrl+0. A zoom command sizes
// the window to the zoom; a window resized by the user takes the largest
// zoom that fits it. The zoom last used is kept in the settings file at
// `iniPath` (section `section`) and taken again at start, made smaller where
// the screen cannot hold it.
class ZoomCommands : public QObject {
    Q_OBJECT
public:
    ZoomCommands(QWidget& window, QWidget& area, const QString& iniPath, const QString& section);
    // Puts the 拡大 menu into `viewMenu`.
    void AddMenu(QMenu& viewMenu);

    ZoomLayout& Layout() { return *m_layout; }
    // The zoom of the settings file, made to fit the screen; before the window shows.
    void StartAtKeptZoom();
    // Sets `zoom` (made to fit the screen) and sizes the window to it.
    void SetZoom(int zoom);
    // The largest zoom whose window the available screen holds.
    int ScreenZoom() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qreal Ratio() const;
    // The window's size at `zoom`, frame included.
    QSize WindowSize(int zoom) const;
    void Keep(int zoom) const;
    void CheckShownZoom();

    QWidget& m_window;
    QWidget& m_area;
    ZoomLayout* m_layout;
    const QString& m_iniPath;
    const QString& m_section;
    QList<QAction*> m_steps; // 100 %, 200 %, 300 %
};

} // namespace viewer::window
