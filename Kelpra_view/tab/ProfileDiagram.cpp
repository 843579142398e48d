/*
 * Keeps a copy of the last geometry and leaves the drawing to draw_profile at paint time, so
 * several recalculations in a row can end in one repaint.
 */
#include "ProfileDiagram.h"

#include <QPainter>

#include "ProfilePainter.h"

using kelpra::ProfileGeometry;

ProfileDiagram::ProfileDiagram(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void ProfileDiagram::set_profile(const ProfileGeometry& profile) {
    profile_ = profile;
    update();
}

QSize ProfileDiagram::sizeHint() const {
    // Both size hints measure sample labels in the widget's font, so the room for text grows with
    // the font; the minimum has half the lines of height, 8 against 16.
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance("Bottom track 9999.99 m from ADCP") + fm.horizontalAdvance("9999") + 80,
            fm.height() * 16};
}

QSize ProfileDiagram::minimumSizeHint() const {
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance("Profile 999.99 m from ADCP") + fm.horizontalAdvance("9999") + 50,
            fm.height() * 8};
}

void ProfileDiagram::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_profile(painter, QRectF(rect()), profile_, palette());
}
