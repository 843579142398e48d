#pragma once

#include <QIcon>
#include <QProxyStyle>

// The application style with Kelpra's own drawings made of lines rather than small pictures,
// so they stay sharp at any screen scale: the close cross of the subsystem tabs (the platform
// style draws a 16 px picture, blurred at scale 2).
class CrispStyle : public QProxyStyle {
public:
    // Wraps a new instance of the style named `key` (e.g. "fusion").
    explicit CrispStyle(const QString& key);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style a CrispStyle over the style it has now; once is enough.
void use_crisp_style();

// The program's icon in every size from 16 to 256 px, so that a window, a task bar or a
// dialog at any scale takes a picture drawn for its size.
QIcon program_icon();
