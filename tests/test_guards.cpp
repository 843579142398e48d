#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "test_tabs_fixture.h"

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

TEST_F(Tabs, EverySpinBoxOfPanelAndTabTakesTypedValuesOutsideItsRange) {
    add("4");
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setEnabled(true);
        const bool decimal = qobject_cast<QDoubleSpinBox*>(box) != nullptr;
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
    QScrollBar* page = p->scrollArea->verticalScrollBar();
    ASSERT_TRUE(page->isVisible()) << "the page scrolls in a 900x700 window";
    const QString before = p->commandFileTextBrowser->toPlainText();

    struct Case {
        const char* what;
        QWidget* target;  // what sits under the mouse
        std::function<int()> value;
    };
    const Case cases[] = {
        {"number of bins", t->cwpbnSpinBox->findChild<QLineEdit*>(),
         [&] { return t->cwpbnSpinBox->value(); }},
        {"beam angle list", t->beamAngleComboBox,
         [&] { return t->beamAngleComboBox->currentIndex(); }},
        {"panel salinity", p->cwsSpinBox->findChild<QLineEdit*>(),
         [&] { return p->cwsSpinBox->value(); }},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.target, nullptr) << c.what;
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
