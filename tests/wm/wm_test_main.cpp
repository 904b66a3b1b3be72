// GoogleTest main for the tests under a window manager: openbox_session.sh gives them a display
// with openbox on it and the xcb platform; CTest runs each in C.UTF-8 and in ja_JP.UTF-8.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <clocale>
#include <cstdlib>

#include "ui/japanese_faces.h"
#include "ui/qt_japanese.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    // A locale asked for and missing would run the tests in C without a word.
    if (const char* wanted = std::getenv("LC_ALL"); wanted != nullptr && std::setlocale(LC_ALL, "") == nullptr) {
        fprintf(stderr, "The locale %s is not installed (scripts/setup.sh generates it).\n", wanted);
        return 1;
    }
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        fprintf(stderr, "These tests need an X display with a window manager (run them through openbox_session.sh).\n");
        return 1;
    }
    nanakamado::ui::InstallFontSubstitutions();
    nanakamado::ui::UseProportionalApplicationFace();
    nanakamado::ui::InstallQtJapaneseTexts(application);  // as the program does
    return RUN_ALL_TESTS();
}
