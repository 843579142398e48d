#include "mainwindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>

#include "Autosave.h"
#include "CrispStyle.h"
#include "FormSlot.h"
#include "HelpMenu.h"
#include "MessageBar.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "RecentPlans.h"
#include "ReportExport.h"
#include "WindowFit.h"
#include "predictor_vm.h"

namespace {

// The one local file of a drag, or an empty text.
QString dropped_file(const QMimeData* mime) {
    if (!mime || mime->urls().size() != 1 || !mime->urls().front().isLocalFile()) return {};
    return mime->urls().front().toLocalFile();
}

const char* const kGeometryKey = "window/geometry";

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    Q_INIT_RESOURCE(kelpra);
    Q_INIT_RESOURCE(darkstyle);
    use_crisp_style();
    document_ = new PlanDocument(this, autosave_folder());
    predictor_ = std::make_unique<PredictorVM>(this, document_->model());
    // The panel's form named the window; the document names it after its plan.
    document_->update_title();
    connect(document_, &PlanDocument::started_anew, predictor_.get(),
            &PredictorVM::show_begin_message);
    // Under the tabs: a message coming or going takes room from the tabs' bottom and moves
    // nothing the user is editing.
    messages_ = new MessageBar(predictor_->messageBarSlot);
    fill_slot(predictor_->messageBarSlot, messages_);
    connect(document_, &PlanDocument::message, messages_, &MessageBar::show_message);
    connect(document_, &PlanDocument::message_gone, messages_, &MessageBar::remove_message);
    // A message about an edit (a value limited, a setup loaded) leaves when that edit is
    // undone: it no longer holds.
    const auto edit_message = [this](const QString& text) {
        messages_->show_message(text);
        edit_messages_.push_back({text, predictor_->model()->undo_stack()->index()});
    };
    connect(predictor_.get(), &PredictorVM::message, messages_, edit_message);
    connect(document_->model(), &PlanModel::said, messages_, edit_message);
    connect(predictor_->model()->undo_stack(), &QUndoStack::indexChanged, this, [this](int index) {
        for (auto it = edit_messages_.begin(); it != edit_messages_.end();) {
            if (index < it->second) {
                messages_->remove_message(it->first);
                it = edit_messages_.erase(it);
            } else {
                ++it;
            }
        }
    });
    create_file_menu();
    create_edit_menu();
    add_help_menu(this);
    setAcceptDrops(true);
    main_window_init();
}

MainWindow::~MainWindow() = default;

void MainWindow::main_window_init() {
    setWindowIcon(program_icon());
    // Where the user last left the window; the first time, the designed size where the screen
    // has room for it, and on a smaller screen the free area, where the content scrolls. The
    // frame is not known before the window is shown, so room is kept for an ordinary title
    // bar and borders.
    // restoreGeometry also brings a window kept on a screen that is gone onto one that is there.
    const QByteArray kept = QSettings().value(kGeometryKey).toByteArray();
    if (kept.isEmpty() || !restoreGeometry(kept)) {
        if (const QScreen* s = screen()) {
            const QRect fitted = fit_window(size(), s->availableGeometry(), QMargins(4, 32, 4, 4));
            if (!fitted.isEmpty()) setGeometry(fitted);
        }
    }
    show();
}

void MainWindow::create_file_menu() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    const auto add = [this, file](const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = file->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("&New Plan"), QKeySequence::New, [this] { document_->new_plan(); });
    add(tr("&Open Plan..."), QKeySequence::Open, [this] { document_->open_dialog(); });
    recent_ = new RecentPlans(file->addMenu(tr("Open &Recent")));
    connect(recent_, &RecentPlans::open_requested, this,
            [this](const QString& path) { document_->open_file(path); });
    connect(recent_, &RecentPlans::missing, messages_,
            [this](const QString& text) { messages_->show_message(text); });
    connect(document_, &PlanDocument::plan_file_used, recent_, &RecentPlans::add);
    add(tr("&Save Plan"), QKeySequence::Save, [this] { document_->save_plan(); });
    add(tr("Save Plan &As..."), QKeySequence(tr("Ctrl+Shift+S")), [this] { document_->save_as(); });
    file->addSeparator();
    add(tr("&Import Command File..."), QKeySequence(), [this] { document_->import_dialog(); });
    add(tr("Save &Command File As..."), QKeySequence(),
        [this] { predictor_->save_command_file_as(); });
    predictor_->set_plan_path_source([this] { return document_->plan_path(); });
    add(tr("Export &Report..."), QKeySequence(tr("Ctrl+P")),
        [this] { export_report(this, *predictor_->model(), document_->plan_path()); });
    file->addSeparator();
    add(tr("&Quit"), QKeySequence(tr("Ctrl+Q")), [this] { close(); });
}

void MainWindow::create_edit_menu() {
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QUndoStack* stack = predictor_->model()->undo_stack();
    // The texts name the edit: "Undo Bin Size", "Redo Close [3] - 600 kHz".
    QAction* undo = stack->createUndoAction(this);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack->createRedoAction(this);
    redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    undo->setProperty(kShortcutHelp, tr("Undo the last edit"));
    redo->setProperty(kShortcutHelp, tr("Redo the edit undone"));
    edit->addAction(undo);
    edit->addAction(redo);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (document_->confirm_quit()) {
        keep_geometry();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::keep_geometry() { QSettings().setValue(kGeometryKey, saveGeometry()); }

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!dropped_file(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = dropped_file(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has finished, so that a question or message never holds the drag.
    QTimer::singleShot(0, this, [this, path] { document_->open_file(path); });
}
