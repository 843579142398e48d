/*
 * Sets fixed tooltips on a form's group boxes and its save button, and gives three value labels an
 * accessible description taken from their captions.
 */
#include "PanelTooltips.h"

#include <QDir>
#include <utility>

#include "ui_predictor_view.h"

void set_panel_tooltips(Ui_CorvanePredictor& form, const QString& command_folder) {
    form.predictionGroupBox->setToolTip(
        QObject::tr("Prediction results from all the subsystem configurations combined."));
    form.commandFileGroupBox->setToolTip(
        QObject::tr("Command file generated from all the subsystem configurations."));
    form.subsystemConfigGroupBox->setToolTip(
        QObject::tr("Select a subsystem to create a configuration."));
    // A screen reader hears each total with what it counts.
    for (const auto& [value, caption] :
         {std::pair{form.powerLabel, form.powerCaptionLabel},
          std::pair{form.numBatteriesLabel, form.numBatteriesCaptionLabel},
          std::pair{form.dataUsageLabel, form.dataUsageCaptionLabel}}) {
        // text() returns a copy, so the caption on screen keeps its colon: "Power:" is described
        // as "Power". The captions need their final text before this runs, as a later change isn't
        // followed.
        value->setAccessibleDescription(caption->text().remove(':').trimmed());
    }
    form.saveCommandsButton->setToolTip(
        QObject::tr(
            "Save the commands to a text file.\nThe file will be saved to the Desktop folder in "
            "your home folder (%1).\nThe file name will be the date and time.")
            .arg(QDir::toNativeSeparators(command_folder)));
}
