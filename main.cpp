#include <QApplication>
#include <QTimer>

#include "PlanDocument.h"
#include "mainwindow.h"
#ifdef KELPRA_TEST_SCRIPT_HOOK
#include "TestScript.h"
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Where the window keeps its size, place, open groups and recent plans between runs.
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Kelpra");
    QApplication::setStyle("Mac");  // ignored where the platform has no such style
    MainWindow window;
    // Once the window is shown: unsaved work of a Kelpra that ended abnormally is offered,
    // then `kelpra FILE` opens a plan file or imports a command file.
    QTimer::singleShot(0, &window, [&window] {
        const QStringList args = QApplication::arguments();
        window.document()->start(args.size() > 1 ? args.at(1) : QString());
    });
#ifdef KELPRA_TEST_SCRIPT_HOOK
    // The tests' build of the program is worked from a script file (TestScript.h).
    if (const QString script = qEnvironmentVariable("KELPRA_TEST_SCRIPT"); !script.isEmpty()) {
        run_test_script(&window, script);
    }
#endif
    return app.exec();
}
