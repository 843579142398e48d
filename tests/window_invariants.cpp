#include "window_invariants.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBrowser>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/ProfileGeometry.h"
#include "ADCP/Evaluation/Tradeoffs.h"
#include "ADCP/Plan/PlanFile.h"
#include "PlanModel.h"
#include "ProfileDiagram.h"
#include "TradeoffView.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"
#include "window_reading.h"

using namespace kelpra;

namespace {

// The number at the start of a label such as "12.5 watt*hr"; NaN when there is none.
double leading_number(const QString& text) {
    bool ok = false;
    const double v = text.section(' ', 0, 0).toDouble(&ok);
    return ok ? v : std::nan("");
}

// Bytes of a data amount label ("4.6 KB"); NaN when it is not one. `unit_bytes` gets the
// bytes of its unit, for the rounding allowance.
double data_bytes(const QString& text, double& unit_bytes) {
    static const QStringList units{"bytes", "KB", "MB", "GB", "TB"};
    const int unit = units.indexOf(text.section(' ', 1));
    if (unit < 0) return std::nan("");
    unit_bytes = std::pow(1024.0, unit);
    return leading_number(text) * unit_bytes;
}

std::string at(const QObject* w, const QString& text) {
    return (w->objectName() + " shows \"" + text + "\"").toStdString();
}

std::string no_nan_or_inf(const MainWindow& window) {
    static const QRegularExpression bad("\\b(nan|inf)\\b",
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QLabel* l : window.findChildren<QLabel*>()) {
        if (bad.match(l->text()).hasMatch()) return at(l, l->text());
    }
    for (const QTextBrowser* b : window.findChildren<QTextBrowser*>()) {
        const QString text = b->toPlainText();
        if (bad.match(text).hasMatch()) return at(b, text);
    }
    return {};
}

// A figure that may not be negative, nor missing from its label.
std::string not_negative(const QLabel* label) {
    double unit = 0;
    const double v = label->objectName() == "dataUsageLabel" ? data_bytes(label->text(), unit)
                                                             : leading_number(label->text());
    if (std::isnan(v) || v < 0) return at(label, label->text());
    return {};
}

std::string no_negative_figure(const PredictorVM& p) {
    std::vector<const QLabel*> labels{p.powerLabel, p.numBatteriesLabel, p.dataUsageLabel};
    for (const SubsystemVM* tab : p.tabs()) {
        labels.insert(labels.end(), {tab->powerLabel, tab->numBatteriesLabel, tab->dataUsageLabel,
                                     tab->wpRangeLabel, tab->btRangeLabel});
    }
    for (const QLabel* l : labels) {
        if (auto broken = not_negative(l); !broken.empty()) return broken;
    }
    return {};
}

std::string command_file_follows_tabs(const PredictorVM& p) {
    const QStringList lines = p.commandFileTextBrowser->toPlainText().split('\n');
    const auto tabs = p.tabs();
    QString codes;
    for (const SubsystemVM* tab : tabs) codes += QString::fromStdString(tab->ss_code);
    if (lines.size() < 9 || lines[1] != "CEPO " + codes) {
        return "CEPO line is \"" + lines.value(1).toStdString() + "\", the tabs are " +
               codes.toStdString();
    }
    if (lines[lines.size() - 2] != "CSAVE" || lines.last() != "START") {
        return "the command file does not end with CSAVE and START";
    }
    // Deployment-wide lines 0-6, then the tabs' lines, then CSAVE and START.
    static const QRegularExpression tab_line("^([A-Z]+)\\[([0-9a-f]+)\\] ");
    int tab = -1;
    QString previous;
    for (int i = 7; i < lines.size() - 2; ++i) {
        const auto m = tab_line.match(lines[i]);
        if (!m.hasMatch()) return "command line without a tab index: " + lines[i].toStdString();
        const int index = m.captured(2).toInt(nullptr, 16);
        if (index != tab) {
            if (index != tab + 1) return "tab index out of order: " + lines[i].toStdString();
            if (tab >= 0 && previous != "CED") return "tab lines do not end with CED";
            if (m.captured(1) != "CWPON") return "tab lines do not start with CWPON";
            tab = index;
        }
        previous = m.captured(1);
    }
    if (tab + 1 != static_cast<int>(tabs.size())) {
        return "command lines for " + std::to_string(tab + 1) + " tabs, the window has " +
               std::to_string(tabs.size());
    }
    if (!tabs.empty() && previous != "CED") return "last tab lines do not end with CED";
    return {};
}

std::string one_pinging_mode(const PredictorVM& p) {
    const auto tabs = p.tabs();
    for (const SubsystemVM* tab : tabs) {
        if (tab->cbiEnabledCheckBox->isChecked() != tabs.front()->cbiEnabledCheckBox->isChecked())
            return "tabs ping in different modes";
    }
    return {};
}

// Each label rounds its figure: a total may differ from the sum of the shown parts by half
// a unit of the last shown digit of every part and of the total.
std::string totals_are_sums(const PredictorVM& p) {
    const auto tabs = p.tabs();
    const double n = static_cast<double>(tabs.size());
    double energy = 0, batteries = 0, data = 0, data_allowance = 0;
    for (const SubsystemVM* tab : tabs) {
        energy += leading_number(tab->powerLabel->text());
        batteries += leading_number(tab->numBatteriesLabel->text());
        double unit = 0;
        data += data_bytes(tab->dataUsageLabel->text(), unit);
        data_allowance += 0.05 * unit;
    }
    const auto off = [](double total, double sum, double allowance) {
        return !(std::abs(total - sum) <= allowance * (1 + 1e-9) + 1e-9 * std::abs(sum));
    };
    if (off(leading_number(p.powerLabel->text()), energy, 0.005 + n * 0.005)) {
        return "total energy " + p.powerLabel->text().toStdString() + ", tabs' sum " +
               std::to_string(energy);
    }
    if (off(leading_number(p.numBatteriesLabel->text()), batteries, 0.005 + n * 0.0005)) {
        return "total batteries " + p.numBatteriesLabel->text().toStdString() + ", tabs' sum " +
               std::to_string(batteries);
    }
    double unit = 0;
    const double total = data_bytes(p.dataUsageLabel->text(), unit);
    if (off(total, data, data_allowance + 0.05 * unit)) {
        return "total data " + p.dataUsageLabel->text().toStdString() + ", tabs' sum " +
               std::to_string(data) + " bytes";
    }
    return {};
}

// The window shows its document's plan and exactly what the core evaluates for it, as the
// report and kelpra-predict --plan do: every tab's widgets hold the plan's tab, every label,
// summary, warning and accuracy tooltip is the evaluation's text, every profile drawn and the
// trade-offs' inputs are the plan's, and the command file is the evaluation's.
std::string shows_the_plan(const PredictorVM& p) {
    const Plan& plan = p.model()->plan();
    const PlanEvaluation e = evaluate_plan(plan);
    const auto tabs = p.tabs();
    if (tabs.size() != plan.tabs.size()) {
        return std::to_string(tabs.size()) + " tabs shown, the plan has " +
               std::to_string(plan.tabs.size());
    }
    const auto differs = [](const QObject* w, const QString& shown, const std::string& text) {
        return shown == QString::fromStdString(text)
                   ? std::string()
                   : at(w, shown) + ", the plan's evaluation \"" + text + "\"";
    };
    std::vector<std::string> found;
    const auto label = [&](const QLabel* l, const std::string& text) {
        found.push_back(differs(l, l->text(), text));
    };
    const auto browser = [&](const QTextBrowser* b, const std::string& text) {
        found.push_back(differs(b, b->toPlainText(), text));
    };
    label(p.powerLabel, e.totals.power);
    label(p.numBatteriesLabel, e.totals.num_batteries_text);
    label(p.dataUsageLabel, e.totals.data_usage);
    label(p.salinityLabel, e.totals.salinity);
    label(p.recordingLabel, e.totals.recording_text);
    browser(p.commandFileTextBrowser, e.command_file);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const SubsystemVM& t = *tabs[i];
        // The setups list holds the choice LOAD would take, which the plan keeps only once
        // loaded; every other widget holds the plan's value.
        TabPlan in_widgets = widget_plan(t);
        in_widgets.recommended_setup = plan.tabs[i].recommended_setup;
        if (!(in_widgets == plan.tabs[i])) {
            // The first line of the plan file that differs names the setting.
            const QStringList shown =
                QString::fromStdString(write_plan({.panel = {}, .tabs = {in_widgets}}))
                    .split('\n');
            const QStringList held =
                QString::fromStdString(write_plan({.panel = {}, .tabs = {plan.tabs[i]}}))
                    .split('\n');
            QString where;
            for (int k = 0; k < std::min(shown.size(), held.size()) && where.isEmpty(); ++k) {
                if (shown[k] != held[k])
                    where = shown[k].trimmed() + " against " + held[k].trimmed();
            }
            found.push_back("tab " + std::to_string(i) +
                            "'s widgets do not hold the plan's tab: " + where.toStdString());
        }
        const TabTexts& x = e.tabs[i].texts;
        label(t.powerLabel, x.power);
        label(t.numBatteriesLabel, x.num_batteries);
        label(t.wpRangeLabel, x.wp_range);
        label(t.btRangeLabel, x.bt_range);
        label(t.firstBinPosLabel, x.first_bin);
        label(t.maxVelLabel, x.max_velocity);
        label(t.stdLabel, x.std);
        label(t.dataUsageLabel, x.data_usage);
        browser(t.pingingTextBrowser, x.summary);
        browser(t.errorTextBrowser, x.warnings);
        label(t.profile_warning_label,
              QString::fromStdString(x.profile_warning).trimmed().toStdString());
        found.push_back(differs(t.maxVelLabel, t.maxVelLabel->toolTip(), x.accuracy_tooltip));
        if (!(t.profileDiagram->profile() ==
              tab_profile(plan.panel, plan.tabs[i], e.tabs[i].results))) {
            found.push_back("tab " + std::to_string(i) +
                            "'s profile is not the one of the plan's evaluation");
        }
        const int count = static_cast<int>(plan.tabs.size());
        if (!(t.tradeoffView->inputs() == tradeoff_inputs(plan.panel, count, plan.tabs[i]))) {
            found.push_back("tab " + std::to_string(i) + "'s trade-offs are not the plan's");
        }
    }
    for (const std::string& f : found) {
        if (!f.empty()) return f;
    }
    return {};
}

// Whether the form caps a widget's width or height below what it asks for: the widget or a
// container it sits in has a maximum smaller than its own minimum size hint (the panel's
// column of fixed width, its group boxes of fixed height). Inside such a cap the form's
// sizes win, and the widget is not judged in that direction.
struct Caps {
    bool width = false;
    bool height = false;
};

Caps form_caps(const QWidget* w, const MainWindow& window) {
    Caps caps;
    for (const QWidget* a = w; a && a != &window; a = a->parentWidget()) {
        const QSize hint = a->minimumSizeHint();
        caps.width = caps.width || a->maximumWidth() < hint.width();
        caps.height = caps.height || a->maximumHeight() < hint.height();
    }
    return caps;
}

}  // namespace

std::string squeezed_widgets(const MainWindow& window) {
    QStringList out;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const QWidget* parent = w->parentWidget();
        // Widgets placed by a layout, and the panel content that its scroll area sizes.
        const bool laid_out =
            parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
        const bool scrolled = parent &&
                              qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
                              parent->objectName() == "qt_scrollarea_viewport";
        if (!laid_out && !scrolled) continue;
        if (w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) continue;
        // A form's placeholder (FormSlot.h) is judged by the widget it holds, laid out in it.
        if (w->objectName().endsWith("Slot")) continue;
        const QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
        const Caps caps = form_caps(w, window);
        if ((!caps.width && w->width() < need.width()) ||
            (!caps.height && w->height() < need.height())) {
            out << QString("%1 %2x%3 < %4x%5")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(need.height());
        }
    }
    return out.join(", ").toStdString();
}

std::string broken_invariant(const MainWindow& window) {
    const PredictorVM& p = *window.predictor();
    for (auto rule : {no_nan_or_inf(window), no_negative_figure(p), command_file_follows_tabs(p),
                      one_pinging_mode(p), totals_are_sums(p), shows_the_plan(p)}) {
        if (!rule.empty()) return rule;
    }
    if (auto squeezed = squeezed_widgets(window); !squeezed.empty()) {
        return "squeezed: " + squeezed;
    }
    return {};
}
