#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace viewer::window {

// The zoom of the window's client area: every part placed and lettered at a
// whole multiple of the meter's pixels in device pixels, so that the meter's
// screen shows each of its pixels as a whole square. Zoom 1 is the form as
// drawn, pixel for pixel, on a display of scale 1; on a scaled display the
// parts are placed at zoom / scale in the toolkit's units.
//
// The parts are placed in the form's own coordinates (their base); whoever
// moves a part later does so through Place, in those coordinates.
class ZoomLayout : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxZoom = 8;

    // Takes the parts of `area` where the form put them, at zoom 1.
    explicit ZoomLayout(QWidget& area);

    int Zoom() const { return m_zoom; }
    // Lays the parts out at `zoom` (1 to kMaxZoom) for the display scale `ratio`.
    void Apply(int zoom, qreal ratio);
    // Puts `part` (of the area) at `base`, in the form's coordinates.
    void Place(QWidget* part, const QRect& base);
    QRect Base(const QWidget* part) const;
    // The area's size at `zoom`, in the toolkit's units.
    QSize AreaSize(int zoom, qreal ratio) const;
    // The largest zoom whose area fits in `room` (at least 1).
    int LargestFitting(const QSize& room, qreal ratio) const;

signals:
    void Zoomed(int zoom);

private:
    QRect Scaled(const QRect& base) const;

    QWidget& m_area;
    QSize m_baseSize;
    // The parts' places and, where a part letters in a size of its own, that size.
    QHash<QWidget*, QRect> m_bases;
    QHash<QWidget*, qreal> m_ownPointSizes;
    qreal m_basePointSize = 0;
    int m_zoom = 1;
    qreal m_scale = 1; // zoom / display scale
};

} // namespace viewer::window
