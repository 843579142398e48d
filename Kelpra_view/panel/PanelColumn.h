#pragma once

#include <QList>
#include <QObject>

class QScrollArea;
class QWidget;

// Keeps the panel column as wide as its content plus its vertical scroll bar, so that a
// column taller than the window scrolls up and down and never sideways, and as tall as its
// groups need. The content's width
// and the scroll bar's change with the style sheet; both reach the scroll area as events.
class PanelColumn : public QObject {
public:
    explicit PanelColumn(QScrollArea* column);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets the column's content holds directly (the panel's own column of groups).
    static QList<QWidget*> parts(const QWidget* content);
    void apply();

    QScrollArea* column_;
};
