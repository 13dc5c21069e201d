/*
 * Scales the area's direct children by zoom over display scale, starting from their places in the
 * form, along with the area's font, each part's own font size and the button icons. The
 * constructor records each part's base rectangle and, where one was set on the part, its own point
 * size. Place adds or moves a part in base coordinates. Apply lays out every recorded part again
 * and emits Zoomed.
 */
#include "app/window/ZoomLayout.h"

#include <QAbstractButton>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace viewer::window {

namespace {

int Round(qreal value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

ZoomLayout::ZoomLayout(QWidget& area)
    : QObject(&area), m_area(area), m_baseSize(area.minimumSize()), m_basePointSize(area.font().pointSizeF())
{
    for (QWidget* part : area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        m_bases.insert(part, part->geometry());
        // A part whose font size was set on it keeps that size, scaled. Other parts inherit the
        // area's scaled font.
        if (part->font().resolveMask() & QFont::SizeResolved)
            m_ownPointSizes.insert(part, part->font().pointSizeF());
    }
}

QRect ZoomLayout::Scaled(const QRect& base) const
{
    // Edges are scaled, not sizes, so that parts side by side stay so.
    const int left = Round(base.x() * m_scale);
    const int top = Round(base.y() * m_scale);
    return QRect(left, top, Round((base.x() + base.width()) * m_scale) - left,
                 Round((base.y() + base.height()) * m_scale) - top);
}

void ZoomLayout::Place(QWidget* part, const QRect& base)
{
    // A part new to the map has its own font size noted once, as the constructor does.
    if (!m_bases.contains(part) && (part->font().resolveMask() & QFont::SizeResolved))
        m_ownPointSizes.insert(part, part->font().pointSizeF());
    m_bases.insert(part, base);
    part->setGeometry(Scaled(base));
}

QRect ZoomLayout::Base(const QWidget* part) const
{
    // A part never recorded reports its current geometry.
    return m_bases.value(const_cast<QWidget*>(part), part->geometry());
}

QSize ZoomLayout::AreaSize(int zoom, qreal ratio) const
{
    // Zoom 2 on a display of scale 1.25 gives 1.6 toolkit units per form pixel, so a
    // 200-pixel-wide form becomes 320.
    const qreal scale = zoom / ratio;
    return QSize(Round(m_baseSize.width() * scale), Round(m_baseSize.height() * scale));
}

int ZoomLayout::LargestFitting(const QSize& room, qreal ratio) const
{
    int zoom = 1;
    // Stops at kMaxZoom or before the first zoom that overflows `room` in either direction. It
    // returns 1 even when zoom 1 does not fit.
    while (zoom < kMaxZoom && AreaSize(zoom + 1, ratio).width() <= room.width()
           && AreaSize(zoom + 1, ratio).height() <= room.height())
        ++zoom;
    return zoom;
}

void ZoomLayout::Apply(int zoom, qreal ratio)
{
    zoom = std::clamp(zoom, 1, kMaxZoom);
    const qreal scale = zoom / ratio;
    // When zoom and ratio match the last Apply, nothing is laid out and no Zoomed is emitted.
    if (zoom == m_zoom && scale == m_scale)
        return;
    m_zoom = zoom;
    m_scale = scale;
    QFont font = m_area.font();
    font.setPointSizeF(m_basePointSize * m_scale);
    m_area.setFont(font);
    // The minimum stays at the zoom-1 size, so a window at a larger zoom can still be shrunk by
    // hand.
    m_area.setMinimumSize(AreaSize(1, ratio));
    for (auto it = m_bases.begin(); it != m_bases.end(); ++it) {
        QWidget* part = it.key();
        part->setGeometry(Scaled(it.value()));
        if (const auto own = m_ownPointSizes.find(part); own != m_ownPointSizes.end()) {
            QFont partFont = part->font();
            partFont.setPointSizeF(own.value() * m_scale);
            part->setFont(partFont);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(part))
            button->setIconSize(QSize(Round(32 * m_scale), Round(32 * m_scale)));
    }
    emit Zoomed(m_zoom);
}

} // namespace viewer::window
