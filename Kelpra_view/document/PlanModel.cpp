#include "PlanModel.h"

#include <QDateTime>
#include <QUndoStack>

#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Subsystem.h"
#include "EngineMessages.h"

using kelpra::apply_plan_rules;
using kelpra::evaluate_plan;
using kelpra::find_setting;
using kelpra::Plan;
using kelpra::PlanEdit;
using kelpra::PredictorDefaults;
using kelpra::set_setting;
using kelpra::set_settings;
using kelpra::Setting;
using kelpra::SettingChange;

Plan fresh_plan() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    return kelpra::start_plan(
        kelpra::next_full_hour(day.year(), day.month(), day.day(), now.time().hour()));
}

// One edit: the plan before and after it.
class PlanModel::Step : public QUndoCommand {
public:
    Step(PlanModel* model, const QString& text, Plan before, Plan after, QString merge_key,
         int serial)
        : QUndoCommand(text),
          model_(model),
          before_(std::move(before)),
          after_(std::move(after)),
          key_(std::move(merge_key)),
          serial_(serial) {}

    void undo() override { step(after_, before_); }
    void redo() override { step(before_, after_); }
    int id() const override { return key_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (next->key_ != key_ || next->serial_ != serial_) return false;
        after_ = next->after_;
        // An edit that brings the value back cancels out.
        if (after_ == before_) setObsolete(true);
        return true;
    }

private:
    // The one tab a step changes, when it changes one tab's settings and nothing else.
    static std::optional<std::size_t> changed_tab(const Plan& from, const Plan& to) {
        if (from.tabs.size() != to.tabs.size() || !(from.panel == to.panel)) return std::nullopt;
        std::optional<std::size_t> changed;
        for (std::size_t i = 0; i < from.tabs.size(); ++i) {
            if (from.tabs[i] == to.tabs[i]) continue;
            if (changed) return std::nullopt;
            changed = i;
        }
        return changed;
    }
    void step(const Plan& from, const Plan& to) {
        model_->set_plan(to);
        // The push's own redo is the edit itself, made where the user is.
        if (!pushed_) {
            pushed_ = true;
            return;
        }
        if (const auto tab = changed_tab(from, to)) emit model_->tab_stepped(*tab);
    }

    bool pushed_ = false;

    PlanModel* model_;
    Plan before_;
    Plan after_;
    QString key_;
    int serial_;
};

PlanModel::~PlanModel() {
    stack_->blockSignals(true);
    delete stack_;
}

PlanModel::PlanModel(const Plan& start, QObject* parent)
    : QObject(parent), stack_(new QUndoStack(this)) {
    plan_ = start;
    apply_plan_rules(plan_);
    defaults_ = PredictorDefaults::read();
    evaluation_ = evaluate_plan(plan_, defaults_);
    print_engine_messages(evaluation_.messages);
}

void PlanModel::set_plan(const Plan& plan) {
    // The defaults file is read at every recalculation, so that an edited file counts at once;
    // the tabs an edit leaves as they were, under the same file, keep their evaluation.
    PredictorDefaults defaults = PredictorDefaults::read(kelpra::predictor_json_path(), defaults_);
    evaluation_ = evaluate_plan(plan, defaults, {plan_, defaults_, evaluation_});
    defaults_ = std::move(defaults);
    plan_ = plan;
    print_engine_messages(evaluation_.messages);
    showing_ = true;
    emit changed();
    showing_ = false;
}

void PlanModel::edit(const QString& text, const std::function<void(Plan&)>& change,
                     const QString& merge_key) {
    if (showing_) {
        // An edit made while the views show the last one (a handler of `changed`) waits until
        // that step is on the stack.
        QMetaObject::invokeMethod(
            this, [this, text, change, merge_key] { edit(text, change, merge_key); },
            Qt::QueuedConnection);
        return;
    }
    Plan next = plan_;
    change(next);
    apply_plan_rules(next);
    if (next == plan_) {
        // The views show the plan again where a rule kept it as it was.
        showing_ = true;
        emit changed();
        showing_ = false;
        return;
    }
    stack_->push(new Step(this, text, plan_, std::move(next), merge_key, merge_serial_));
}

void PlanModel::set(std::optional<std::size_t> tab, const std::string& key,
                    const kelpra::SettingValue& value, const QString& merge_key,
                    const QString& text) {
    QString name = text;
    if (name.isEmpty()) {
        const Setting* setting = find_setting(key, tab.has_value());
        name = setting ? tr(setting->edit) : QString::fromStdString(key);
        // Tabs of one caption are told apart by position.
        if (tab && *tab < plan_.tabs.size()) {
            const std::string tab_named = kelpra::tab_name(plan_, *tab);
            if (tab_named != kelpra::ss_tab_label(plan_.tabs[*tab].code)) {
                name = tr("%1 in %2").arg(name, QString::fromStdString(tab_named));
            }
        }
    }
    edit(
        name,
        [this, tab, key, value](Plan& plan) {
            PlanEdit changed = set_setting(plan, tab, key, value);
            say_later(changed);
            if (changed.plan) plan = std::move(*changed.plan);
        },
        merge_key);
}

void PlanModel::set_all(const std::vector<SettingChange>& changes, const QString& text) {
    edit(text, [this, changes](Plan& plan) {
        PlanEdit changed = set_settings(plan, changes);
        say_later(changed);
        if (changed.plan) plan = std::move(*changed.plan);
    });
}

void PlanModel::say_later(const PlanEdit& edit) {
    const std::string& text = edit.plan ? edit.notice : edit.error;
    if (text.empty()) return;
    QMetaObject::invokeMethod(
        this, [this, said_text = QString::fromStdString(text)] { emit said(said_text); },
        Qt::QueuedConnection);
}

void PlanModel::replace(const QString& text, const Plan& plan) {
    // Held by value: an edit made while the views show the last one is made later.
    edit(text, [plan](Plan& p) { p = plan; });
}

void PlanModel::reset(const Plan& plan) {
    stack_->clear();
    Plan next = plan;
    apply_plan_rules(next);
    set_plan(next);
}

void PlanModel::close_merging() { ++merge_serial_; }

bool PlanModel::modified() const { return !stack_->isClean(); }
