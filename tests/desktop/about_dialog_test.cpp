// The version dialog: its words, buttons and place, its background, and which ways out open the
// home page.
#include "desktop/about_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "desktop/build_info.h"
#include "desktop/desktop_commands.h"
#include "model/random_source.h"
#include "recording_opener.h"
#include "ui/scripted_dialogs.h"

namespace nanakamado::desktop {
namespace {

class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mainWindow.setGeometry(200, 150, 511, 492);
        mainWindow.show();
    }

    // Runs `answer` on the dialog once it is shown modally by `ShowAbout`.
    void ShowAboutAnswering(const std::function<void(AboutDialog*)>& answer) {
        // ShowAbout does not return until the dialog closes, so the answer has to come from a
        // timer that fires inside the dialog's own event loop.
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            // Ticks before the dialog is up find no modal AboutDialog and wait for the next one.
            // The flag is set before the answer runs, so a tick during or after it cannot answer
            // twice.
            if (dialog == nullptr || answered) return;
            answered = true;
            answer(dialog);
        });
        poll.start(10);
        ShowAbout(&mainWindow, random, dialogs, opener);
        // Fails if ShowAbout came back without the timer ever finding a dialog.
        EXPECT_TRUE(answered);
    }

    QMainWindow mainWindow;
    // The seed must match the twin source in the paint test, which predicts colours by drawing the
    // same numbers.
    RandomSource random{42};
    ui::testing::ScriptedDialogs dialogs;
    testing::RecordingOpener opener;
};

TEST_F(AboutDialogTest, ShowsCaptionFiveLinesIconAndButtonsCentredOverTheWindow) {
    AboutDialog dialog(random, &mainWindow);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));

    auto* text = dialog.findChild<QLabel*>(QStringLiteral("AboutText"));
    ASSERT_NE(text, nullptr);
    // The label holds all the lines in one string. The second is empty, a blank line between the
    // program's name and the maker's notice.
    const QStringList lines = text->text().split(u'\n');
    const QStringList expected{QStringLiteral("ナナカマド V1.8"), QString(), QString::fromUtf8(kMakerNotice),
                               QString::fromUtf8(kMakerMailAddress), QString::fromUtf8(kHomePageUrl)};
    EXPECT_EQ(lines, expected);
    // As a screen reader hears it.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(spoken, nullptr);
    EXPECT_TRUE(spoken->text(QAccessible::Name).startsWith(QStringLiteral("ナナカマド V1.8")));

    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("AboutIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());

    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("AboutOk"));
    auto* homePage = dialog.findChild<QPushButton*>(QStringLiteral("AboutHomePage"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(homePage, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(homePage->text(), QStringLiteral("&HomePage"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(homePage->isDefault());
    for (QWidget* w : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(ok), static_cast<QWidget*>(homePage)}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }

    dialog.show();
    const QPoint offset = dialog.frameGeometry().center() - mainWindow.frameGeometry().center();
    // Within a few pixels: centres of even-sized rectangles round, and frames differ by platform.
    EXPECT_LE(std::abs(offset.x()), 3) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 3) << offset.y();
}

TEST_F(AboutDialogTest, EachPaintFadesFromWhiteToTheNextColourOfTheProgramsRandomSource) {
    // Same seed as the fixture's source, so each draw here gives the number the dialog drew for
    // the same paint. The two stay in step only while both make the same calls in the same order.
    RandomSource twin{42};
    AboutDialog dialog(random, &mainWindow);
    for (int paint = 0; paint < 3; ++paint) {
        SCOPED_TRACE(paint);
        // Each full grab makes the dialog paint once, which uses up one colour.
        const QImage image = dialog.grab().toImage();
        const QColor expected = ColourFromValue(static_cast<quint32>(twin.Below(0xFFFFFF)));
        const QColor top = image.pixelColor(1, 0);
        const QColor bottom = image.pixelColor(1, image.height() - 1);
        // The smallest channel being at least 250 means all three are nearly full, so the top row
        // is close to white whatever colour was drawn.
        EXPECT_GE(std::min({top.red(), top.green(), top.blue()}), 250);
        EXPECT_NEAR(bottom.red(), expected.red(), 3);
        EXPECT_NEAR(bottom.green(), expected.green(), 3);
        EXPECT_NEAR(bottom.blue(), expected.blue(), 3);
    }
    // A part repainted alone keeps the colour: no patches of another gradient.
    const QColor last = dialog.grab().toImage().pixelColor(1, dialog.height() - 1);
    // Accounts for the full grab that gave `last`. The partial grab below must draw nothing, or
    // the two sources would differ at the end.
    twin.Below(0xFFFFFF);
    const QRect part(0, dialog.height() / 2, dialog.width(), dialog.height() / 2);
    EXPECT_EQ(dialog.grab(part).toImage().pixelColor(1, part.height() - 1), last);
    // The dialog drew from the same source: both are at the same place now.
    EXPECT_EQ(random.Next(), twin.Next());
}

// 0x123456 splits into 0x56 for red, 0x34 for green and 0x12 for blue, the reverse of the order in
// which QColor takes a packed RGB value.
TEST(AboutColour, RedIsTheLowestByte) {
    EXPECT_EQ(ColourFromValue(0x123456), QColor(0x56, 0x34, 0x12));
}

TEST_F(AboutDialogTest, OnlyHomePageOpensTheHomePage) {
    // Each row closes the dialog in a different way. An answer that left it open would keep
    // ShowAbout from returning.
    const struct {
        const char* how;
        std::function<void(AboutDialog*)> answer;
        bool opens;
    } cases[] = {
        {"&HomePage",
         [](AboutDialog* d) {
             QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("AboutHomePage")), Qt::LeftButton);
         },
         true},
        {"&OK",
         [](AboutDialog* d) {
             QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("AboutOk")), Qt::LeftButton);
         },
         false},
        {"Esc", [](AboutDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"Enter", [](AboutDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, false},
        {"close box", [](AboutDialog* d) { d->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The opener is shared by all rows, so an address left from an earlier row would spoil the
        // count.
        opener.opened.clear();
        ShowAboutAnswering(c.answer);
        if (c.opens) {
            ASSERT_EQ(opener.opened.size(), 1u);
            EXPECT_EQ(opener.opened[0], QUrl(QString::fromUtf8(kHomePageUrl)));
        } else {
            EXPECT_TRUE(opener.opened.empty());
        }
        // With no failure set, the recording opener reports none, so no way out may bring up a
        // message box.
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(AboutDialogTest, AHomePageThatCannotBeOpenedIsSaidSo) {
    // With a reason set, the recording opener calls the failure callback inside Open, so the
    // message is already recorded when OpenHomePage returns and no waiting is needed.
    opener.failure = QStringLiteral("理由");
    OpenHomePage(&mainWindow, dialogs, opener);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.messages[0].text,
              QString::fromUtf8(kHomePageUrl) + QStringLiteral(" を開けませんでした。\n理由"));
}

}  // namespace
}  // namespace nanakamado::desktop
