#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/Settings.h"
#include "ui_deployment_box.h"

// The deployment facts of a plan and its battery reserve: name, site, position, serial,
// water depth, orientation, reserve, the water expected (current, waves, an obstacle) and notes.
//
// Its widgets are those of the catalogue's settings placed in the deployment box, each wired
// by the setting's kind. A plan goes in through show_plan; what the user changes comes out as
// `edited`, a setting of the catalogue and its new value. The box changes nothing else.
class DeploymentBox : public QWidget, public Ui_DeploymentBox {
    Q_OBJECT

public:
    explicit DeploymentBox(QWidget* parent = nullptr);

    // The fixed tooltips; the panel sets them only with the command descriptions file.
    void set_tooltips();

    // Shows the facts of `panel`; emits nothing.
    void show_plan(const kelpra::PanelPlan& panel);

signals:
    // The user changed the panel's setting `key` of the catalogue ("water_depth_m") to `value`,
    // written as JSON; the same key for every keystroke in one field, so that a document can
    // merge them into one edit. A position or a fact of the water being typed that is not yet a
    // number sends nothing; an empty one is "null" (not set).
    void edited(const std::string& key, const kelpra::SettingValue& value);
    // A position typed outside its limits was clamped, or a text that is no number refused.
    void message(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ends the typing in a position field: a number outside the limits is clamped, a text
    // that is no number gives the plan's position back; both are said.
    void finish_position(QLineEdit* edit);
    // Sends the position a field holds, when it holds one or nothing.
    void send_position(QLineEdit* edit);

    // Wires the widget `w` of the setting `s` by its kind.
    void wire(QWidget* w, const kelpra::Setting& s);

    // A field of a number or nothing: a position, a fact of the water.
    struct NumberField {
        QLineEdit* edit;
        const kelpra::Setting* setting;
        std::optional<double> shown;  // last shown from the plan
    };
    NumberField& number_field(const QLineEdit* edit);
    std::vector<NumberField> numbers_;
    // Every setting's widget, in the catalogue's order.
    std::vector<std::pair<QWidget*, const kelpra::Setting*>> fields_;
};
