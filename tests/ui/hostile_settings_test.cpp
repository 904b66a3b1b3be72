// The window with a settings file made by a hostile hand: a named pipe, a device, a file far too
// large, placement values at the limits of 32 bits, another editor's byte-order mark and line
// ends. The window always starts, says once why it did not read the file, and never replaces
// what it did not understand.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "desktop/window_desktop.h"
#include "scripted_dialogs.h"
#include "ui/main_window.h"
#include "widget_lookup.h"
#include "window_roles.h"

namespace nanakamado::ui::testing {
namespace {

class HostileSettingsTest : public ::testing::Test {
protected:
    QString Path() const { return folder.filePath(QStringLiteral("nanakamado.ini")); }
    QByteArray Bytes() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Write(const QByteArray& bytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A run: the window is made, scripted, shown, then closed. Returns the messages it showed.
    std::vector<MessageSeen> Run(const std::function<void(MainWindow&)>& during = {}) {
        auto window = std::make_unique<MainWindow>(std::make_unique<desktop::WindowDesktop>(), 1, Path());
        ScriptedDialogs* dialogs = ScriptDialogs(*window);
        window->show();
        QApplication::processEvents();
        if (during) during(*window);
        EXPECT_TRUE(window->close());
        return dialogs->messages;
    }
    static QString Notice(const QString& path, const char* reason) {
        return QStringLiteral(
                   "設定ファイル %1 を読み込めません。\n%2\n既定の設定で起動します。終了するときも、このファイルには"
                   "書き込みません。")
            .arg(path, QString::fromUtf8(reason));
    }

    QTemporaryDir folder;
};

TEST_F(HostileSettingsTest, APipeOrADeviceIsNoSettingsFileAndStaysAsItIs) {
    struct Case {
        const char* name;
        mode_t kind;
        dev_t device;
    };
    const Case cases[] = {{"named pipe", S_IFIFO, 0}, {"zero device", S_IFCHR, makedev(1, 5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Path());
        const QString standing = folder.filePath(QString::fromLatin1(c.name));
        if (::mknod(QFile::encodeName(standing).constData(), c.kind | 0644, c.device) != 0) {
            ASSERT_EQ(c.kind, S_IFCHR);
            GTEST_SKIP() << "only the superuser can make a device node";
        }
        ASSERT_TRUE(QFile::link(standing, Path()));  // the settings file is a link to it
        const std::vector<MessageSeen> seen = Run([](MainWindow& window) {
            window.Host().State().Options.SaveStatus = true;  // would write, were the file read
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
        EXPECT_EQ(seen[0].text,
                  Notice(Path(), "通常のファイルではありません（名前付きパイプやデバイスは読み込めません）。"));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(standing).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
        EXPECT_EQ(info.st_rdev, c.device);
        EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    }
}

TEST_F(HostileSettingsTest, AFileTooLargeOrCutInsideACharacterIsToldOnceAndLeftAsItIs) {
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 size;  // the file made that long with zero bytes
        const char* reason;
    };
    const Case cases[] = {
        {"too large", "[MODE]\r\nSaveStatus=1\r\n", 4 * 1024 * 1024 + 1,
         "設定ファイルとしては大きすぎます（4 MB まで）。"},
        // A UTF-16 file of an odd number of bytes: what the program wrote after it would be read out of step.
        {"UTF-16 cut inside a character", QByteArray("\xFF\xFE[\0M\0O\0D\0E\0]\0\r", 15), 15,
         "UTF-16 のファイルですが、文字の途中で終わっています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        std::filesystem::resize_file(Path().toStdString(), static_cast<std::uintmax_t>(c.size));
        const std::vector<MessageSeen> seen = Run([](MainWindow& window) {
            window.Host().State().Options.SaveStatus = true;  // would write, were the file read
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, Notice(Path(), c.reason));
        EXPECT_EQ(QFileInfo(Path()).size(), c.size);
        EXPECT_TRUE(Bytes().startsWith(c.bytes));
    }
}

TEST_F(HostileSettingsTest, PlacementAtTheLimitsOf32BitsIsCentredOnThePrimaryScreen) {
    struct Case {
        const char* name;
        const char* position;
        bool designedSize;  // else the stored size (600 × 400), centred
    };
    const Case cases[] = {
        {"everything at the top", "Left=2147483647\r\nTop=2147483647\r\nRight=2147483647\r\nBottom=2147483647\r\n",
         true},
        {"right below left", "Left=2147483647\r\nTop=0\r\nRight=-2147483648\r\nBottom=500\r\n", true},
        {"wider than 32 bits", "Left=-2147483648\r\nTop=-2147483648\r\nRight=2147483647\r\nBottom=2147483647\r\n",
         true},
        {"no Right, Left at the top", "Left=2147483647\r\nTop=2147483647\r\n", true},
        {"far off every screen", "Left=2147483000\r\nTop=-2147483000\r\nRight=2147483600\r\nBottom=-2147482600\r\n",
         false},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QByteArray("[MODE]\r\nSaveStatus=1\r\n[POSITION]\r\n") + c.position);
        QRect shown;
        const std::vector<MessageSeen> seen = Run([&](MainWindow& window) { shown = window.frameGeometry(); });
        EXPECT_TRUE(seen.empty());
        // Centred; a first run's window keeps its designed client area, so its frame may stand a
        // frame's width off.
        EXPECT_LE((shown.center() - screen.center()).manhattanLength(), 4)
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_TRUE(screen.contains(shown));
        if (!c.designedSize) {
            EXPECT_EQ(shown.size(), QSize(600, 400));
        }
        // What the close writes is the centred rectangle, which the next run takes as it is.
        const QByteArray bytes = Bytes();
        EXPECT_TRUE(
            bytes.contains(QStringLiteral("Left=%1\r\nTop=%2\r\n").arg(shown.left()).arg(shown.top()).toLatin1()))
            << bytes.toStdString();
    }
}

// The file's text in the encoding a byte-order mark names (Shift-JIS, of which ASCII is a part, without one).
QString Decoded(const QByteArray& bytes) {
    for (const auto& [mark, encoding] : {std::pair{QByteArray("\xEF\xBB\xBF"), QStringConverter::Utf8},
                                         std::pair{QByteArray("\xFF\xFE"), QStringConverter::Utf16LE},
                                         std::pair{QByteArray("\xFE\xFF"), QStringConverter::Utf16BE}}) {
        if (bytes.startsWith(mark)) return QStringDecoder(encoding).decode(bytes.mid(mark.size()));
    }
    return QString::fromLatin1(bytes);
}

TEST_F(HostileSettingsTest, AnotherEditorsFileIsReadAndKeepsEveryByteItDoesNotOwn) {
    struct Case {
        const char* name;
        QByteArray mark;  // and the encoding it names
        QString text;
        QString kept;  // what the file starts with after the close, up to the program's first section
    };
    const QString settings = QStringLiteral("[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nName2=IPAMincho\r\nSize2=13\r\n");
    QString lf = settings;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString cr = settings;
    cr.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const Case cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF", settings, QString()},
        {"LF, another tool's section first", "", QStringLiteral("[Other Tool]\nkey=value\n; note\n\n") + lf,
         QStringLiteral("[Other Tool]\nkey=value\n; note\n\n")},
        // Its last line had no end: it takes the end of the line before it.
        {"CR alone, another tool's section last", "", cr + QStringLiteral("[Other]\rk=1"),
         QStringLiteral("[Other]\rk=1\r\r\n")},
        {"UTF-16 little-endian with a mark", "\xFF\xFE", QStringLiteral("[Other]\r\nk=한\r\n") + settings,
         QStringLiteral("[Other]\r\nk=한\r\n")},
        {"UTF-16 big-endian with a mark, LF", "\xFE\xFF", lf + QStringLiteral("[Other]\nk=한\n"),
         QStringLiteral("[Other]\nk=한\n\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringConverter::Encoding encoding = c.mark == "\xFF\xFE"   ? QStringConverter::Utf16LE
                                                    : c.mark == "\xFE\xFF" ? QStringConverter::Utf16BE
                                                                           : QStringConverter::Utf8;
        Write(c.mark + QByteArray(QStringEncoder(encoding).encode(c.text)));
        std::vector<QByteArray> closed;
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            QString face;
            EXPECT_TRUE(Run([&](MainWindow& window) {
                            EXPECT_TRUE(window.Host().State().Options.SaveStatus);
                            face = FindChild<QPlainTextEdit>(window, kWordPane)->font().family();
                        }).empty());
            EXPECT_EQ(face, QStringLiteral("IPAMincho"));
            closed.push_back(Bytes());
        }
        // The file stays in its encoding, with its mark; the program's sections are written anew.
        EXPECT_TRUE(closed[0].startsWith(c.mark));
        const QString text = Decoded(closed[0]);
        EXPECT_TRUE(text.startsWith(c.kept + QStringLiteral("[PROGRAM]\r\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nName2=IPAMincho\r\nSize2=13\r\n"))) << text.toStdString();
        EXPECT_EQ(closed[1], closed[0]);  // the next run reads it as it was written
    }
}

TEST_F(HostileSettingsTest, AValueOfAnotherToolReadsTheSameAfterEveryRun) {
    // Two marks and a first line that is no UTF-8; ﾂｱ in UTF-8 under another tool's section.
    const QByteArray other = "[OTHER]\r\nkey=\xEF\xBE\x82\xEF\xBD\xB1\r\n";
    Write("\xEF\xBB\xBF\xEF\xBB\xBF;\xFF\r\n[MODE]\r\nSaveStatus=1\r\n" + other);
    EXPECT_TRUE(Run().empty());
    const QByteArray first = Bytes();
    EXPECT_TRUE(first.startsWith("\xEF\xBB\xBF\xEF\xBB\xBF;\xFF\r\n" + other)) << first.toStdString();
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Bytes(), first);
}

}  // namespace
}  // namespace nanakamado::ui::testing
