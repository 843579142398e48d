#pragma once

#include <QMainWindow>
#include <memory>

class PredictorVM;
class QCloseEvent;

// The one window of the program. It hosts the deployment panel and asks before quitting.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The deployment panel's logic, which lives as long as the window.
    PredictorVM* predictor() const { return predictor_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void main_window_init();

    std::unique_ptr<PredictorVM> predictor_;
};
