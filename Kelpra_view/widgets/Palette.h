#pragma once

#include <QString>

// The window's colours, each written once, and the style sheets made of them.
namespace palette {

inline constexpr const char* shortfall = "#e74c3c";  // a plan that falls short: red
inline constexpr const char* warning = "#e67e22";    // a warning short of a shortfall: orange
// "Fresh Water" and "Recording OFF" on the plain style; on the dark sheet's background
// (#19232D) plain blue and red are hard to read, and the lighter ones reach a contrast of
// about 6.5:1 and 5.7:1.
inline constexpr const char* fresh_water = "blue";
inline constexpr const char* fresh_water_dark = "#5AA9FF";
inline constexpr const char* recording_off = "red";
inline constexpr const char* recording_off_dark = "#FF6B6B";

// A text in `colour`.
inline QString text_style(const char* colour) { return QString("color: %1;").arg(colour); }

// The battery and storage bars while the plan needs more than is fitted; it wins over the
// application's (dark) style sheet.
inline QString shortfall_bar_style() {
    return QString(
               "QProgressBar { border: 2px solid %1; border-radius: 3px; text-align: center;"
               " background-color: rgba(231, 76, 60, 60); }"
               " QProgressBar::chunk { background-color: %1; }")
        .arg(shortfall);
}

}  // namespace palette
