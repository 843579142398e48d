#pragma once

#include <QString>
#include <string>

// Text at the boundary between the engine (std::string) and Qt (QString).
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
