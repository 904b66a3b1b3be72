// The main window's rectangle run after run, with a window manager that frames it only after it
// is shown: what was stored comes back exactly, normal or maximised.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <memory>

#include "desktop/window_desktop.h"
#include "framed_window.h"
#include "ui/main_window.h"

namespace nanakamado::ui {
namespace {

using nanakamado::testing::Eventually;
using nanakamado::testing::FileBytes;
using nanakamado::testing::Shown;
using nanakamado::testing::WaitUntilFramed;
using nanakamado::testing::WriteFile;

// The POSITION section's rectangle and state, as "Left Top Right Bottom State".
std::string StoredPlacement(const QString& path) {
    const QString text = QString::fromLatin1(FileBytes(path));
    QStringList values;
    for (const char* key : {"Left", "Top", "Right", "Bottom", "State"}) {
        const auto match =
            QRegularExpression(QStringLiteral("\r\n%1=(-?\\d+)\r\n").arg(QLatin1String(key))).match(text);
        values.append(match.hasMatch() ? match.captured(1) : QStringLiteral("?"));
    }
    return values.join(u' ').toStdString();
}

class PlacementTest : public ::testing::Test {
protected:
    QString Path() const { return folder.filePath(QStringLiteral("nanakamado.ini")); }

    // One run of the program: the window on the settings file, shown and framed; then act, then close.
    void Run(const std::function<void(MainWindow&)>& act) {
        auto window = std::make_unique<MainWindow>(std::make_unique<desktop::WindowDesktop>(), 1, Path());
        window->show();
        ASSERT_TRUE(WaitUntilFramed(*window));
        act(*window);
        ASSERT_TRUE(window->close());
    }

    QTemporaryDir folder;
};

TEST_F(PlacementTest, AStoredRectangleStandsWhereItStoodRunAfterRun) {
    WriteFile(Path(), "[MODE]\r\nSaveStatus=1\r\n[POSITION]\r\nLeft=100\r\nTop=50\r\nRight=700\r\nBottom=650\r\n");
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        Run([](MainWindow& window) {
            EXPECT_FALSE(window.windowHandle()->frameMargins().isNull());  // framed by the window manager
            EXPECT_TRUE(Eventually([&] { return window.frameGeometry() == QRect(100, 50, 600, 600); }))
                << Shown(window.frameGeometry());
        });
        EXPECT_EQ(StoredPlacement(Path()), "100 50 700 650 0");
    }
}

TEST_F(PlacementTest, AMaximisedWindowKeepsItsRectangleAndRestoresToIt) {
    WriteFile(Path(),
              "[MODE]\r\nSaveStatus=1\r\n[POSITION]\r\nLeft=120\r\nTop=80\r\nRight=720\r\nBottom=580\r\nState=2\r\n");
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        Run([](MainWindow& window) { EXPECT_TRUE(Eventually([&] { return window.isMaximized(); })); });
        EXPECT_EQ(StoredPlacement(Path()), "120 80 720 580 2");
    }
    // Restored, the window stands in the stored rectangle, and is stored so.
    Run([](MainWindow& window) {
        ASSERT_TRUE(Eventually([&] { return window.isMaximized(); }));
        window.showNormal();
        EXPECT_TRUE(Eventually([&] { return window.frameGeometry() == QRect(120, 80, 600, 500); }))
            << Shown(window.frameGeometry());
    });
    EXPECT_EQ(StoredPlacement(Path()), "120 80 720 580 0");
}

TEST_F(PlacementTest, TheFirstRunsRectangleStaysOnTheRunsAfter) {
    WriteFile(Path(), "[MODE]\r\nSaveStatus=1\r\n");
    Run([](MainWindow&) {});
    const std::string first = StoredPlacement(Path());
    ASSERT_EQ(first.find('?'), std::string::npos) << first;
    for (int run = 2; run <= 5; ++run) {
        SCOPED_TRACE(run);
        Run([](MainWindow&) {});
        EXPECT_EQ(StoredPlacement(Path()), first);
    }
}

}  // namespace
}  // namespace nanakamado::ui
