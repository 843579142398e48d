#pragma once

#include <QObject>

class QEvent;
class QScrollArea;
class QTabWidget;

// An explicit minimum width on a widget hides its minimum size hint from the layout, so the
// tab widget's floor of the form alone would let a wide page be squeezed in a narrow window.
// This keeps the minimum at the larger of the floor and what the pages need, so the scroll
// area scrolls instead. The pages' needs change with tabs, texts and the style sheet; each
// such change reaches the tab widget as a layout request.
class TabWidthFloor : public QObject {
public:
    explicit TabWidthFloor(QTabWidget* tabs);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QTabWidget* tabs_;
    int floor_;  // px, the form's minimum width
};

// The window's outer scroll area scrolls sideways only (on a narrow screen); up and down
// the panel column and each tab scroll on their own, so the totals and the verdict above the
// tabs never leave the view. Its content is kept as low as the view (the area would make it
// as tall as the tabs' preferred height), unless the view is lower than the content's least
// height.
class NoOuterVerticalScroll : public QObject {
public:
    explicit NoOuterVerticalScroll(QScrollArea* area);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QScrollArea* area_;
};
