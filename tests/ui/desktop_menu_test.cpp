// The shortcut submenu and the Help menu of the real window reach the desktop commands through
// the desktop integration's seams.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../desktop/recording_opener.h"
#include "../desktop/recording_writer.h"
#include "desktop/about_dialog.h"
#include "desktop/build_info.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// Puts recorders in the places where the window would write launchers and open pages, so that a
// test can trigger a menu item and then read what was asked for. The window's seams own the
// recorders; the fixture keeps plain pointers to them.
class DesktopMenuTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dialogs = ScriptDialogs(*window);
        auto recordingWriter = std::make_unique<desktop::testing::RecordingWriter>();
        // Taken before the move below, which leaves the unique_ptr null.
        writer = recordingWriter.get();
        Seams().launchers = std::move(recordingWriter);
        auto recordingOpener = std::make_unique<desktop::testing::RecordingOpener>();
        opener = recordingOpener.get();
        Seams().opener = std::move(recordingOpener);
    }

    // The window's desktop integration is the one the fixture gave it.
    desktop::DesktopSeams& Seams() const {
        // The cast is not checked at run time: it holds only while the fixture installs a
        // WindowDesktop. The result is a reference, so tests can replace single seams in place.
        return static_cast<desktop::WindowDesktop&>(window->Host().Desktop()).seams;
    }

    ScriptedDialogs* dialogs = nullptr;
    desktop::testing::RecordingWriter* writer = nullptr;
    desktop::testing::RecordingOpener* opener = nullptr;
};

TEST_F(DesktopMenuTest, HelpIsTheLastMenuAndEveryNewMenuHasAJapaneseAccessibleName) {
    const QList<QAction*> bar = window->menuBar()->actions();
    // first() and last() need a list that is not empty, so this must stop the test.
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.first()->menu()->objectName(), QString::fromLatin1(kFileMenu));
    EXPECT_EQ(bar.last()->menu()->objectName(), QString::fromLatin1(kHelpMenu));
    // The title carries the mnemonic (&H); the accessible name must be free of it.
    EXPECT_EQ(Find<QMenu>(kHelpMenu)->title(), QStringLiteral("ヘルプ(&H)"));
    EXPECT_EQ(Find<QMenu>(kHelpMenu)->accessibleName(), QStringLiteral("ヘルプ"));
    EXPECT_EQ(Find<QMenu>(kShortcutMenu)->accessibleName(), QStringLiteral("ショートカット"));
    // Never switched: enabled with every pane off.
    for (const char* name :
         {kRegisterDesktop, kRegisterStartup, kRegisterPrograms, kShowHelp, kShowAbout, kOpenHomePage}) {
        EXPECT_TRUE(Act(name)->isEnabled()) << name;
    }
}

TEST_F(DesktopMenuTest, ShortcutCommandsAskThenWriteThisProgramsLauncher) {
    // A made-up path, unlike that of the test program, shows that the launcher gets its target
    // from the seam.
    Seams().executable = QStringLiteral("/opt/nanakamado/bin/nanakamado");
    const struct {
        const char* item;
        desktop::LauncherPlace place;
        const char* question;
        const char* caption;
    } cases[] = {
        {kRegisterDesktop, desktop::LauncherPlace::Desktop, "デスクトップに登録しますか？", "ナナカマド"},
        {kRegisterStartup, desktop::LauncherPlace::Startup, "スタートアップに登録しますか？", "ナナカマド"},
        {kRegisterPrograms, desktop::LauncherPlace::Programs, "スタートメニューのプログラムに登録しますか？", "確認"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The recorders live through all three cases. Clearing them makes index 0 the question and
        // index 1 the report of the current command.
        writer->written.clear();
        dialogs->messages.clear();
        // Used in order: Yes to the question, then Ok to the report that follows the writing.
        dialogs->messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
        Act(c.item)->trigger();
        ASSERT_EQ(writer->written.size(), 1u);
        EXPECT_EQ(writer->written[0].place, c.place);
        EXPECT_EQ(writer->written[0].executable, QStringLiteral("/opt/nanakamado/bin/nanakamado"));
        ASSERT_EQ(dialogs->messages.size(), 2u);
        EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(dialogs->messages[0].caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(dialogs->messages[1].text.endsWith(QStringLiteral(" に登録しました。")));
    }
}

TEST_F(DesktopMenuTest, HelpOpensThePageNamedAfterTheExecutable) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString page = temp.path() + QStringLiteral("/other-name.html");
    QFile file(page);
    // The page stays empty, since only its path is compared. No file is made for the executable
    // itself, so its name alone leads to the page.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    Seams().executable = temp.path() + QStringLiteral("/other-name");
    Act(kShowHelp)->trigger();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], QUrl::fromLocalFile(page));
}

TEST_F(DesktopMenuTest, SiteOpensTheHomePage) {
    Act(kOpenHomePage)->trigger();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], QUrl(QString::fromUtf8(desktop::kHomePageUrl)));
}

TEST_F(DesktopMenuTest, VersionDialogOverTheWindowDrawsFromTheWindowsRandomSourceAndItsHomePageButtonOpensThePage) {
    // The first number from a fresh source with the same seed. If the dialog drew nothing, the
    // window's source would still return this number at the end and the last check would fail.
    const std::uint64_t untouched = RandomSource(12345).Next();  // the window's seed
    bool seen = false;
    // The dialog is modal and trigger() returns only when it has closed, so the checks run from a
    // timer inside the dialog's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<desktop::AboutDialog*>(QApplication::activeModalWidget());
        // There is no modal widget until the dialog is up, and a later tick must not click again.
        if (dialog == nullptr || seen) return;
        seen = true;
        EXPECT_EQ(dialog->parentWidget(), window.get());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("バージョン情報"));
        // grab() renders at once, so the drawing does not depend on when the window system shows
        // the dialog.
        dialog->grab();  // a paint
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("AboutHomePage")), Qt::LeftButton);
    });
    poll.start(10);
    Act(kShowAbout)->trigger();
    // The checks in the timer count only if they ran.
    EXPECT_TRUE(seen);
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], QUrl(QString::fromUtf8(desktop::kHomePageUrl)));
    EXPECT_NE(window->Host().State().Random.Next(), untouched);
}

}  // namespace
}  // namespace nanakamado::ui::testing
