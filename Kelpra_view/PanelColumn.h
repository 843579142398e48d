#pragma once

#include <QObject>

class QScrollArea;

// Keeps the panel column as wide as its content plus its vertical scroll bar, so that a
// column taller than the window scrolls up and down and never sideways. The content's width
// and the scroll bar's change with the style sheet; both reach the scroll area as events.
class PanelColumn : public QObject {
public:
    explicit PanelColumn(QScrollArea* column);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QScrollArea* column_;
};
