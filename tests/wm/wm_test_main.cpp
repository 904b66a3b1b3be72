// GoogleTest main for the tests under a window manager: openbox_session.sh gives them a display
// with openbox on it and the xcb platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>

#include "ui/japanese_faces.h"
#include "ui/qt_japanese.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        fprintf(stderr, "These tests need an X display with a window manager (run them through openbox_session.sh).\n");
        return 1;
    }
    nanakamado::ui::InstallFontSubstitutions();
    nanakamado::ui::InstallQtJapaneseTexts(application);  // as the program does
    return RUN_ALL_TESTS();
}
