// Controls of a window or dialog found by objectName, and how they are drawn; shared by the
// window, dialog and window-manager tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QPalette>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace nanakamado::ui::testing {

// The child of root with that name and type; a missing one fails the test.
template <typename T>
T* FindChild(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Item i of radio group group of the settings dialog (RadioGroup1 the shortest length,
// RadioGroup2 the longest).
inline QRadioButton* RadioItem(const QObject& dialog, int group, int i) {
    return FindChild<QRadioButton>(dialog,
                                   QStringLiteral("RadioGroup%1Item%2").arg(group).arg(i).toLatin1().constData());
}

// Whether w draws its background in the window colour, in the colour group of its present state
// (disabled, active, inactive).
inline bool InWindowColour(const QWidget* w) {
    return w->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Active, QPalette::Base);
}

}  // namespace nanakamado::ui::testing
