// GoogleTest main for the window's tests: they need a QApplication (offscreen, set by CTest).
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/japanese_faces.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    nanakamado::ui::InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
