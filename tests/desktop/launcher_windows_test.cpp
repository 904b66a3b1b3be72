// Windows shortcuts: shell links in the user's own Desktop, Startup and Programs folders, read
// back through the shell's link object. Shortcuts the user had there are put back afterwards.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shobjidl.h>
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "desktop/desktop_commands.h"
#include "desktop/launcher.h"
#include "ui/scripted_dialogs.h"

namespace nanakamado::desktop {
namespace {

using ui::testing::ScriptedDialogs;

// The folders as Windows lays out a user's profile, from the profile's own variables.
QString ProfileFolder(const char* variable, const char* below) {
    return QDir::toNativeSeparators(qEnvironmentVariable(variable) + QString::fromUtf8(below));
}

// One row for each place: the folder the link must land in, and the question and caption of the
// box that asks first.
struct PlaceCase {
    LauncherPlace place;
    QString folder;
    const char* question;
    const char* caption;
};

// The table is built on the first call and lives until the program ends, so the references
// returned stay valid. The index is not checked and must be 0, 1 or 2.
const PlaceCase& Case(int i) {
    static const PlaceCase cases[] = {
        {LauncherPlace::Desktop, ProfileFolder("USERPROFILE", "/Desktop"), "デスクトップに登録しますか？",
         "ナナカマド"},
        {LauncherPlace::Startup, ProfileFolder("APPDATA", "/Microsoft/Windows/Start Menu/Programs/Startup"),
         "スタートアップに登録しますか？", "ナナカマド"},
        {LauncherPlace::Programs, ProfileFolder("APPDATA", "/Microsoft/Windows/Start Menu/Programs"),
         "スタートメニューのプログラムに登録しますか？", "確認"},
    };
    return cases[i];
}

// The target of a shell link, as the shell reads it.
QString LinkTarget(const QString& path) {
    // Failures come back as bracketed text instead of a path, so a comparison with the executable
    // fails and shows which step went wrong. COM must already be set up on this thread, which
    // SetUp does.
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return QStringLiteral("(no link object)");
    }
    QString target = QStringLiteral("(not loaded)");
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        // On Windows wchar_t is 16 bits wide, so Qt's UTF-16 text can be passed as it is.
        if (SUCCEEDED(file->Load(reinterpret_cast<LPCOLESTR>(path.utf16()), STGM_READ))) {
            // Zeroed, so that it reads as an empty string if GetPath writes nothing.
            wchar_t buffer[MAX_PATH * 4] = {};
            link->GetPath(buffer, MAX_PATH * 4, nullptr, SLGP_RAWPATH);
            target = QString::fromWCharArray(buffer);
        }
        // QueryInterface added a reference of its own, so this pointer and the link are each
        // released once.
        file->Release();
    }
    link->Release();
    return target;
}

// These tests write to the real profile folders of whoever runs them. SetUp therefore reads
// existing shortcuts of the same name into memory, and TearDown removes what the test left and
// writes the old bytes back.
class WindowsLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // for the link object that reads back
        ASSERT_TRUE(temp.isValid());
        // A program whose folder and name are Japanese and hold spaces.
        ASSERT_TRUE(QDir().mkpath(temp.path() + QStringLiteral("/マイ プログラム")));
        executable = QDir::toNativeSeparators(temp.path() + QStringLiteral("/マイ プログラム/ナナカマド 2.exe"));
        // Opening for writing creates an empty file. The program is never run; it only has to
        // exist as a target.
        QFile program(executable);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        for (int i = 0; i < 3; ++i) {
            const QString path = Case(i).folder + QStringLiteral("\\ナナカマド.Lnk");
            QFile old(path);
            // A path gets an entry only if a file could be read there, so a missing entry tells
            // TearDown that there is nothing to put back.
            if (old.open(QIODevice::ReadOnly)) kept[path] = old.readAll();
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            const QString path = Case(i).folder + QStringLiteral("\\ナナカマド.Lnk");
            // Removed first in every case, so a place that had no shortcut before ends up without
            // one.
            QFile::remove(path);
            if (kept.count(path) != 0) {
                QFile old(path);
                if (old.open(QIODevice::WriteOnly)) old.write(kept[path]);
            }
        }
        // Balances the CoInitializeEx in SetUp.
        CoUninitialize();
    }

    QTemporaryDir temp;
    QString executable;
    std::map<QString, QByteArray> kept;
    ScriptedDialogs dialogs;
    PlatformLauncherWriter writer;
};

TEST_F(WindowsLauncherTest, EachCommandWritesAShellLinkToTheProgramAndASecondRunReplacesIt) {
    for (int i = 0; i < 3; ++i) {
        const PlaceCase& c = Case(i);
        SCOPED_TRACE(c.question);
        const QString path = c.folder + QStringLiteral("\\ナナカマド.Lnk");
        for (int run = 0; run < 2; ++run) {
            if (run == 1) {
                // Before the second run the link is overwritten with bytes that are no shell link.
                // LinkTarget can then give the executable only if the command really replaced the
                // file.
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("not a link");
            }
            dialogs.messages.clear();
            // Answers for the two boxes in turn: Yes to the question, then OK to the report.
            dialogs.messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
            RegisterShortcut(nullptr, dialogs, writer, c.place, executable);

            ASSERT_EQ(dialogs.messages.size(), 2u);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(c.question));
            EXPECT_EQ(dialogs.messages[0].caption, QString::fromUtf8(c.caption));
            // Windows' own folder names may differ in case from the usual ones (wine's StartUp).
            EXPECT_EQ(dialogs.messages[1].text.compare(path + QStringLiteral(" に登録しました。"), Qt::CaseInsensitive),
                      0)
                << dialogs.messages[1].text.toStdString();
            EXPECT_EQ(dialogs.messages[1].icon, QMessageBox::NoIcon);
            EXPECT_EQ(LinkTarget(path), executable);
        }
        // Nothing else of ours is left there (no temporary file).
        EXPECT_EQ(QDir(c.folder).entryList({QStringLiteral("ナナカマド*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("ナナカマド.Lnk")});
    }
}

TEST_F(WindowsLauncherTest, NoWritesNothingAndAFolderInThePlaceIsReportedAndKept) {
    const QString path = Case(0).folder + QStringLiteral("\\ナナカマド.Lnk");
    dialogs.messageAnswers = {QMessageBox::No};
    RegisterShortcut(nullptr, dialogs, writer, LauncherPlace::Desktop, executable);
    // The question is the only box: after No there is no report.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(path));

    // A folder with the link's own name now stands where the file should go, so the write must
    // fail.
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs.messages.clear();
    dialogs.messageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
    RegisterShortcut(nullptr, dialogs, writer, LauncherPlace::Desktop, executable);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("ショートカットを登録できませんでした。\n") + path +
                  QStringLiteral(" に書き込めません。\nフォルダーです。ファイルを指定してください。"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    // TearDown removes files only, so the folder has to be taken away here or it would stay on the
    // user's desktop.
    QDir().rmdir(path);
}

}  // namespace
}  // namespace nanakamado::desktop
