/*
 * Loads the window's pictures from SVG files in the Qt resources under :/icons/.
 */
#include "app/window/ViewerIcons.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace viewer::window {

QIcon ViewerIcon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name)));
}

QPixmap ViewerLogo(const QSize& size, qreal devicePixelRatio)
{
    // Allocated in device pixels; the ratio set next makes the painter work in logical units, so
    // the logo fills `size`.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    QSvgRenderer renderer(QStringLiteral(":/icons/logo.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace viewer::window
