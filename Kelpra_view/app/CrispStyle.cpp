/*
 * Draws the tab close button as vector lines and passes every other primitive to the wrapped
 * style. Also installs that style on the application and assembles the program icon from its
 * embedded pictures.
 */
#include "CrispStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

CrispStyle::CrispStyle(const QString& key) : QProxyStyle(key) {}

void CrispStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element != PE_IndicatorTabClose) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A cross in the middle of the button, stronger under the mouse and when pressed.
    const bool active = option->state & (State_MouseOver | State_Sunken);
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // The cross keeps its shape in an oblong button by using the largest centred square. A 20 x 16
    // rectangle becomes 19 x 15 after the inset, so the side is 15, the pen 15 / 9 = 1.67 wide and
    // the cross 15 - 2 * 4.5 = 6 across.
    const qreal side = std::min(box.width(), box.height());
    const QRectF square(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (active) {
        QColor ground = option->palette.color(QPalette::WindowText);
        ground.setAlphaF(0.15);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ground);
        painter->drawRoundedRect(square, side * 0.2, side * 0.2);
    }
    QColor ink = option->palette.color(QPalette::WindowText);
    if (!active) ink.setAlphaF(0.7);
    painter->setPen(QPen(ink, std::max<qreal>(1.5, side / 9), Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = square.adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3);
    painter->drawLine(cross.topLeft(), cross.bottomRight());
    painter->drawLine(cross.topRight(), cross.bottomLeft());
    painter->restore();
}

void use_crisp_style() {
    // Keeps a second call from wrapping the style again.
    if (dynamic_cast<CrispStyle*>(QApplication::style())) return;
    // The proxy is built from the style's name, not its pointer, because setStyle() takes
    // ownership of the new style and may delete the old one.
    QApplication::setStyle(new CrispStyle(QApplication::style()->objectName()));
}

QIcon program_icon() {
    QIcon icon(":cvi.ico");
    for (int size : {24, 48, 64, 128, 256}) {
        icon.addFile(QString(":icons/kelpra-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
