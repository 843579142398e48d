#pragma once

#include <QMainWindow>
#include <memory>
#include <utility>
#include <vector>

class MessageBar;
class PlanDocument;
class PredictorVM;
class RecentPlans;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;

// The one window of the program. It hosts the deployment panel, the File menu of plan files,
// the Edit menu of undo and redo, the Help menu and the messages under the tabs, asks before
// quitting and keeps its size and place for the next run.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The deployment panel's logic, which lives as long as the window.
    PredictorVM* predictor() const { return predictor_.get(); }
    // The window's plan file and its modified state.
    PlanDocument* document() const { return document_; }
    // Messages shown under the tabs until dismissed.
    MessageBar* messages() const { return messages_; }
    // File > Open Recent.
    RecentPlans* recent() const { return recent_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A dropped file opens as a plan file or a command file.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void main_window_init();
    void create_file_menu();
    // Undo and Redo of the plan's edits.
    void create_edit_menu();
    // Keeps the window's size and place for the next run.
    void keep_geometry();

    std::unique_ptr<PredictorVM> predictor_;
    PlanDocument* document_ = nullptr;  // owned by the window
    MessageBar* messages_ = nullptr;    // owned by the window
    // Messages about edits, with the undo index just after the edit each is about.
    std::vector<std::pair<QString, int>> edit_messages_;
    RecentPlans* recent_ = nullptr;  // owned by its menu
};
