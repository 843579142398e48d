#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class FlowLayout;
class QLabel;
class StackedBar;

// A breakdown of one figure into named parts: a stacked bar and, below it, a table of the
// parts that are not 0, each with its colour, value and share of the whole.
class BreakdownView : public QWidget {
public:
    struct Part {
        QString name;
        double value = 0;    // in the unit of the figure; the shares are of the sum
        QString value_text;  // the value as shown, unit included

        bool operator==(const Part&) const = default;
    };

    // The table's cells flow left to right over as many lines as the width needs.
    explicit BreakdownView(const QString& title, QWidget* parent = nullptr);

    // Shows `parts` in their order; part i always has colour i.
    void set_parts(const std::vector<Part>& parts);

    // The table as plain text, one part per line: "Receive 2736.0 Wh 70.0%".
    QString table_text() const;

    // The colour of the part at position `i` (the same in every breakdown).
    static QColor part_color(std::size_t i);

private:
    QLabel* title_;
    StackedBar* bar_;
    FlowLayout* table_;
    std::vector<Part> parts_;  // as shown
    std::vector<QLabel*> cells_;
    std::vector<QString> plain_;
};
