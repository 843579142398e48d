/*
 * Builds the main window each test drives, adds subsystem tabs through its combo box, turns a
 * tab's widgets into comparable text, and can move the process into a temporary folder while a
 * test runs.
 */
#include "test_tabs_fixture.h"

#include <QFile>

void Tabs::SetUp() {
    window = std::make_unique<MainWindow>();
    // Borrowed from the window, so it is valid only while the window lives.
    p = window->predictor();
}

SubsystemVM* Tabs::add(const char* code) {
    p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData(code));
    p->add_subsystem();
    return p->tabs().back();
}

// A negative index becomes a huge size_t, so at() throws for it as for one past the end.
SubsystemVM* Tabs::tab(int i) const { return p->tabs().at(static_cast<std::size_t>(i)); }

QStringList Tabs::command_lines() const {
    return p->commandFileTextBrowser->toPlainText().split('\n');
}

std::string settings_of(const SubsystemVM& t) {
    std::string out;
    const auto state = [&](const QWidget* w, const QString& value) {
        out += (w->objectName() + "=" + value + (w->isEnabled() ? "" : " (disabled)") + "\n")
                   .toStdString();
    };
    for (const QCheckBox* box : t.findChildren<QCheckBox*>()) {
        state(box, box->isChecked() ? "on" : "off");
    }
    for (const QSpinBox* box : t.findChildren<QSpinBox*>()) {
        state(box, QString::number(box->value()));
    }
    for (const QDoubleSpinBox* box : t.findChildren<QDoubleSpinBox*>()) {
        state(box, QString::number(box->value()));
    }
    for (const QComboBox* list : t.findChildren<QComboBox*>()) state(list, list->currentText());
    return out;
}

WorkingFolder::WorkingFolder(const std::string& json) : old_(QDir::currentPath()) {
    QFile file(dir_.filePath("AdcpCommands.json"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json.data(), static_cast<qint64>(json.size()));
    file.close();
    QDir::setCurrent(dir_.path());
}

// The destructor body runs before dir_ is destroyed, so the process has left the folder when
// QTemporaryDir removes it.
WorkingFolder::~WorkingFolder() { QDir::setCurrent(old_); }
