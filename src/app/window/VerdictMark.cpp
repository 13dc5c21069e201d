/*
 * Paints the tree's verdict marks as small icons: each is a 12 by 12 transparent pixmap with one
 * antialiased circle, filled for a result and hollow otherwise.
 */
#include "app/window/VerdictMark.h"

#include <QPainter>
#include <QPixmap>

namespace viewer::window {

namespace {

QIcon Dot(const QColor& colour, bool filled)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    // The circle sits 2 pixels in from each edge, which leaves room for the 1.5-pixel pen.
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    return QIcon(pixmap);
}

} // namespace

QIcon VerdictMark(judging::Verdict verdict)
{
    // Each icon is built once, on the first call, and then shared by every later call.
    static const QIcon fail = Dot(QColor(0xd0, 0x00, 0x00), true);
    static const QIcon pass = Dot(QColor(0x00, 0x80, 0x00), true);
    static const QIcon notMeasured = Dot(QColor(0x80, 0x80, 0x80), false);
    static const QIcon none = Dot(Qt::transparent, false);
    switch (verdict) {
    case judging::Verdict::Fail: return fail;
    case judging::Verdict::Pass: return pass;
    case judging::Verdict::NotMeasured: return notMeasured;
    case judging::Verdict::None: break;
    }
    return none;
}

} // namespace viewer::window
