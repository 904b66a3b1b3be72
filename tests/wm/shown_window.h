// A main window on a settings file of its own, with the platform's dialogs, shown and framed by
// the window manager: the fixture of the tests that work the window as its user does.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <memory>

#include "../ui/widget_lookup.h"
#include "desktop/window_desktop.h"
#include "framed_window.h"
#include "ui/main_window.h"

namespace nanakamado::ui {

class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(std::make_unique<desktop::WindowDesktop>(), 1,
                                              folder.filePath(QStringLiteral("nanakamado.ini")));
        window->show();
        ASSERT_TRUE(nanakamado::testing::WaitUntilFramed(*window));
    }
    // Chooses a menu item (or a context menu's item) as the user does.
    void Trigger(const char* item) const { testing::FindChild<QAction>(*window, item)->trigger(); }

    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;
};

}  // namespace nanakamado::ui
