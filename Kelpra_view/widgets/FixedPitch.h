#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

// Whether every glyph of `font` advances the same: "i", "W" and "0" are measured. The flag a
// font declares (QFontInfo::fixedPitch) is not enough: fontconfig reports some monospace
// families (Noto Sans Mono) as proportional although their glyphs are equally wide.
inline bool has_fixed_pitch(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal i = metrics.horizontalAdvance(QLatin1Char('i'));
    return i > 0 && i == metrics.horizontalAdvance(QLatin1Char('W')) &&
           i == metrics.horizontalAdvance(QLatin1Char('0'));
}

// The platform's fixed-pitch font; where the platform names none, any monospace family.
inline QFont monospace_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (has_fixed_pitch(font)) return font;
    font.setFamily("monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
