// The home page opened through xdg-open: which ways it can fail, and what the person is told.
#include "desktop/url_opener.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "desktop/build_info.h"
#include "desktop/desktop_commands.h"
#include "ui/scripted_dialogs.h"

namespace nanakamado::desktop {
namespace {

// xdg-open as a script of the test's own that ends with the status given.
class XdgOpenerTest : public ::testing::Test {
protected:
    // Writes a shell script that saves its first argument to a file beside itself and exits with
    // the given status. The status is part of the file name, so scripts for different cases do not
    // overwrite each other. The script is closed when this function returns, before it is run;
    // Linux refuses to execute a file that is still open for writing.
    XdgOpener Fake(int status) {
        const QString path = folder.filePath(QStringLiteral("xdg-open-%1").arg(status));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.url\"\nexit %2\n").arg(path).arg(status).toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return XdgOpener(path);
    }
    QTemporaryDir folder;
    ui::testing::ScriptedDialogs dialogs;
    QWidget window;
};

TEST_F(XdgOpenerTest, AnOpenerThatStartsButFailsIsSaidSoWithItsReason) {
    struct Case {
        int status;
        const char* reason;  // empty: opened, nothing said
    };
    // Status 9 has no wording of its own, so the message gives the number instead.
    const Case cases[] = {
        {0, ""},
        {2, "開くファイルが見つかりません。"},
        {3, "開くためのプログラムが見つかりません（既定のブラウザーやビューアーが設定されていません）。"},
        {4, "開くためのプログラムが失敗しました。"},
        {9, "xdg-open が終了コード 9 で終わりました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        dialogs.messages.clear();
        XdgOpener opener = Fake(c.status);
        OpenHomePage(&window, dialogs, opener);
        // The script runs as a separate process, so its result arrives through the event loop.
        // Waiting for Ended keeps the checks below from running too early, and ten seconds is the
        // limit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Ended() == 1; }, 10000));
        QFile given(folder.filePath(QStringLiteral("xdg-open-%1.url").arg(c.status)));
        ASSERT_TRUE(given.open(QIODevice::ReadOnly));
        // The script prints without a line end, so the comparison is exact.
        EXPECT_EQ(QString::fromUtf8(given.readAll()), QString::fromUtf8(kHomePageUrl));
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(kHomePageUrl) +
                                                    QStringLiteral(" を開けませんでした。\n") +
                                                    QString::fromUtf8(c.reason));
        }
    }
    // No xdg-open at all.
    dialogs.messages.clear();
    XdgOpener missing(folder.filePath(QStringLiteral("no-such-opener")));
    OpenHomePage(&window, dialogs, missing);
    // A program that cannot be started counts as ended too, so the same wait works.
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing.Ended() == 1; }, 10000));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        dialogs.messages[0].text.endsWith(QStringLiteral("を起動できません（見つからないか、実行できません）。")));
}

TEST_F(XdgOpenerTest, AFailureAfterTheWindowHasGoneIsNotReported) {
    // Status 3 would bring up a message if the window were still there.
    XdgOpener opener = Fake(3);
    auto gone = std::make_unique<QWidget>();
    OpenHomePage(gone.get(), dialogs, opener);
    // The window goes before the event loop runs again, so the failure can only arrive afterwards.
    // The opener must still count the end, but must not show a box over a deleted parent.
    gone.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Ended() == 1; }, 10000));
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace nanakamado::desktop
