// Panel recalculation with 1 to 16 subsystem tabs, on the offscreen platform (a value change,
// its undo, burst on), and the autosave of an edit (its part on the UI thread, and the file
// written by the worker):
//   ./build/kelpra-bench-panel
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUndoStack>
#include <memory>

#include "Autosave.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

namespace {

// A main window whose panel holds `tabs` default code-"2" tabs.
std::unique_ptr<MainWindow> panel_with_tabs(int tabs) {
    auto window = std::make_unique<MainWindow>();
    PredictorVM* p = window->predictor();
    p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData("2"));
    for (int i = 0; i < tabs; ++i) p->add_subsystem();
    return window;
}

// One value change in the first tab, until every tab and the command file are settled.
void BM_ValueChange(benchmark::State& state) {
    const auto window = panel_with_tabs(static_cast<int>(state.range(0)));
    QSpinBox* bins = window->predictor()->tabs().front()->cwpbnSpinBox;
    int value = bins->value();
    for (auto _ : state) bins->setValue(value ^= 1);
}
BENCHMARK(BM_ValueChange)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// Undo of one value change in the first tab, until every tab and the command file are back.
void BM_UndoValueChange(benchmark::State& state) {
    const auto window = panel_with_tabs(static_cast<int>(state.range(0)));
    PlanModel* model = window->predictor()->model();
    QSpinBox* bins = window->predictor()->tabs().front()->cwpbnSpinBox;
    int value = bins->value();
    for (auto _ : state) {
        state.PauseTiming();
        model->close_merging();  // each change its own step
        bins->setValue(value ^= 1);
        state.ResumeTiming();
        model->undo_stack()->undo();
        state.PauseTiming();
        value = bins->value();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoValueChange)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// Burst pinging switched on in the first tab, until every tab has followed.
void BM_BurstOn(benchmark::State& state) {
    const auto window = panel_with_tabs(static_cast<int>(state.range(0)));
    QCheckBox* burst = window->predictor()->tabs().front()->cbiEnabledCheckBox;
    for (auto _ : state) {
        burst->setChecked(true);
        state.PauseTiming();
        burst->setChecked(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BurstOn)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// What an edit costs the UI thread for the autosave: the plan's text, handed to the worker.
void BM_AutosaveOnUiThread(benchmark::State& state) {
    const auto window = panel_with_tabs(static_cast<int>(state.range(0)));
    PlanDocument* document = window->document();
    for (auto _ : state) {
        document->write_autosave();
        state.PauseTiming();
        document->autosave()->flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutosaveOnUiThread)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// The worker's part: the autosave file written and committed to the disk.
void BM_AutosaveFileWrite(benchmark::State& state) {
    const auto window = panel_with_tabs(static_cast<int>(state.range(0)));
    PlanDocument* document = window->document();
    for (auto _ : state) {
        document->write_autosave();
        document->autosave()->flush();
    }
}
BENCHMARK(BM_AutosaveFileWrite)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Autosaves go to a folder of the run's own, on the disk like the user's data folder.
    QTemporaryDir data(QDir::currentPath() + "/bench-data-XXXXXX");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
