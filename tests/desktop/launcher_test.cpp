// Launchers written into a temporary home: content, replacement, No, and failures.
#include "desktop/launcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "desktop/desktop_commands.h"
#include "ui/scripted_dialogs.h"

namespace nanakamado::desktop {
namespace {

using ui::testing::ScriptedDialogs;

// The user's folders all point into a temporary folder; the desktop folder is the one that
// xdg-user-dirs names, not the English default.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        root = temp.path();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) saved.append(qgetenv(name));
        qputenv("HOME", (root + "/home").toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        ASSERT_TRUE(QDir().mkpath(root + "/config"));
        QFile dirs(root + "/config/user-dirs.dirs");
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
    }
    void TearDown() override {
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        for (int i = 0; i < 3; ++i) qputenv(names[i], saved[i]);
    }

    static QString Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir temp;
    QString root;
    QList<QByteArray> saved;
    ScriptedDialogs dialogs;
    PlatformLauncherWriter writer;
    // Spaces, a dollar sign and non-ASCII letters must survive the Exec quoting.
    const QString executable = QStringLiteral("/opt/My Apps/ナナカマド $1/nanakamado");
};

struct PlaceCase {
    LauncherPlace place;
    const char* folder;  // under the temporary folder
    const char* question;
    const char* caption;
    bool executable;
};

TEST_F(LauncherTest, EachCommandWritesItsLauncherAndASecondRunReplacesIt) {
    const PlaceCase cases[] = {
        {LauncherPlace::Desktop, "/home/デスクトップ", "デスクトップに登録しますか？", "ナナカマド", true},
        {LauncherPlace::Startup, "/config/autostart", "スタートアップに登録しますか？", "ナナカマド", false},
        {LauncherPlace::Programs, "/data/applications", "スタートメニューのプログラムに登録しますか？", "確認", false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString path = root + QString::fromUtf8(c.folder) + QStringLiteral("/ナナカマド.desktop");
        for (int run = 0; run < 2; ++run) {
            if (run == 1) {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("[Desktop Entry]\nName=old\n");
            }
            dialogs.messages.clear();
            dialogs.messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
            RegisterShortcut(nullptr, dialogs, writer, c.place, executable);

            ASSERT_EQ(dialogs.messages.size(), 2u);
            EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Question);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(c.question));
            EXPECT_EQ(dialogs.messages[0].caption, QString::fromUtf8(c.caption));
            EXPECT_EQ(dialogs.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(dialogs.messages[1].text, path + QStringLiteral(" に登録しました。"));
            EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("ナナカマド"));

            const QStringList lines = Read(path).split(u'\n');
            EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
            for (const char* line : {"Type=Application", "Name=ナナカマド", "Terminal=false",
                                     R"(Exec="/opt/My Apps/ナナカマド \\$1/nanakamado")"}) {
                EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << Read(path).toStdString();
            }
            EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^Icon=.+"))).isEmpty());
            EXPECT_FALSE(lines.contains(QStringLiteral("Name=old")));
            EXPECT_EQ(QFileInfo(path).isExecutable(), c.executable);
        }
        // Nothing but the launcher is left in the folder (no temporary files).
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST_F(LauncherTest, NoWritesNothing) {
    for (LauncherPlace place : {LauncherPlace::Desktop, LauncherPlace::Startup, LauncherPlace::Programs}) {
        dialogs.messages.clear();
        dialogs.messageAnswers = {QMessageBox::No};
        RegisterShortcut(nullptr, dialogs, writer, place, executable);
        EXPECT_EQ(dialogs.messages.size(), 1u);
    }
    EXPECT_FALSE(QFileInfo::exists(root + "/home"));
    EXPECT_FALSE(QFileInfo::exists(root + "/data"));
    EXPECT_EQ(QDir(root + "/config").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("user-dirs.dirs")});
}

TEST_F(LauncherTest, AFailureIsReportedWithPathAndReasonNeverAsSuccess) {
    struct FailureCase {
        const char* name;
        QString blocker;  // made a file, or a folder where the launcher file goes
        bool blockerIsFolder;
        QString named;       // the path the message must name
        const char* reason;  // the message's last line
    };
    const FailureCase cases[] = {
        {"file where the autostart folder goes", root + "/config/autostart", false, root + "/config/autostart",
         "パスの途中にフォルダーではないものがあります。"},
        {"folder where the launcher goes", root + "/config/autostart/ナナカマド.desktop", true,
         root + "/config/autostart/ナナカマド.desktop", "フォルダーです。ファイルを指定してください。"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root + "/config/autostart").removeRecursively();
        QFile::remove(root + "/config/autostart");
        if (c.blockerIsFolder) {
            ASSERT_TRUE(QDir().mkpath(c.blocker));
        } else {
            QFile file(c.blocker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        dialogs.messages.clear();
        dialogs.messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
        RegisterShortcut(nullptr, dialogs, writer, LauncherPlace::Startup, executable);

        ASSERT_EQ(dialogs.messages.size(), 2u);
        const auto& report = dialogs.messages[1];
        EXPECT_EQ(report.icon, QMessageBox::Critical);
        EXPECT_TRUE(report.text.contains(c.named)) << report.text.toStdString();
        EXPECT_FALSE(report.text.contains(QStringLiteral("に登録しました"))) << report.text.toStdString();
        // A reason follows the path, in Japanese: the last line says why.
        EXPECT_EQ(report.text.section(u'\n', -1).toStdString(), c.reason) << report.text.toStdString();
    }
}

TEST(ExecQuoting, FollowsTheDesktopEntryRules) {
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"/usr/bin/nanakamado", R"("/usr/bin/nanakamado")"},
        {"/a b/ナナカマド", R"("/a b/ナナカマド")"},
        {R"(/a"b)", R"("/a\\"b")"},
        {"/a`b$c", R"("/a\\`b\\$c")"},
        {R"(/a\b)", R"("/a\\\\b")"},
        {"/100%/x", R"("/100%%/x")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteExecArgument(QString::fromUtf8(c.argument)), QString::fromUtf8(c.quoted)) << c.argument;
    }
}

}  // namespace
}  // namespace nanakamado::desktop
