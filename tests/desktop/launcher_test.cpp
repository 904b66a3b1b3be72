// Launchers written into a temporary home: content, replacement, No, and failures.
#include "desktop/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
    // Points the environment into the temporary folder before a test runs. Only the config folder
    // is created; home and data stay absent, which lets NoWritesNothing take their mere existence
    // as proof of a write.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        root = temp.path();
        // The old values must be read before the variables are overwritten, and in this order,
        // because TearDown puts them back by index.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) saved.append(qgetenv(name));
        qputenv("HOME", (root + "/home").toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        ASSERT_TRUE(QDir().mkpath(root + "/config"));
        QFile dirs(root + "/config/user-dirs.dirs");
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // The entry holds a literal $HOME, so the writer has to expand it to reach the folder the
        // tests expect, home/デスクトップ under the temporary folder.
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit paths
    // into a deleted folder.
    void TearDown() override {
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        for (int i = 0; i < 3; ++i) qputenv(names[i], saved[i]);
    }

    // A file that cannot be opened reads as an empty string, so a missing launcher shows up as a
    // failed comparison in the caller.
    static QString Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir temp;
    QString root;
    QList<QByteArray> saved;
    ScriptedDialogs dialogs;
    // This is the real writer, so these tests touch actual files; only the dialogs are scripted.
    PlatformLauncherWriter writer;
    // Spaces, a dollar sign and non-ASCII letters must survive the Exec quoting.
    const QString executable = QStringLiteral("/opt/My Apps/ナナカマド $1/nanakamado");
};

// One row for each place. The rows differ in more than the folder: the Programs question has its
// own caption, and only the desktop launcher must carry the executable bit.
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
        // The first run finds no launcher and has to create the folder too, while the second finds
        // an older file under the same name.
        for (int run = 0; run < 2; ++run) {
            if (run == 1) {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                // Name=old is a marker: if the second run merged with the old content or appended
                // to it, the line would still be there below.
                old.write("[Desktop Entry]\nName=old\n");
            }
            dialogs.messages.clear();
            // One answer for each box in the order they appear: Yes to the question, Ok to the
            // report that follows.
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
            // The Exec line shows two layers of escaping. The dollar sign in $1 first becomes \$
            // for the quoted argument, then the backslash is doubled because the value is a
            // desktop entry string, giving \\$1 in the file.
            for (const char* line : {"Type=Application", "Name=ナナカマド", "Terminal=false",
                                     R"(Exec="/opt/My Apps/ナナカマド \\$1/nanakamado")"}) {
                EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << Read(path).toStdString();
            }
            // Only a value that is not empty is asked for, since no icon file lies beside this
            // executable. The exact icon path is checked in
            // AnyFolderNameComesBackFromExecAndIconAsItWas.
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
        // A single answer is enough: after No there must be no second box, which the count below
        // confirms.
        dialogs.messageAnswers = {QMessageBox::No};
        RegisterShortcut(nullptr, dialogs, writer, place, executable);
        EXPECT_EQ(dialogs.messages.size(), 1u);
    }
    EXPECT_FALSE(QFileInfo::exists(root + "/home"));
    EXPECT_FALSE(QFileInfo::exists(root + "/data"));
    // The config folder exists from SetUp, so its listing is compared instead: an autostart folder
    // left behind would appear as a second entry.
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
    // In the first case the folder cannot be made, so the message names the folder. In the second
    // the folder is fine but the launcher's own name is taken by a directory, so the message names
    // the launcher.
    const FailureCase cases[] = {
        {"file where the autostart folder goes", root + "/config/autostart", false, root + "/config/autostart",
         "パスの途中にフォルダーではないものがあります。"},
        {"folder where the launcher goes", root + "/config/autostart/ナナカマド.desktop", true,
         root + "/config/autostart/ナナカマド.desktop", "フォルダーです。ファイルを指定してください。"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases leave different things at the same path, a file or a folder. The first call
        // clears a folder and the second a file, so each case starts with nothing there.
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

// The desktop entry as its readers take it apart: the key lines of its one group, string values
// unescaped, and the Exec value split into its arguments.
class ReadBack {
public:
    explicit ReadBack(const QString& text) {
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'[')) continue;
            const qsizetype equals = line.indexOf(u'=');
            // The line is cut at its first equals sign, so a path holding key=value stays whole.
            // Trimming comes before unescaping, so a space written as \s at either end of a value
            // is kept.
            keys_.append({line.left(equals).trimmed(), Unescape(line.mid(equals + 1).trimmed())});
        }
    }
    // Returns every value stored under the key, so a test can tell a missing key or a repeated one
    // from a single entry.
    QStringList Values(const QString& key) const {
        QStringList values;
        for (const auto& [k, v] : keys_)
            if (k == key) values.append(v);
        return values;
    }
    // Arguments in double quotes, with \" \` \$ \\ taken back, and %% as %.
    static QStringList Arguments(const QString& exec) {
        QStringList arguments;
        QString current;
        bool quoted = false;
        for (qsizetype i = 0; i < exec.size(); ++i) {
            const QChar c = exec[i];
            // This undoes the inner layer and expects a value that Unescape has already passed.
            // For a dollar sign the file holds \\$, Unescape leaves \$, and here the backslash is
            // dropped and $ is taken as it stands. Outside quotes a backslash is an ordinary
            // character.
            if (quoted && c == u'\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == u'"') {
                // The quote only switches the state and is not copied, so spaces up to the closing
                // quote stay in the argument.
                quoted = !quoted;
            } else if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
                current += c;
                // Skips the second percent sign, so 100%% gives 100%. A single one falls through
                // and is kept.
                ++i;
            } else if (c == u' ' && !quoted) {
                // Runs of spaces add no empty arguments, and for the same reason an empty quoted
                // argument would not be listed.
                if (!current.isEmpty()) arguments.append(current);
                current.clear();
            } else {
                current += c;
            }
        }
        // The last argument has no space after it, so it is added once the loop ends.
        if (!current.isEmpty()) arguments.append(current);
        return arguments;
    }

private:
    // Undoes the outer layer, the escapes of a desktop entry string. An unknown escape yields the
    // bare character, so a quote written with a single backslash would lose it here and then end
    // the argument early in Arguments.
    static QString Unescape(const QString& value) {
        QString plain;
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A backslash at the very end has nothing to escape and is kept as it is.
            if (value[i] != u'\\' || i + 1 == value.size()) {
                plain += value[i];
                continue;
            }
            const QChar next = value[++i];
            plain += next == u's'   ? QChar(u' ')
                     : next == u'n' ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                                    : next;
        }
        return plain;
    }
    // A list of pairs instead of a map, so that repeated keys are not merged.
    QList<std::pair<QString, QString>> keys_;
};

// desktop-file-validate's verdict on a file: empty when it finds nothing.
QString Validate(const QString& path) {
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    // Also false when the tool cannot be started, so a machine without desktop-file-validate fails
    // the test instead of passing unnoticed.
    if (!validate.waitForFinished(30000)) return QStringLiteral("desktop-file-validate did not run");
    const QString said =
        QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError()).trimmed();
    // Exit code 0 is not enough: a warning printed with it also counts as a finding.
    return validate.exitCode() == 0 && said.isEmpty() ? QString()
                                                      : said + QStringLiteral(" (exit %1)").arg(validate.exitCode());
}

TEST_F(LauncherTest, AnyFolderNameComesBackFromExecAndIconAsItWas) {
    // Each name strains one rule: the characters escaped inside quotes, the doubled percent sign,
    // and the separators, brackets and spaces that a reader of the file could take for syntax.
    const char* names[] = {
        "a b",        R"(back\slash)", R"(quote"d)", "dollar$HOME", "back`tick`",      "100%",
        "semi;colon", "key=value",     "[Group]",    " leading",    "日本語 フォルダ",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString folder = root + QStringLiteral("/opt/") + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        // An empty icon file beside the program is what the Icon key must point to. The program
        // file itself is never created, so registering must not depend on it.
        QFile icon(folder + QStringLiteral("/nanakamado.svg"));
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
        icon.close();
        const QString program = folder + QStringLiteral("/nanakamado");
        dialogs.messages.clear();
        dialogs.messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
        RegisterShortcut(nullptr, dialogs, writer, LauncherPlace::Programs, program);
        const QString path = root + QStringLiteral("/data/applications/ナナカマド.desktop");
        ASSERT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(dialogs.messages[1].text, path + QStringLiteral(" に登録しました。"));

        const ReadBack entry(Read(path));
        ASSERT_EQ(entry.Values(QStringLiteral("Exec")).size(), 1);
        // Exactly one argument must come back. For back\slash the file holds four backslashes,
        // Unescape leaves two and Arguments one; had the quotes been left out, the name with a
        // plain space would split in two.
        EXPECT_EQ(ReadBack::Arguments(entry.Values(QStringLiteral("Exec")).front()), QStringList{program});
        EXPECT_EQ(entry.Values(QStringLiteral("Icon")), QStringList{icon.fileName()});
        EXPECT_EQ(Validate(path), QString());
    }
}

TEST_F(LauncherTest, AFolderNameThatCannotBeWrittenSafelyIsRefused) {
    // Written as it stands, the first name would put a second Exec line into the launcher. The
    // bytes in the last are U+FFFD, the character that replaces text that could not be decoded.
    const char* names[] = {"line\nExec=/usr/bin/touch /tmp/PWNED", "tab\there", "bell\x07", "bad\xef\xbf\xbdtext"};
    // How the message must show each name, matched to the list above by index: \x and two
    // hexadecimal digits for a control character, four for U+FFFD. The refused newline thus stays
    // visible without breaking the line.
    const char* shown[] = {"line\\x0AExec=/usr/bin/touch /tmp/PWNED", "tab\\x09here", "bell\\x07", "bad\\xFFFDtext"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(shown[i]);
        const QString program =
            root + QStringLiteral("/opt/") + QString::fromUtf8(names[i]) + QStringLiteral("/nanakamado");
        dialogs.messages.clear();
        dialogs.messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
        RegisterShortcut(nullptr, dialogs, writer, LauncherPlace::Startup, program);
        // The question still comes first; the refusal takes the place of the success report.
        ASSERT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(dialogs.messages[1].icon, QMessageBox::Critical);
        EXPECT_EQ(
            dialogs.messages[1].text,
            QStringLiteral("ショートカットを登録できませんでした。\nプログラムのパスに、ショートカットには書けない文字"
                           "（改行などの制御文字、正しくない文字コード）があります。\n") +
                root + QStringLiteral("/opt/") + QString::fromUtf8(shown[i]) + QStringLiteral("/nanakamado"));
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/config/autostart/ナナカマド.desktop")));
    }
}

TEST_F(LauncherTest, ALinkInPlaceOfTheLauncherIsReplacedNeverWrittenThrough) {
    const QString folder = root + QStringLiteral("/config/autostart");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString launcher = folder + QStringLiteral("/ナナカマド.desktop");
    const QString important = root + QStringLiteral("/home/important.txt");
    const QString pipe = root + QStringLiteral("/pipe");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/home")));
    QFile file(important);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine\n");
    file.close();
    // The pipe has no reader, so a plain open for writing through the link would block. The test
    // itself never opens it and only looks at its type at the end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    for (const QString& pointed : {important, pipe}) {
        SCOPED_TRACE(pointed.toStdString());
        // Removes the link or the launcher left by the previous round, never what a link points
        // to. QFile::link fails if the name is still taken.
        QFile::remove(launcher);
        ASSERT_TRUE(QFile::link(pointed, launcher));
        dialogs.messages.clear();
        dialogs.messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
        RegisterShortcut(nullptr, dialogs, writer, LauncherPlace::Startup, executable);
        ASSERT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(dialogs.messages[1].text, launcher + QStringLiteral(" に登録しました。"));
        EXPECT_FALSE(QFileInfo(launcher).isSymLink());
        EXPECT_TRUE(Read(launcher).startsWith(QStringLiteral("[Desktop Entry]\n")));
    }
    // Checked after both rounds. The old content proves that nothing was written through the first
    // link, and the lstat below that the pipe was not replaced by a file.
    EXPECT_EQ(Read(important), QStringLiteral("mine\n"));
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Tests the quoting alone, without a fixture, since it touches no files. The expected text already
// has both layers: a quote becomes \" and then \\", a backslash becomes two and then four. The
// percent sign is only doubled, because its escape uses no backslash.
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
