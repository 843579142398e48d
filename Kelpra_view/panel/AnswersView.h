#pragma once

#include <QWidget>

#include "ADCP/Evaluation/PlanAnswers.h"

class BreakdownView;
class QLabel;

// The deployment's answers under the totals: the verdict and the dates, with two or more tabs
// a line on the days each records, and the energy of all tabs by term.
class AnswersView : public QWidget {
public:
    explicit AnswersView(QWidget* parent = nullptr);

    void show_answers(const kelpra::PlanAnswers& answers);

    QLabel* verdict() const { return verdict_; }
    BreakdownView* energy() const { return energy_; }

private:
    QLabel* verdict_;
    BreakdownView* energy_;
};
