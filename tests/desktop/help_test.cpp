// The help command opens the page named after the executable, beside it or in the installed
// documentation folder (on Windows a compiled help file beside it, else the page beside it), and
// says where it looked when there is none.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "desktop/desktop_commands.h"
#include "recording_opener.h"
#include "ui/scripted_dialogs.h"

namespace nanakamado::desktop {
namespace {

// Builds small program folders under a temporary folder. ShowHelp is given the executable's path
// as an argument, so the tests choose its name and place freely.
class HelpTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // Creates an empty file, with its parent folders, and returns its absolute path. The path is
    // cleaned first, so that parts such as `..` are folded away and the result can be compared
    // with the address that was opened.
    QString Make(const QString& relative) {
        const QString path = QDir::cleanPath(temp.path() + u'/' + relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir temp;
    ui::testing::ScriptedDialogs dialogs;
    testing::RecordingOpener opener;
};

#ifdef Q_OS_WIN
// The first call finds only the page and opens it. Once the .chm exists, the second call prefers
// it. Only the last suffix of the executable is dropped: `tool.new.exe` leads to `tool.new.html`,
// not `tool.html`.
TEST_F(HelpTest, OpensTheCompiledHelpBesideTheProgramElseThePageBesideIt) {
    const QString exe = Make(QStringLiteral("マイ ツール/tool.new.exe"));
    const QString page = Make(QStringLiteral("マイ ツール/tool.new.html"));
    Make(QStringLiteral("マイ ツール/nanakamado.chm"));  // another program's
    ShowHelp(nullptr, dialogs, opener, exe);
    const QString chm = Make(QStringLiteral("マイ ツール/tool.new.chm"));
    ShowHelp(nullptr, dialogs, opener, exe);
    EXPECT_EQ(opener.opened, (std::vector<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(chm)}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HelpTest, AMissingHelpFileSaysWhereItWasLookedFor) {
    const QString exe = Make(QStringLiteral("bin/tool.exe"));
    ShowHelp(nullptr, dialogs, opener, exe);
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Critical);
    // The message shows paths with Windows separators, while Qt's own paths use forward slashes.
    // The expected text lists the .chm before the page, the order in which they are preferred.
    const QString folder = QDir::toNativeSeparators(temp.path() + QStringLiteral("/bin/"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("ヘルプファイルが見つかりません。次の場所を探しました。\n") +
                                            folder + QStringLiteral("tool.chm\n") + folder +
                                            QStringLiteral("tool.html"));
}
#else
// All candidates exist at once: the page beside the program, one under the program's usual name,
// and one in the documentation folder. Only the first may be opened, so a wrong order of search or
// a fixed name would show.
TEST_F(HelpTest, OpensThePageOfTheExecutablesNameBesideItFirst) {
    const QString exe = Make("bin/tool");
    const QString beside = Make("bin/tool.html");
    Make("bin/nanakamado.html");
    Make(QStringLiteral("bin/" NANAKAMADO_BIN_TO_DOC "/tool.html"));
    ShowHelp(nullptr, dialogs, opener, exe);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(beside));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HelpTest, OpensTheInstalledPageInTheDocumentationFolder) {
    const QString exe = Make("usr/bin/nanakamado");
    // No page is made beside the program here, so the search has to go on to the documentation
    // folder.
    const QString installed = Make(QStringLiteral("usr/bin/" NANAKAMADO_BIN_TO_DOC "/nanakamado.html"));
    ShowHelp(nullptr, dialogs, opener, exe);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(installed));
}

TEST_F(HelpTest, AMissingPageSaysWhereItWasLookedFor) {
    const QString exe = Make("bin/tool");
    ShowHelp(nullptr, dialogs, opener, exe);
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Critical);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(temp.path() + QStringLiteral("/bin/tool.html"))))
        << text.toStdString();
    // The folder is given relative to the program's own, and the message must show it in cleaned
    // form, so the expected path is cleaned as well.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(
        QDir::cleanPath(temp.path() + QStringLiteral("/bin/" NANAKAMADO_BIN_TO_DOC "/tool.html")))))
        << text.toStdString();
}

#endif

// Uses the program that was really built, not a made-up folder, so it fails if the build did not
// copy the page and its picture.
TEST_F(HelpTest, TheBuildPutsThePageBesideTheProgram) {
    ShowHelp(nullptr, dialogs, opener, QStringLiteral(NANAKAMADO_APP));
    ASSERT_EQ(opener.opened.size(), 1u);
    const QString page = opener.opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(page).absolutePath(), QFileInfo(QStringLiteral(NANAKAMADO_APP)).absolutePath());
    EXPECT_EQ(QFileInfo(page).fileName(), QStringLiteral("nanakamado.html"));
    // The page shows the screenshot that the build copied beside it.
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Ties the page to the picture: a renamed file or a changed `src` breaks one of the two
    // checks.
    EXPECT_TRUE(file.readAll().contains("src=\"screenshot.png\""));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).path() + QStringLiteral("/screenshot.png")));
}

}  // namespace
}  // namespace nanakamado::desktop
