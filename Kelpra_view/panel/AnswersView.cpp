#include "AnswersView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ADCP/NumberText.h"
#include "BreakdownView.h"
#include "Palette.h"
#include "ViewText.h"

using kelpra::number_text;
using kelpra::PlanAnswers;
using kelpra::power_term_names;

AnswersView::AnswersView(QWidget* parent)
    : QWidget(parent),
      verdict_(new QLabel(this)),
      energy_(new BreakdownView(tr("Energy of all subsystems by term"), this)) {
    setObjectName("answersView");
    verdict_->setObjectName("verdictLabel");
    verdict_->setFont(QFont("Arial", 12));
    verdict_->setTextFormat(Qt::RichText);
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines whatever the verdict says now, so that a verdict growing or
    // shrinking by a line does not move the tab being edited below it.
    verdict_->setMinimumHeight(3 * QFontMetrics(verdict_->font()).lineSpacing());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    layout->setSpacing(2);
    layout->addWidget(verdict_);
    layout->addWidget(energy_);
    // It keeps its height when the window is short: the tabs below give way instead, so that
    // nothing above the box being edited moves.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AnswersView::show_answers(const PlanAnswers& a) {
    // With two or more tabs a line under it says how they share the days.
    QString text =
        "<b>" + qs(a.verdict).toHtmlEscaped() + "</b>&nbsp;&nbsp; " + qs(a.dates).toHtmlEscaped();
    if (!a.turns.empty()) text += "<br>" + qs(a.turns).toHtmlEscaped();
    // The water expected, and what the plan should heed though it lasts, in the caution colour.
    if (!a.conditions.empty()) text += "<br>" + qs(a.conditions).toHtmlEscaped();
    for (const std::string& caution : a.cautions) {
        text += QString("<br><span style=\"color: %1;\">").arg(palette::warning) +
                qs(caution).toHtmlEscaped() + "</span>";
    }
    if (verdict_->text() != text) verdict_->setText(text);
    std::vector<BreakdownView::Part> parts;
    for (std::size_t i = 0; i < a.power_terms_wh.size(); ++i) {
        const double wh = a.power_terms_wh[i];
        parts.push_back(
            {tr(std::string(power_term_names()[i]).c_str()), wh, qs(number_text(wh, 1) + " Wh")});
    }
    energy_->set_parts(parts);
}
