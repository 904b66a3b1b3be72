// The settings dialog's frame as the window manager draws it: a tool window of fixed size
// without caption buttons, with its groups drawn clear of their contents.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <memory>

#include "../ui/widget_lookup.h"
#include "../ui/window_roles.h"
#include "desktop/window_desktop.h"
#include "framed_window.h"
#include "ui/main_window.h"

namespace nanakamado::ui {
namespace {

using nanakamado::testing::WaitUntilFramed;
using testing::FindChild;
using testing::kSettingsItem;

// An X property of a window as xprop prints it.
QString WindowProperty(const QWidget& window, const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QString::fromLatin1(property)});
    xprop.waitForFinished();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

class DialogFrameTest : public ::testing::Test {
protected:
    // Opens the settings dialog over a shown main window; while it is shown, look runs.
    void OpenSettings(const std::function<void(SettingsDialog&)>& look) {
        MainWindow window(std::make_unique<desktop::WindowDesktop>(), 1,
                          folder.filePath(QStringLiteral("nanakamado.ini")));
        window.show();
        ASSERT_TRUE(WaitUntilFramed(window));
        window.SettingsWindow().SetModalRunner([&](SettingsDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(WaitUntilFramed(dialog));
            look(dialog);
            dialog.hide();
            return static_cast<int>(QDialog::Rejected);
        });
        FindChild<QAction>(window, kSettingsItem)->trigger();
    }

    QTemporaryDir folder;
};

TEST_F(DialogFrameTest, TheSettingsDialogAsksForAFixedToolWindowWithoutButtons) {
    OpenSettings([](SettingsDialog& dialog) {
        EXPECT_TRUE(
            WindowProperty(dialog, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_UTILITY")));
        // Motif hints for a title bar alone: functions move and resize only, no menu, minimise,
        // maximise or close.
        EXPECT_TRUE(WindowProperty(dialog, "_MOTIF_WM_HINTS").endsWith(QStringLiteral("= 0x1, 0x6, 0x0, 0x0, 0x0")))
            << WindowProperty(dialog, "_MOTIF_WM_HINTS").toStdString();
        const QString sizes = WindowProperty(dialog, "WM_NORMAL_HINTS");
        EXPECT_TRUE(sizes.contains(QStringLiteral("minimum size: 295 by 323")) &&
                    sizes.contains(QStringLiteral("maximum size: 295 by 323")))
            << sizes.toStdString();
        // What the window manager grants: no maximising, resizing or full screen.
        const QString actions = WindowProperty(dialog, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : {"MAXIMIZE", "RESIZE", "FULLSCREEN"})
            EXPECT_FALSE(actions.contains(QLatin1String(action))) << actions.toStdString();
        EXPECT_EQ(dialog.size(), QSize(295, 323));
        EXPECT_FALSE(dialog.windowHandle()->frameMargins().isNull());
    });
}

// The style option a group box draws itself with, as QGroupBox fills it.
QStyleOptionGroupBox GroupBoxOption(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return option;
}

TEST_F(DialogFrameTest, GroupTitlesAndFramesStandClearOfTheirControls) {
    OpenSettings([](SettingsDialog& dialog) {
        const auto boxes = dialog.findChildren<QGroupBox*>();
        ASSERT_EQ(boxes.size(), 7);
        for (QGroupBox* box : boxes) {
            const QStyleOptionGroupBox option = GroupBoxOption(box);
            const QRect title =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            // Inside the frame's line and below the title, where the style puts a group's contents.
            const QRect inside =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
            for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                SCOPED_TRACE(control->objectName().toStdString());
                EXPECT_FALSE(control->geometry().intersects(title)) << box->objectName().toStdString();
                EXPECT_TRUE(inside.contains(control->geometry())) << box->objectName().toStdString();
            }
        }
    });
}

}  // namespace
}  // namespace nanakamado::ui
