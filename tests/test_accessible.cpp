// What a screen reader hears of the window, through Qt's accessibility interfaces: every box
// of the catalogue has a name (its label, with its group where labels repeat) and a description
// (its tooltip); the verdict and the totals read as they show.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QTextDocument>

#include "ADCP/Plan/Settings.h"
#include "test_tabs_fixture.h"

using namespace kelpra;

namespace {

QString heard(QWidget* w, QAccessible::Text what) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(what) : QString();
}

// The name, and the names of the labels that label it (a list's name is its current text on
// Linux; a screen reader takes its label from this relation).
QString named(QWidget* w) {
    QString all = heard(w, QAccessible::Name);
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
        for (const auto& [other, relation] : a->relations(QAccessible::Label)) {
            all += " | " + other->text(QAccessible::Name);
        }
    }
    return all;
}

}  // namespace

TEST_F(Tabs, EveryBoxHasANameAndADescription) {
    add("3");
    window->show();
    QMap<QString, int> labels;
    for (const Setting& s : settings_catalogue()) labels[s.label] += 1;
    for (const Setting& s : settings_catalogue()) {
        if (!*s.widget) continue;
        QWidget* form = s.in_tab ? static_cast<QWidget*>(p->tabs().back()) : window.get();
        QWidget* w = form->findChild<QWidget*>(s.widget);
        if (!w) continue;
        SCOPED_TRACE(s.widget);
        const QString name = named(w);
        EXPECT_TRUE(name.contains(QString(s.label).remove('&'))) << name.toStdString();
        if (labels[s.label] > 1 && !qobject_cast<QComboBox*>(w)) {
            EXPECT_TRUE(name.contains(s.group))
                << "a repeated label names its group: " << name.toStdString();
        }
        EXPECT_FALSE(heard(w, QAccessible::Description).isEmpty());
    }
}

TEST_F(Tabs, TheVerdictAndTotalsReadAsTheyShow) {
    add("3");
    window->show();
    auto* verdict = window->findChild<QLabel*>("verdictLabel");
    ASSERT_NE(verdict, nullptr);
    ASSERT_FALSE(verdict->text().isEmpty());
    // Read as plain words, without the markup that makes part of it bold.
    QTextDocument shown;
    shown.setHtml(verdict->text());
    EXPECT_EQ(heard(verdict, QAccessible::Name).simplified(), shown.toPlainText().simplified());
    for (QLabel* total : {p->powerLabel, p->numBatteriesLabel, p->dataUsageLabel}) {
        SCOPED_TRACE(total->objectName().toStdString());
        EXPECT_EQ(heard(total, QAccessible::Name), total->text());
        EXPECT_TRUE(heard(total, QAccessible::Description).startsWith("Total "))
            << "what it counts";
    }
}
