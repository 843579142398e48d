// The table of plans every front end shows alike (view_cases.json), through the window's real
// widgets: each tab added with ADD, each setting changed in its own widget as a user changes
// it, then what the widgets show read back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <string_view>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/Settings.h"
#include "AnswersView.h"
#include "DeploymentAnswers.h"
#include "FitBinsButton.h"
#include "InputGuard.h"
#include "IntervalOffer.h"
#include "MessageBar.h"
#include "Palette.h"
#include "PlanModel.h"
#include "home_at.h"
#include "test_tabs_fixture.h"
#include "view_cases.h"

using kelpra::find_setting;
using kelpra::Setting;
using kelpra::settings_catalogue;

namespace {

// The value as a number (a whole number or a real one).
double number_of(const kelpra::SettingValue& value) {
    if (const auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
    return std::get<double>(value);
}

// Puts `value` into the setting's widget `w` as the user would.
void enter(QWidget* w, const kelpra::SettingValue& value) {
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setChecked(std::get<bool>(value));
    } else if (auto* box = qobject_cast<QSpinBox*>(w)) {
        box->setValue(static_cast<int>(number_of(value)));
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(w)) {
        real->setValue(number_of(value));
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        const auto* text = std::get_if<std::string>(&value);
        const int at = text ? list->findData(QString::fromStdString(*text))
                            : list->findData(static_cast<int>(number_of(value)));
        ASSERT_GE(at, 0);
        list->setCurrentIndex(at);
    } else {
        FAIL() << "no widget to enter the value into";
    }
}

// The widget of `s` under `form`: the catalogue's, else (for the deployment box's settings the
// catalogue does not place) the box's own.
QWidget* widget_of(const QWidget* form, const Setting& s) {
    const char* name = *s.widget                                    ? s.widget
                       : std::string_view(s.key) == "water_depth_m" ? "waterDepthDoubleSpinBox"
                                                                    : nullptr;
    return name ? form->findChild<QWidget*>(name) : nullptr;
}

// The text a number field shows.
QString shown_text(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    return qobject_cast<const QAbstractSpinBox*>(w)->text();
}

// The text a number field shows for the value `kept` (absent: not set).
std::string held_text(const QWidget* w, const std::optional<double>& kept) {
    if (!kept) return "";
    if (qobject_cast<const QLineEdit*>(w)) return kelpra::number_text(*kept);
    if (const auto* real = qobject_cast<const QDoubleSpinBox*>(w)) {
        return QString::number(*kept, 'f', real->decimals()).toStdString();
    }
    return std::to_string(static_cast<int>(*kept));
}

bool listed(const std::vector<std::string>& keys, const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The look of the verdict in each tone.
QString verdict_style(const std::string& tone) {
    if (tone == "short") return palette::text_style(palette::shortfall);
    if (tone == "caution") return palette::text_style(palette::warning);
    return {};
}

class ViewCases : public Tabs {};

TEST_F(ViewCases, TheWindowShowsWhatTheEvaluationSays) {
    QTemporaryDir home;
    const HomeAt at(home.path());
    const QDir desktop(QDir(home.path()).filePath("Desktop"));
    for (const ViewCase& c : view_cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const std::string& code : c.tabs) add(code.c_str());
        for (const kelpra::SettingChange& s : c.set) {
            const Setting* setting = find_setting(s.key, s.tab.has_value());
            ASSERT_TRUE(setting) << s.key;
            QWidget* form = s.tab ? static_cast<QWidget*>(tab(static_cast<int>(*s.tab)))
                                  : static_cast<QWidget*>(window.get());
            QWidget* w = widget_of(form, *setting);
            ASSERT_TRUE(w) << s.key;
            enter(w, s.value);
        }

        for (const Setting& s : settings_catalogue()) {
            if (!*s.widget || (s.in_tab && c.tabs.empty())) continue;
            const QWidget* form =
                s.in_tab ? static_cast<QWidget*>(tab(0)) : static_cast<QWidget*>(window.get());
            const QWidget* w = form->findChild<QWidget*>(s.widget);
            if (!w) continue;
            const bool disabled = listed(s.in_tab ? c.tab_disabled : c.panel_disabled, s.key);
            EXPECT_EQ(w->isEnabled(), !disabled) << s.key;
        }
        if (!c.tabs.empty()) {
            const FitBinsButton* fit = tab(0)->fit_bins_button;
            EXPECT_EQ(!fit->isHidden(), c.fit_bins.has_value());
            if (c.fit_bins) {
                EXPECT_TRUE(fit->toolTip().startsWith(
                    QString("Set the number of bins to %1,").arg(*c.fit_bins)))
                    << fit->toolTip().toStdString();
            }
        }
        EXPECT_EQ(p->answers->view->verdict()->styleSheet(), verdict_style(c.tone));

        QDir(desktop.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(desktop.path()));
        p->saveCommandsButton->click();
        EXPECT_EQ(desktop.entryList(QDir::Files).size(), c.saves ? 1 : 0);
        if (!c.saves) {
            EXPECT_EQ(window->statusBar()->currentMessage(),
                      "Command file not saved: add a subsystem first.");
        }
    }
}

// The table of typed texts every front end answers alike (typed_cases.json), typed into the
// window's real boxes: the hint while typing, then Return, what is said and what the plan
// holds.
TEST_F(ViewCases, TheWindowSaysOfTypedTextsWhatTheCoreSays) {
    window->show();
    QApplication::setActiveWindow(window.get());
    for (const TypedCase& c : typed_cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        window->show();
        QApplication::setActiveWindow(window.get());
        add("3");
        const Setting* s = find_setting(c.key, c.tab.has_value());
        ASSERT_TRUE(s);
        QWidget* form = c.tab ? static_cast<QWidget*>(tab(0)) : static_cast<QWidget*>(window.get());
        QWidget* w = widget_of(form, *s);
        ASSERT_TRUE(w) << c.key;
        const QStringList before = window->messages()->messages();
        w->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) box->selectAll();
        QTest::keyClicks(w, QString::fromStdString(c.typed));
        EXPECT_EQ(w->property(kLimitHint).toString().toStdString(), c.hint);
        QTest::keyClick(w, Qt::Key_Return);
        QCoreApplication::processEvents();
        QStringList said = window->messages()->messages();
        for (const QString& old : before) said.removeOne(old);
        EXPECT_EQ(said,
                  c.said.empty() ? QStringList() : QStringList{QString::fromStdString(c.said)});
        EXPECT_EQ(number_held(p->model()->plan(), *s), c.kept);
        EXPECT_EQ(shown_text(w).toStdString(), held_text(w, c.kept)) << "the box shows the plan";
        EXPECT_TRUE(w->property(kLimitHint).toString().isEmpty())
            << "the hint leaves with the edit";
    }
}

// A setup whose averaging needs a longer interval: offered after LOAD, as on the page, until
// the interval in effect is long enough.
TEST_F(ViewCases, LoadOffersTheIntervalTheSetupNeedsUntilThePlanHasIt) {
    SubsystemVM* t = add("4");
    t->recommendCfgComboBox->setCurrentIndex(t->recommendCfgComboBox->findText("Seafloor Mount"));
    testing::internal::CaptureStdout();
    t->presetButton->click();
    testing::internal::GetCapturedStdout();
    IntervalOffer* offer = t->interval_offer;
    ASSERT_FALSE(offer->isHidden());
    EXPECT_EQ(offer->button()->text(), "Use 60.0 s");
    offer->button()->click();
    EXPECT_DOUBLE_EQ(p->model()->plan().panel.cei_s, 60.0);
    EXPECT_TRUE(offer->isHidden());
    p->ceiDoubleSpinBox->setValue(30);
    EXPECT_TRUE(offer->isHidden()) << "an offer taken is not made again";
}

}  // namespace
