#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

// A main window with its deployment panel, and ways to add and reach subsystem tabs.
class Tabs : public ::testing::Test {
protected:
    void SetUp() override;

    // Adds a tab for `code` through the panel's "ADD" operation and returns it.
    SubsystemVM* add(const char* code);
    SubsystemVM* tab(int i) const;
    QStringList command_lines() const;

    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
};

// Every setting of a tab, with the enabled state of each input, one line per widget.
std::string settings_of(const SubsystemVM& tab);

// The test runs in a temporary working folder holding AdcpCommands.json with `json` (the
// first place the program looks for it); the old working folder comes back at the end.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& json);
    ~WorkingFolder();

private:
    QTemporaryDir dir_;
    QString old_;
};
