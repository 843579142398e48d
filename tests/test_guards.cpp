#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "DeploymentBox.h"
#include "FixedPitch.h"
#include "InputGuard.h"
#include "MessageBar.h"
#include "PlanModel.h"
#include "WindowFit.h"
#include "home_at.h"
#include "test_tabs_fixture.h"

using namespace kelpra;

namespace {

// Selects the whole text of `box`, types `text` key by key and presses Return.
void type_into(QAbstractSpinBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

double value_of(const QAbstractSpinBox* box) {
    if (auto* d = qobject_cast<const QDoubleSpinBox*>(box)) return d->value();
    return qobject_cast<const QSpinBox*>(box)->value();
}

// Turns the mouse wheel by `notches` (negative: towards the user) over the middle of `w`, as
// the window system does: a wheel event that the widget ignores goes on to its parents.
void wheel(QWidget* w, int notches) {
    const QPointF at = QRectF(w->rect()).center();
    QWheelEvent event(at, QPointF(w->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(w, &event);
}

// Relative luminance of a colour, as the contrast rule of the web's accessibility
// guidelines defines it.
double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Contrast of a label's text as drawn: its background corner against the pixel that stands
// out most from it (the inside of a stroke, free of smoothing).
double drawn_contrast(QLabel* label) {
    const QImage image = label->grab().toImage();
    const QColor background = image.pixelColor(1, 1);
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, contrast(background, image.pixelColor(x, y)));
        }
    }
    return best;
}

}  // namespace

TEST_F(Tabs, TypedValuesAreClampedAndRoundedLikeProgramSetOnes) {
    SubsystemVM* t = add("2");
    struct Case {
        const char* what;
        QAbstractSpinBox* box;
        const char* typed;
        double expected;
    };
    const Case cases[] = {
        {"bins above the top", t->cwpbnSpinBox, "500", 200},
        {"bin size above the top, too many decimals", t->cwpbsDoubleSpinBox, "1234.567", 200},
        {"days above the top", p->deploymentDurationSpinBox, "123456789", 9999},
        {"lag length keeps three decimals", t->cwpbbDoubleSpinBox, "1.23456", 1.235},
        {"blank in range, rounded to two decimals", t->cwpblDoubleSpinBox, "12.345678", 12.35},
        {"temperature below the bottom", p->cwtSpinBox, "-500", -100},
        {"speed of sound below the bottom", p->speedOfSoundSpinBox, "0.5", 1},
        {"bins below the bottom", t->cwpbnSpinBox, "-3", 1},
        {"maximum bin above its own top", t->cwprtMaxBinSpinBox, "150", 99},
        {"a value in range is taken as typed", t->cwppSpinBox, "25", 25},
    };
    for (const Case& c : cases) {
        c.box->setEnabled(true);
        type_into(c.box, c.typed);
        EXPECT_DOUBLE_EQ(value_of(c.box), c.expected) << c.what;
    }
    EXPECT_TRUE(command_lines().contains("CWPBN[0] 1")) << "the clamped value reaches the file";
    EXPECT_TRUE(command_lines().contains("CWPBB[0] 1, 1.235"));

    // Leaving the box ends the edit as Return does.
    window->show();
    QApplication::setActiveWindow(window.get());
    t->cwpbsDoubleSpinBox->setFocus();
    t->cwpbsDoubleSpinBox->selectAll();
    QTest::keyClicks(t->cwpbsDoubleSpinBox, "999");
    t->cwppSpinBox->setFocus();
    EXPECT_DOUBLE_EQ(t->cwpbsDoubleSpinBox->value(), 200);
}

// Typing as a user does, into a field whose text is all selected: the typing replaces the
// selection, a comma is the point, a value outside the limits is clamped and said, and a
// text that is no number is refused and said, never merged into the old value.
TEST_F(Tabs, TypingReplacesTheSelectionAndSaysWhatItChangedOrRefused) {
    Plan start = p->model()->plan();
    start.panel.latitude_deg = 10.5;
    start.panel.longitude_deg = 3.25;
    p->model()->replace("start", start);
    window->show();
    QApplication::setActiveWindow(window.get());
    DeploymentBox* facts = p->deployment_box;
    const auto value = [this](QWidget* field) {
        const PanelPlan& panel = p->model()->plan().panel;
        if (field == p->deployment_box->latitudeLineEdit) return panel.latitude_deg.value_or(-1e9);
        if (field == p->deployment_box->longitudeLineEdit) {
            return panel.longitude_deg.value_or(-1e9);
        }
        return value_of(qobject_cast<QAbstractSpinBox*>(field));
    };
    struct Case {
        const char* what;
        QWidget* field;
        const char* typed;
        double expected;
        QString message;  // empty: nothing said
    };
    const Case cases[] = {
        {"a negative position with a comma", facts->longitudeLineEdit, "-3,5", -3.5, ""},
        {"a position above its limit", facts->longitudeLineEdit, "200", 180,
         "Longitude: 200.0 is above 180.0; 180.0 is used."},
        {"a position that is no number", facts->latitudeLineEdit, "-", 10.5,
         "Latitude: \"-\" is not a number; 10.5 is kept."},
        {"a letter in a position", facts->latitudeLineEdit, "x", 10.5,
         "Latitude: only a number can be typed here (a comma counts as the point)."},
        {"salinity below its bottom", p->cwsSpinBox, "-5", 0,
         "Salinity: -5 is below 0; 0 is used."},
        {"a duration of no days", p->deploymentDurationSpinBox, "0", 1,
         "Deployment Duration: 0 is below 1; 1 is used."},
        {"an interval above its top", p->ceiDoubleSpinBox, "99999999", 99999.99,
         "Ensemble Interval: 99999999.0 is above 99999.99; 99999.99 is used."},
        {"a sign alone in a box", p->cwtSpinBox, "-", 10,
         "Backup Temperature: \"-\" is not a number; 10 is kept."},
        {"a letter in a box", p->cwtSpinBox, "a", 10,
         "Backup Temperature: only a number can be typed here (a comma counts as the point)."},
        {"a value in range is taken quietly", p->cwsSpinBox, "20", 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = window->messages()->messages();
        c.field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(c.field)) edit->selectAll();
        if (auto* box = qobject_cast<QAbstractSpinBox*>(c.field)) box->selectAll();
        QTest::keyClicks(c.field, c.typed);
        QTest::keyClick(c.field, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(value(c.field), c.expected);
        QStringList said = window->messages()->messages();
        for (const QString& old : before) said.removeOne(old);
        EXPECT_EQ(said, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }

    // Tab in the notes moves on to the next field instead of typing a tab.
    facts->notesPlainTextEdit->setFocus();
    QTest::keyClick(facts->notesPlainTextEdit, Qt::Key_Tab);
    EXPECT_EQ(facts->notesPlainTextEdit->toPlainText(), "");
    EXPECT_FALSE(facts->notesPlainTextEdit->hasFocus());
}

// While a number outside the box's range is typed, the box says what its edit will set and
// the figures keep the last value; once the edit ends the box, the plan and the figures agree;
// the message about the limit leaves when that edit is undone.
TEST_F(Tabs, ABoxSaysItWillBeLimitedAndItsMessageGoesWithItsEdit) {
    SubsystemVM* tab = add("3");
    QSpinBox* bins = tab->cwpbnSpinBox;
    const int top = bins->maximum();
    const Plan before = p->model()->plan();
    bins->setFocus();
    bins->selectAll();
    QTest::keyClicks(bins, "1000");
    EXPECT_EQ(
        bins->property(kLimitHint).toString(),
        QString("Number of Bins: 1000 is above %1; %1 will be used when the edit ends.").arg(top));
    EXPECT_EQ(bins->accessibleDescription(), bins->property(kLimitHint).toString());
    EXPECT_LE(p->model()->plan().tabs[0].cwpbn, top) << "the last number within the range";

    QTest::keyClick(bins, Qt::Key_Tab);
    EXPECT_EQ(bins->value(), top);
    EXPECT_EQ(p->model()->plan().tabs[0].cwpbn, top) << "the box and the figures agree";
    EXPECT_TRUE(bins->property(kLimitHint).toString().isEmpty());
    QCoreApplication::processEvents();
    const QString said =
        QString("Number of Bins in [3] - 600 kHz: 1000 is above %1; %1 is used.").arg(top);
    EXPECT_TRUE(window->messages()->messages().contains(said));

    p->model()->undo_stack()->undo();
    EXPECT_FALSE(window->messages()->messages().contains(said));
    EXPECT_EQ(p->model()->plan(), before);
}

TEST_F(Tabs, EverySpinBoxOfPanelAndTabTakesTypedValuesOutsideItsRange) {
    add("4");
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setEnabled(true);
        const bool decimal = qobject_cast<QDoubleSpinBox*>(box) != nullptr;
        // The deployment start's date and time edit has no numeric range.
        if (!decimal && !qobject_cast<QSpinBox*>(box)) continue;
        const double min = decimal ? qobject_cast<QDoubleSpinBox*>(box)->minimum()
                                   : qobject_cast<QSpinBox*>(box)->minimum();
        const double max = decimal ? qobject_cast<QDoubleSpinBox*>(box)->maximum()
                                   : qobject_cast<QSpinBox*>(box)->maximum();
        type_into(box, decimal ? "999999999.999" : "999999999");
        EXPECT_DOUBLE_EQ(value_of(box), max);
        type_into(box, "-999999999");
        // The storage box never stays at 0: an empty card counts as 32 GB.
        EXPECT_DOUBLE_EQ(value_of(box), box == p->storageSizeSpinBox ? 32 : min);
    }
}

TEST_F(Tabs, WheelChangesOnlyTheFocusedBoxOrList) {
    window->resize(900, 700);
    window->show();
    QApplication::setActiveWindow(window.get());
    SubsystemVM* t = add("2");
    QCoreApplication::processEvents();
    // The panel column and the tab scroll each on their own.
    QScrollBar* tab_page = t->tabScrollArea->verticalScrollBar();
    QScrollBar* panel_page = p->panelScrollArea->verticalScrollBar();
    ASSERT_TRUE(tab_page->isVisible()) << "the tab scrolls in a 900x700 window";
    ASSERT_TRUE(panel_page->isVisible()) << "and so does the panel column";
    const QString before = p->commandFileTextBrowser->toPlainText();

    struct Case {
        const char* what;
        QWidget* target;  // what sits under the mouse
        std::function<int()> value;
        QScrollBar* page;  // what scrolls instead
    };
    const Case cases[] = {
        {"number of bins", t->cwpbnSpinBox->findChild<QLineEdit*>(),
         [&] { return t->cwpbnSpinBox->value(); }, tab_page},
        {"beam angle list", t->beamAngleComboBox,
         [&] { return t->beamAngleComboBox->currentIndex(); }, tab_page},
        {"panel salinity", p->cwsSpinBox->findChild<QLineEdit*>(),
         [&] { return p->cwsSpinBox->value(); }, panel_page},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.target, nullptr) << c.what;
        QScrollBar* page = c.page;
        page->setValue(page->minimum());
        const int value = c.value();
        wheel(c.target, -3);
        EXPECT_EQ(c.value(), value) << c.what << ": unfocused, the value stays";
        EXPECT_GT(page->value(), page->minimum()) << c.what << ": the page scrolls instead";
    }
    EXPECT_EQ(p->commandFileTextBrowser->toPlainText(), before);

    t->cwpbnSpinBox->setFocus();
    ASSERT_TRUE(t->cwpbnSpinBox->hasFocus());
    wheel(t->cwpbnSpinBox->findChild<QLineEdit*>(), -3);
    EXPECT_EQ(t->cwpbnSpinBox->value(), 27) << "with focus the wheel steps the box";
    EXPECT_EQ(t->cwpbnSpinBox->focusPolicy(), Qt::StrongFocus) << "the wheel gives no focus";
    EXPECT_EQ(t->beamAngleComboBox->focusPolicy(), Qt::StrongFocus);
}

TEST_F(Tabs, NothingIsSavedWithoutASubsystem) {
    QTemporaryDir home;
    const HomeAt home_at(home.path());
    ASSERT_TRUE(QDir(home.path()).mkdir("Desktop"));
    const QDir desktop(home.path() + "/Desktop");

    add("3");
    p->tab_close_requested(0);
    p->save_to_file();
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "Command file not saved: add a subsystem first.");
    EXPECT_TRUE(desktop.isEmpty());

    add("3");
    p->save_to_file();
    EXPECT_EQ(desktop.entryList(QDir::Files).size(), 1);
}

TEST_F(Tabs, EnterOnTheQuitQuestionCancels) {
    window->show();
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Message");
        EXPECT_EQ(box->text(), "Are you sure you want to quit?");
        EXPECT_EQ(box->standardButtons(), QMessageBox::Close | QMessageBox::Cancel);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Should Return leave the question open, close it the way Escape would.
    QTimer::singleShot(2000, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "Return did not answer the question";
            box->reject();
        }
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
}

TEST(WindowFit, KeepsTheDesignedSizeWhereTheScreenHasRoom) {
    const QSize designed(1590, 1005);
    const QMargins frame(4, 32, 4, 4);
    struct Case {
        const char* what;
        QRect available;
        QRect expected;  // empty: the window keeps its size and place
    };
    const Case cases[] = {
        {"1920x1200 screen", QRect(0, 0, 1920, 1200), QRect()},
        {"exactly room for window and frame", QRect(0, 0, 1598, 1041), QRect()},
        {"1366x768 laptop with a top bar", QRect(0, 27, 1366, 741), QRect(4, 59, 1358, 705)},
        {"wide but low screen", QRect(0, 0, 2560, 1000), QRect(4, 32, 1590, 964)},
        {"narrow but high screen", QRect(100, 0, 1080, 1920), QRect(104, 32, 1072, 1005)},
        {"second screen to the right", QRect(1920, 0, 1280, 1024), QRect(1924, 32, 1272, 988)},
    };
    for (const Case& c : cases) {
        const QRect fitted = fit_window(designed, c.available, frame);
        EXPECT_EQ(fitted, c.expected) << c.what;
        if (!fitted.isEmpty()) {
            EXPECT_TRUE(c.available.contains(fitted.marginsAdded(frame))) << c.what;
        }
    }
}

TEST_F(Tabs, WindowOpensWithinTheScreen) {
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->width() << "x" << window->height() << " on " << available.width() << "x"
        << available.height();
    EXPECT_GT(window->width(), 0);
}

TEST_F(Tabs, CommandFileShowsOneCommandPerLine) {
    window->show();
    for (const char* code : {"2", "3", "4", "6"}) add(code);
    QTextBrowser* view = p->commandFileTextBrowser;
    EXPECT_EQ(view->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(has_fixed_pitch(view->font())) << view->font().family().toStdString();

    // Narrower than the CED line: it scrolls sideways instead of wrapping.
    view->resize(150, view->height());
    QCoreApplication::processEvents();
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    const QTextDocument* doc = view->document();
    int blocks = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++blocks) {
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    }
    EXPECT_EQ(blocks, command_lines().size());
}

// The totals stand whole in either theme: no label is cut at its side or at its descenders
// ("0.0 bytes", "1.7 batteries").
TEST_F(Tabs, TotalsAreWholeInEitherTheme) {
    window->show();
    const auto check = [this](const char* when) {
        // A new style sheet lays the form out again over several rounds of events, more of
        // them on a loaded machine: the labels are judged once the layout has settled.
        const auto fits = [this] {
            for (QLabel* label : p->predictionGroupBox->findChildren<QLabel*>()) {
                const QRect need = label->fontMetrics().boundingRect(label->text());
                if (label->contentsRect().width() < need.width()) return false;
            }
            return true;
        };
        for (int i = 0; i < 100 && (i < 3 || !fits()); ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        for (QLabel* label : p->predictionGroupBox->findChildren<QLabel*>()) {
            SCOPED_TRACE(std::string(when) + ": " + label->text().toStdString());
            const QRect need = label->fontMetrics().boundingRect(label->text());
            EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height());
            EXPECT_GE(label->contentsRect().width(), need.width());
        }
    };
    for (bool dark : {false, true}) {
        if (dark) p->darkCheckBox->click();
        const char* theme = dark ? "dark" : "light";
        check(theme);
        add("3");
        p->deploymentDurationSpinBox->setValue(12);
        check(theme);
        p->tab_close_requested(0);
    }
    p->darkCheckBox->click();
}

TEST_F(Tabs, WaterAndRecordingLabelsReadWellInEitherTheme) {
    window->show();
    p->cwsSpinBox->setValue(0);
    p->cerecordCheckBox->setChecked(false);
    EXPECT_EQ(p->salinityLabel->styleSheet(), "color: blue;") << "the light theme keeps blue";
    EXPECT_EQ(p->recordingLabel->styleSheet(), "color: red;") << "and red";

    p->darkCheckBox->click();
    for (QLabel* label : {p->salinityLabel, p->recordingLabel}) {
        EXPECT_GE(drawn_contrast(label), 4.5) << label->text().toStdString();
    }
    // Labels that change while dark keep the dark colours.
    p->cwsSpinBox->setValue(35);
    p->cwsSpinBox->setValue(3);
    EXPECT_GE(drawn_contrast(p->salinityLabel), 4.5);

    p->darkCheckBox->click();
    EXPECT_EQ(p->salinityLabel->styleSheet(), "color: blue;");
    EXPECT_EQ(p->recordingLabel->styleSheet(), "color: red;");
}

TEST_F(Tabs, LoadSaysWhatWasLoadedAndTheIntervalItsAveragingNeeds) {
    SubsystemVM* t = add("4");
    const auto load = [&](SubsystemVM* tab, const char* setup) {
        tab->recommendCfgComboBox->setCurrentText(setup);
        testing::internal::CaptureStdout();
        tab->presetButton->click();
        testing::internal::GetCapturedStdout();
        return window->statusBar()->currentMessage();
    };
    const auto averaging_warned = [&] {
        return t->errorTextBrowser->toPlainText().contains("*AVERAGING WILL TAKE LONGER THAN CEI");
    };

    EXPECT_EQ(load(t, "Default"), "Loaded Default into [4] - 300 kHz.");
    EXPECT_FALSE(averaging_warned());

    // 10 pings 0.5 s apart against the panel's 1 s: the interval stays, the message names 5 s.
    EXPECT_EQ(load(t, "General Purpose [WM1]"),
              "Loaded General Purpose [WM1] into [4] - 300 kHz. Its averaging needs an ensemble "
              "interval of at least 5.0 s.");
    EXPECT_DOUBLE_EQ(p->ceiDoubleSpinBox->value(), 1.0) << "a setup keeps the interval";
    EXPECT_TRUE(averaging_warned());
    p->ceiDoubleSpinBox->setValue(5.0);
    EXPECT_FALSE(averaging_warned()) << "the interval named is enough";
    p->ceiDoubleSpinBox->setValue(4.99);
    EXPECT_TRUE(averaging_warned()) << "and the shortest one";

    EXPECT_EQ(load(t, "Seafloor Mount"),
              "Loaded Seafloor Mount into [4] - 300 kHz. Its averaging needs an ensemble "
              "interval of at least 60.0 s.");
    EXPECT_EQ(t->cwprtMaxBinSpinBox->value(), t->cwpbnSpinBox->value() - 1)
        << "range tracking ends at the last bin, counted from 0";
    p->ceiDoubleSpinBox->setValue(60);
    EXPECT_EQ(load(t, "Seafloor Mount"), "Loaded Seafloor Mount into [4] - 300 kHz.");

    // Burst pinging warns of averaging only when several pings are averaged.
    p->ceiDoubleSpinBox->setValue(0.05);
    EXPECT_EQ(load(t, "Waves"), "Loaded Waves into [4] - 300 kHz.");
    EXPECT_TRUE(t->cbiEnabledCheckBox->isChecked());
    EXPECT_FALSE(averaging_warned());

    // Where the code has no setups, LOAD changes nothing at all: no value, no choice kept in
    // the plan, no undo step; the status says so in the words the page uses too.
    for (const char* code : {"7", "6"}) {
        SubsystemVM* other = add(code);
        for (const char* setup : {"Default", "Waves"}) {
            SCOPED_TRACE(std::string(code) + " " + setup);
            const QString before = p->commandFileTextBrowser->toPlainText();
            const Plan plan = p->model()->plan();
            const int steps = p->model()->undo_stack()->count();
            EXPECT_EQ(load(other, setup),
                      "Recommended setups exist only for the 1200, 600 and 300 kHz subsystems "
                      "(codes 2, 3 and 4); nothing was loaded.");
            EXPECT_EQ(p->commandFileTextBrowser->toPlainText(), before);
            EXPECT_EQ(p->model()->plan(), plan);
            EXPECT_EQ(p->model()->undo_stack()->count(), steps);
            EXPECT_EQ(p->model()->plan().tabs.back().recommended_setup, "Default");
            EXPECT_EQ(other->recommendCfgComboBox->currentText(), setup) << "the list as chosen";
        }
    }

    WorkingFolder damaged(R"({"Setups": {"Default": {}}})");
    EXPECT_EQ(load(t, "Default"), "No setup loaded: AdcpCommands.json lacks values of Default.");
}

TEST_F(Tabs, IntervalOfZeroIsReportedInEveryTab) {
    const QString warning = "*NO ENSEMBLES ARE RECORDED WITH A CEI OF 0";
    add("2");
    add("E");
    p->ceiDoubleSpinBox->setValue(0);
    for (SubsystemVM* t : p->tabs()) {
        EXPECT_TRUE(t->errorTextBrowser->toPlainText().split('\n').contains(warning)) << t->ss_code;
        EXPECT_TRUE(t->pingingTextBrowser->toPlainText().startsWith(
            "-Output no ensemble: the ensemble interval is 0 s\n"))
            << "the summary's line is whole and says what the interval does";
    }
    // Bursts record their own ensembles whatever the interval.
    p->tabs()[0]->cbiEnabledCheckBox->setChecked(true);
    for (SubsystemVM* t : p->tabs()) {
        EXPECT_FALSE(t->errorTextBrowser->toPlainText().contains(warning)) << t->ss_code;
    }
    p->tabs()[0]->cbiEnabledCheckBox->setChecked(false);
    p->ceiDoubleSpinBox->setValue(0.01);
    for (SubsystemVM* t : p->tabs()) {
        EXPECT_FALSE(t->errorTextBrowser->toPlainText().contains(warning)) << t->ss_code;
    }
}
