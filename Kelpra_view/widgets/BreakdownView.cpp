/*
 * Shows a list of named amounts twice: as a stacked bar beside the title and as wrapping text
 * cells beneath it. set_parts feeds both from one list, and a part's index picks its colour in
 * each, so bar and cells agree. Amounts that are zero, negative or not finite get no cell and add
 * nothing to the total. The same pass fills the plain lines that table_text joins.
 */
#include "BreakdownView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "ADCP/NumberText.h"
#include "FlowLayout.h"
#include "StackedBar.h"
#include "ViewText.h"

using kelpra::share_text;

QColor BreakdownView::part_color(std::size_t i) {
    // Distinct on light and dark backgrounds alike.
    static const std::array<const char*, 16> colors{
        "#4e79a7", "#f28e2b", "#e15759", "#76b7b2", "#59a14f", "#edc948", "#b07aa1", "#ff9da7",
        "#9c755f", "#bab0ac", "#1f77b4", "#8c564b", "#17becf", "#bcbd22", "#d62728", "#7f7f7f"};
    // Past 16 parts the colours repeat: index 16 gets colour 0 again.
    return QColor(colors[i % colors.size()]);
}

BreakdownView::BreakdownView(const QString& title, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(title, this)),
      bar_(new StackedBar(this)),
      table_(new FlowLayout) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    // Title and bar share one line.
    auto* head = new QHBoxLayout;
    head->addWidget(title_);
    head->addWidget(bar_, 1);
    layout->addLayout(head);
    layout->addLayout(table_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void BreakdownView::set_parts(const std::vector<Part>& parts) {
    // Most recalculations leave most tabs' figures as they were.
    if (parts == parts_) return;
    parts_ = parts;
    std::vector<StackedBar::Segment> segments;
    double total = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // An amount that cannot be drawn still gets a segment, of value 0, so that segment i stays
        // part i. With 30, 0 and 10 the total is 40, and the third part keeps colour 2 although it
        // fills the second cell.
        const double v = std::isfinite(parts[i].value) && parts[i].value > 0 ? parts[i].value : 0;
        segments.push_back({v, part_color(i)});
        total += v;
    }
    bar_->set_segments(std::move(segments));

    std::vector<QString> rich;
    plain_.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        if (!(part.value > 0) || !std::isfinite(part.value)) continue;
        const QString share = QString::fromStdString(share_text(part.value, total));
        plain_.push_back(part.name + " " + part.value_text + " " + share);
        rich.push_back(QString("<span style=\"color:%1\">&#9632;</span> %2 <b>%3</b> %4")
                           .arg(part_color(i).name(), part.name.toHtmlEscaped(),
                                part.value_text.toHtmlEscaped(), share.toHtmlEscaped()));
    }
    // Cells are added but not removed here: a shorter list hides the spare ones below, and a
    // longer one uses them again.
    while (cells_.size() < rich.size()) {
        auto* cell = new QLabel(this);
        cell->setTextFormat(Qt::RichText);
        QFont small = cell->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        cell->setFont(small);
        table_->addWidget(cell);
        cells_.push_back(cell);
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool used = i < rich.size();
        if (used && cells_[i]->text() != rich[i]) cells_[i]->setText(rich[i]);
        cells_[i]->setVisible(used);
    }
}

QString BreakdownView::table_text() const {
    QString text;
    for (const QString& line : plain_) text += line + "\n";
    return text;
}
