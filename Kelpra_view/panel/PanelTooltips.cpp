#include "PanelTooltips.h"

#include <QDir>
#include <utility>

#include "ui_predictor_view.h"

void set_panel_tooltips(Ui_CorvanePredictor& form, const QString& command_folder) {
    form.deploymentDurationSpinBox->setToolTip(
        QObject::tr("Number of days the ADCP will be deployed."));
    form.predictionGroupBox->setToolTip(
        QObject::tr("Prediction results from all the subsystem configurations combined."));
    form.commandFileGroupBox->setToolTip(
        QObject::tr("Command file generated from all the subsystem configurations."));
    form.subsystemConfigGroupBox->setToolTip(
        QObject::tr("Select a subsystem to create a configuration."));
    form.subsystemComboBox->setToolTip(
        QObject::tr("The subsystem the next tab configures: ADD makes it."));
    // A screen reader hears each total with what it counts.
    for (const auto& [value, caption] :
         {std::pair{form.powerLabel, form.powerCaptionLabel},
          std::pair{form.numBatteriesLabel, form.numBatteriesCaptionLabel},
          std::pair{form.dataUsageLabel, form.dataUsageCaptionLabel}}) {
        value->setAccessibleDescription(caption->text().remove(':').trimmed());
    }
    form.saveCommandsButton->setToolTip(
        QObject::tr(
            "Save the commands to a text file.\nThe file will be saved to the Desktop folder in "
            "your home folder (%1).\nThe file name will be the date and time.")
            .arg(QDir::toNativeSeparators(command_folder)));
    form.dataFormatComboBox->setToolTip(QObject::tr(
        "Select the data format.  CVB = Corvane Binary.  PD0 is an industry standard format "
        "used on TRDI systems."));
    form.coordinateTransformComboBox->setToolTip(QObject::tr(
        "Select the coordinate Transform for PD0.  Beam = Raw Data, Instrument = X,Y,Z,Err, "
        "Earth=East,North,Vert,Err"));
    form.batteryTypeComboBox->setToolTip(QObject::tr(
        "Set the battery type to accurately calculate how many batteries will be used.  "
        "Default is an alkaline battery."));
    form.numBatteriesSpinBox->setToolTip(
        QObject::tr("Set the number of batteries that will be used in the deployment to accurately "
                    "calculate how many days the ADCP will last."));
    form.storageSizeSpinBox->setToolTip(
        QObject::tr("Set size of the internal and external SD cards to accurately calculate the "
                    "deployment length.  The default is 32GB."));
}
