// The window's frame as a user meets it: its size limits, the status bar with long texts and
// through a screen reader, and the colours of the walk-count box under the style in use.
#include <QAccessible>
#include <QHelpEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolTip>

#include "scripted_dialogs.h"
#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

class WindowFrameTest : public WindowTest {};

TEST_F(WindowFrameTest, ALongStatusTextIsClippedAndLeavesTheWindowItsSize) {
    ScriptedDialogs* dialogs = ScriptDialogs(*window);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString(QStringLiteral("long-file-name-")).repeated(12) + QStringLiteral(".txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc\r\n");
    file.close();

    const int width = window->width();
    dialogs->openAnswers.push_back({{path}, 1});
    Trigger(kMenuReadAppend);
    QApplication::processEvents();
    QLabel* state = PanelLabel(3);
    ASSERT_TRUE(state->text().endsWith(QStringLiteral(" を読込みました。")));
    ASSERT_GT(state->fontMetrics().horizontalAdvance(state->text()), width);  // the text is wider than the window
    EXPECT_EQ(window->width(), width);
    EXPECT_LT(window->minimumSizeHint().width(), width);
    EXPECT_LT(window->minimumWidth(), width);
    // The user can still make the window narrower.
    window->resize(width - 150, window->height());
    QApplication::processEvents();
    EXPECT_EQ(window->width(), width - 150);

    // Hovering shows the whole text.
    QHelpEvent hover(QEvent::ToolTip, state->rect().center(), state->mapToGlobal(state->rect().center()));
    QApplication::sendEvent(state, &hover);
    EXPECT_EQ(QToolTip::text(), state->text());
    QToolTip::hideText();
}

TEST_F(WindowFrameTest, SizeLimitsBindOnlyTheOuterHeight) {
    // No lower bound on the width: the controls are clipped instead.
    window->resize(90, 400);
    QApplication::processEvents();
    EXPECT_EQ(window->width(), 90);

    // The height stops at 172 pixels for the window with its frame.
    window->resize(300, 20);
    QApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().height(), 172);
    window->resize(300, 400);
    QApplication::processEvents();
    EXPECT_EQ(window->height(), 400);
}

// A screen reader hears each panel's text as its name (its role while it shows nothing), and its
// role as the description.
TEST_F(WindowFrameTest, ScreenReadersReadEveryStatusPanel) {
    const char* const roles[] = {"入力行数", "抽出語数", "生成数", "状態"};
    for (int panel = 0; panel < 4; ++panel) {
        QAccessibleInterface* empty = QAccessible::queryAccessibleInterface(PanelLabel(panel));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->text(QAccessible::Name), QString::fromUtf8(roles[panel])) << panel;
    }
    Type(QStringLiteral("コーヒー\nキャラメル・マキアート\nスター・ウォーズ\nサンドイッチ\n"));
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    const struct {
        int panel;
        QString text;
        QString role;
    } cases[] = {
        {0, QStringLiteral("4行"), QStringLiteral("入力行数")},
        {1, QStringLiteral("4個"), QStringLiteral("抽出語数")},
        {2, QStringLiteral("%1個").arg(Lines(Memo(3)).size()), QStringLiteral("生成数")},
        {3, QStringLiteral("生成しました。"), QStringLiteral("状態")},
    };
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Find<QStatusBar>(kStatusBar));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(PanelLabel(c.panel));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(bar->child(c.panel)->object(), panel->object());  // in the bar's order
        EXPECT_EQ(panel->text(QAccessible::Name), c.text);
        EXPECT_EQ(panel->text(QAccessible::Description), c.role);
    }
    // The name follows the text as it changes, back to the role when the panel is emptied.
    Trigger(kClearResults);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(PanelLabel(3))->text(QAccessible::Name), QStringLiteral("状態"));
}

// The walk-count box as drawn: window colour when on, button-face colour when off, and the
// window colour again while it is off after a read or a clear of the word pane.
TEST_F(WindowFrameTest, WalkCountBoxIsDrawnInTheColourOfItsState) {
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    ASSERT_NE(window, face);
    auto drawn = [&] {
        auto* box = Find<QComboBox>(kWalkCountBox);
        const QImage image = box->grab().toImage();
        // A point inside the box, clear of its text and its arrow.
        return image.pixelColor(image.width() / 2, image.height() - 5);
    };
    auto closer = [](const QColor& seen, const QColor& to, const QColor& other) {
        auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        return distance(seen, to) < distance(seen, other);
    };
    EXPECT_TRUE(closer(drawn(), face, window)) << "start-up: " << drawn().name().toStdString();
    Type(QStringLiteral("コーヒー\n"));
    Trigger(kExtractButton);
    EXPECT_TRUE(closer(drawn(), window, face)) << "on: " << drawn().name().toStdString();
    Trigger(kClearWords);
    EXPECT_TRUE(closer(drawn(), window, face)) << "cleared: " << drawn().name().toStdString();
    Trigger(kMenuNew);
    EXPECT_TRUE(closer(drawn(), face, window)) << "new: " << drawn().name().toStdString();
}

}  // namespace
}  // namespace nanakamado::ui::testing
