/*
 * Searches off the GUI thread for a plan that fits and offers the result for one click of Apply.
 * Opening the toggle, clicking a choice or passing in a different plan leads to search(), which
 * hands a copy of the plan to a worker; the watcher's finished signal brings the result to
 * show_result(), which fills the verdict, the table, proposal_ and changes_. One search runs at a
 * time: a request made meanwhile only sets stale_, and the running search's result is then dropped
 * and a new one started. Apply sends out the changes and alters no plan itself.
 */
#include "FitPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/LagFit.h"
#include "ADCP/Evaluation/PlanFit.h"
#include "ViewText.h"

using kelpra::evaluate_plan;
using kelpra::fit_interval;
using kelpra::fit_lag;
using kelpra::lag_fit_preview;
using kelpra::fit_pings;
using kelpra::fit_preview;
using kelpra::fit_setting_changes;
using kelpra::FitRow;
using kelpra::Plan;
using kelpra::PlanEvaluation;
using kelpra::PredictorDefaults;
using kelpra::SettingChange;

namespace {

// The preview label reads rich text, so the text is escaped here: a value of "<1" goes in as
// "&lt;1" and is shown as it stands, not parsed as a tag.
QString cell(const QString& s) { return "<td>" + s.toHtmlEscaped() + "</td>"; }

QString row(const QString& name, const QString& before, const QString& after) {
    return "<tr>" + cell(name) + cell(before) + "<td>&rarr;</td>" + cell(after) + "</tr>";
}

}  // namespace

// Members are initialised in the order the class declares them, so body_ must stay declared ahead
// of the widgets that take it as parent.
FitPanel::FitPanel(QWidget* parent)
    : QWidget(parent),
      toggle_(new QPushButton(tr("Make it fit..."), this)),
      body_(new QWidget(this)),
      interval_(new QRadioButton(tr("Shortest interval"), body_)),
      pings_(new QRadioButton(tr("Most pings"), body_)),
      lag_(new QRadioButton(tr("Lag for the water"), body_)),
      verdict_(new QLabel(body_)),
      preview_(new QLabel(body_)),
      apply_(new QPushButton(tr("Apply"), body_)),
      watcher_(new QFutureWatcher<Result>(this)) {
    setObjectName("fitPanel");
    toggle_->setObjectName("makeItFitButton");
    toggle_->setCheckable(true);
    apply_->setObjectName("applyFitButton");
    preview_->setObjectName("fitPreviewLabel");
    verdict_->setObjectName("fitVerdictLabel");
    verdict_->setWordWrap(true);
    verdict_->setTextFormat(Qt::PlainText);
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines kept for it whatever it says, so that a new answer never moves the tabs.
    verdict_->setFixedHeight(2 * verdict_->fontMetrics().lineSpacing());
    preview_->setTextFormat(Qt::RichText);
    preview_->setWordWrap(true);
    interval_->setChecked(true);
    auto* choices = new QButtonGroup(this);
    choices->addButton(interval_);
    choices->addButton(pings_);
    choices->addButton(lag_);
    lag_->setObjectName("fitLagChoice");

    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 0);
    auto* choice_row = new QHBoxLayout;
    choice_row->addWidget(interval_);
    choice_row->addWidget(pings_);
    choice_row->addWidget(lag_);
    choice_row->addStretch(1);
    choice_row->addWidget(apply_);
    body->addLayout(choice_row);
    // The conclusion first, outside the scrolling rows.
    body->addWidget(verdict_);
    // The preview keeps one height while open, its longer tables scrolling inside it, so that
    // a new search at each edit never moves the tabs below.
    auto* preview_area = new QScrollArea(body_);
    preview_area->setObjectName("fitPreviewArea");
    preview_area->setFrameShape(QFrame::NoFrame);
    preview_area->setWidgetResizable(true);
    preview_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    preview_area->setWidget(preview_);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview_area->setFixedHeight(6 * preview_->fontMetrics().lineSpacing());
    body->addWidget(preview_area);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    layout->addWidget(toggle_, 0, Qt::AlignTop);
    layout->addWidget(body_, 1);
    body_->hide();
    apply_->setEnabled(false);

    connect(toggle_, &QPushButton::toggled, this, [this](bool open) {
        body_->setVisible(open);
        if (!open) return;
        // Emitted first, so that a directly connected listener can pass in the current plan
        // through show_plan() before search() reads plan_.
        emit preview_opened();
        search();
    });
    connect(choices, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            [this] { search(); });
    connect(watcher_, &QFutureWatcher<Result>::finished, this, [this] {
        const Result r = watcher_->result();
        // The plan or the choice moved on during this run, so its result is dropped. If the
        // preview has been closed by now, search() returns at once and starts nothing.
        if (stale_) {
            search();
            return;
        }
        show_result(r);
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (!proposal_) return;
        // The changes are copied and the preview closed before the signal goes out: wants_plan()
        // is then false, so a changed plan coming back through show_plan() is stored without
        // starting a search. kind() reads the radio buttons, which closing leaves as they were.
        const std::vector<SettingChange> changes = changes_;
        toggle_->setChecked(false);
        emit apply(changes, kind() == Kind::Interval ? tr("Make it fit: interval")
                            : kind() == Kind::Pings  ? tr("Make it fit: pings")
                                                     : tr("Make it fit: lag"));
    });
}

void FitPanel::set_tooltips() {
    toggle_->setToolTip(
        tr("Find the shortest ensemble interval, or the most pings per ensemble, with which "
           "the batteries (keeping the reserve) and the card last the deployment."));
}

// A function started by QtConcurrent::run can't be cancelled, so this blocks until the worker
// ends. The worker holds copies and doesn't touch the panel.
FitPanel::~FitPanel() { watcher_->waitForFinished(); }

bool FitPanel::wants_plan() const { return toggle_->isChecked(); }

FitPanel::Kind FitPanel::kind() const {
    return pings_->isChecked() ? Kind::Pings : lag_->isChecked() ? Kind::Lag : Kind::Interval;
}

// The plan is kept even while the preview is closed, ready for the next opening. An equal plan is
// ignored, so it doesn't throw away a preview already shown.
void FitPanel::show_plan(const Plan& plan) {
    if (plan_ && *plan_ == plan) return;
    plan_ = plan;
    if (wants_plan()) search();
}

void FitPanel::search() {
    if (!plan_ || !wants_plan()) return;
    // Cleared ahead of the running check, so that Apply can't take an answer to an older plan or
    // choice while a search is still going.
    proposal_.reset();
    apply_->setEnabled(false);
    if (watcher_->isRunning()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    verdict_->setText(tr("Searching..."));
    preview_->clear();
    const Plan plan = *plan_;
    const Kind k = kind();
    watcher_->setFuture(QtConcurrent::run([plan, k] {
        const PredictorDefaults defaults = PredictorDefaults::read();
        Result r{plan, evaluate_plan(plan, defaults), {}};
        r.fit = k == Kind::Pings ? fit_pings(plan, defaults)
                : k == Kind::Lag ? fit_lag(plan, defaults)
                                 : fit_interval(plan, defaults);
        return r;
    }));
}

void FitPanel::show_result(const Result& r) {
    if (!r.fit.plan) {
        verdict_->setText(qs(r.fit.refusal));
        preview_->clear();
        return;
    }
    QString table = "<table cellspacing='0' cellpadding='2'>";
    // kind() still names the choice this result was searched with: a click on another one during
    // the run would have set stale_ and dropped the result.
    const std::vector<FitRow> rows = kind() == Kind::Lag
                                         ? lag_fit_preview(r.from, r.before, r.fit)
                                         : fit_preview(r.from, r.before, r.fit, kind() == Kind::Pings);
    for (const FitRow& f : rows) {
        table += row(qs(f.name), qs(f.before), qs(f.after));
    }
    table += "</table>";
    verdict_->setText(qs(r.fit.evaluation->answers.verdict));
    preview_->setText(table);
    proposal_ = r.fit.plan;
    changes_ = fit_setting_changes(r.fit);
    // A fit equal to the plan searched is still previewed, but leaves nothing to apply.
    apply_->setEnabled(!(*r.fit.plan == r.from));
    emit previewed();
}
