// Pane fonts with the fonts of a real system: Windows faces named in a settings file render in an
// installed Japanese face of their kind and are written back by name, a size or face that no pane
// can show is not taken from the file, the chooser offers the faces people write with in Japanese
// order, and returns what the user left alone unchanged.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "../ui/widget_lookup.h"
#include "../ui/window_roles.h"
#include "desktop/window_desktop.h"
#include "framed_window.h"
#include "installed_faces.h"
#include "ui/font_chooser.h"
#include "ui/main_window.h"
#include "ui/window_widgets.h"

namespace nanakamado::ui {
namespace {

using nanakamado::testing::FileBytes;
using nanakamado::testing::ListedIpaFace;
using nanakamado::testing::RenderedFace;
using nanakamado::testing::RendersIn;
using nanakamado::testing::WaitUntilFramed;
using nanakamado::testing::WriteFile;
using testing::FindChild;
using testing::kInputFont;
using testing::kInputPane;
using testing::kResultPane;
using testing::kWordFont;
using testing::kWordPane;

// Shift-JIS bytes of the faces the tests store.
const QByteArray kMsGothic = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
const QByteArray kMsMincho = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";                  // ＭＳ 明朝

TEST(JapaneseFacesTest, WindowsFacesRenderInAnInstalledFaceOfTheirKind) {
    struct Case {
        const char* face;
        const char* rendered;
    };
    const Case cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},  {"ＭＳ Ｐゴシック", "IPAPGothic"},  {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},   {"ＭＳ ＵＩ Gothic", "IPAPGothic"}, {"MS Mincho", "IPAMincho"},
        {"メイリオ", "IPAPGothic"},      {"Yu Gothic", "IPAPGothic"},        {"游明朝", "IPAPMincho"},
        {"BIZ UDゴシック", "IPAGothic"},
    };
    for (const Case& c : cases) {
        const QFont font(QString::fromUtf8(c.face));
        EXPECT_TRUE(RendersIn(font, c.rendered)) << c.face << " in " << RenderedFace(font).toStdString();
        EXPECT_EQ(font.family(), QString::fromUtf8(c.face));  // the name itself is kept
    }
}

class PaneFontTest : public ::testing::Test {
protected:
    QString Path() const { return folder.filePath(QStringLiteral("nanakamado.ini")); }

    std::unique_ptr<MainWindow> Start() {
        auto window = std::make_unique<MainWindow>(std::make_unique<desktop::WindowDesktop>(), 1, Path());
        window->show();
        EXPECT_TRUE(WaitUntilFramed(*window));
        return window;
    }
    static QPlainTextEdit* Pane(MainWindow& window, const char* pane) {
        return FindChild<QPlainTextEdit>(window, pane);
    }
    // Chooses a pane's font with its context menu's font item in the real chooser; act does what
    // the user does in it, then OK (and Cancel, should OK refuse).
    static void ChooseFont(MainWindow& window, const char* fontItem,
                           const std::function<void(FontColourDialog&)>& act) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* chooser = qobject_cast<FontColourDialog*>(QApplication::activeModalWidget());
            if (chooser == nullptr || !chooser->isVisible()) return;
            poll.stop();
            seen = true;
            act(*chooser);
            chooser->accept();
            if (chooser->isVisible()) chooser->reject();  // OK refused what it was given
        });
        poll.start();
        FindChild<QAction>(window, fontItem)->trigger();
        EXPECT_TRUE(seen);
    }

    QTemporaryDir folder;
};

TEST_F(PaneFontTest, AWindowsFaceFromTheFileRendersAsItsKindAndIsWrittenBackByName) {
    WriteFile(Path(), "[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nName1=" + kMsMincho + "\r\nSize1=11\r\n");
    auto window = Start();
    QPlainTextEdit* pane = Pane(*window, kInputPane);
    EXPECT_EQ(pane->font().family(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(RendersIn(pane->font(), "IPAMincho")) << RenderedFace(pane->font()).toStdString();
    EXPECT_TRUE(RendersIn(Pane(*window, kWordPane)->font(), "IPAGothic"))
        << RenderedFace(Pane(*window, kWordPane)->font()).toStdString();  // the default face
    ASSERT_TRUE(window->close());
    EXPECT_TRUE(
        FileBytes(Path()).contains("\r\nName1=" + kMsMincho + "\r\nSize1=11\r\nStyle1=0\r\nColor1=clWindowText\r\n"))
        << FileBytes(Path()).toStdString();
}

TEST_F(PaneFontTest, TheChooserChangesOnlyWhatTheUserChanges) {
    WriteFile(Path(), "[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nStyle2=1\r\n");
    {
        SCOPED_TRACE("only the size");
        auto window = Start();
        ChooseFont(*window, kWordFont, [](FontColourDialog& chooser) {
            EXPECT_EQ(chooser.FaceField()->text(), QStringLiteral("ＭＳ ゴシック"));
            EXPECT_EQ(chooser.StyleList()->currentItem()->text(), QStringLiteral("太字"));
            chooser.SizeField()->setText(QStringLiteral("14"));
            emit chooser.SizeField()->textEdited(QStringLiteral("14"));
        });
        EXPECT_TRUE(RendersIn(Pane(*window, kWordPane)->font(), "IPAGothic"))
            << RenderedFace(Pane(*window, kWordPane)->font()).toStdString();
        ASSERT_TRUE(window->close());
        EXPECT_TRUE(FileBytes(Path()).contains("\r\nName2=" + kMsGothic +
                                               "\r\nSize2=14\r\nStyle2=1\r\nColor2=clWindowText\r\n"))
            << FileBytes(Path()).toStdString();
    }
    {
        SCOPED_TRACE("only the colour");
        auto window = Start();
        ChooseFont(*window, kWordFont, [](FontColourDialog& chooser) {
            QListWidget* colours = chooser.ColourList();
            colours->setCurrentRow(9);  // red, as a click picks it
        });
        ASSERT_TRUE(window->close());
        EXPECT_TRUE(
            FileBytes(Path()).contains("\r\nName2=" + kMsGothic + "\r\nSize2=14\r\nStyle2=1\r\nColor2=clRed\r\n"))
            << FileBytes(Path()).toStdString();
    }
    {
        SCOPED_TRACE("only the face");
        auto window = Start();
        // The face by the name the list shows, which the file keeps (IPA明朝 in Shift-JIS).
        const QString mincho = ListedIpaFace("IPAMincho");
        const QByteArray stored = mincho == QLatin1String("IPAMincho") ? "IPAMincho" : "IPA\x96\xbe\x92\xa9";
        ChooseFont(*window, kWordFont, [&](FontColourDialog& chooser) {
            const auto items = chooser.FaceList()->findItems(mincho, Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty());
            chooser.FaceList()->setCurrentItem(items.front());
            emit chooser.FaceList()->itemClicked(items.front());
        });
        EXPECT_TRUE(RendersIn(Pane(*window, kWordPane)->font(), "IPAMincho"))
            << RenderedFace(Pane(*window, kWordPane)->font()).toStdString();
        ASSERT_TRUE(window->close());
        EXPECT_TRUE(FileBytes(Path()).contains("\r\nName2=" + stored + "\r\nSize2=14\r\nStyle2=1\r\nColor2=clRed\r\n"))
            << FileBytes(Path()).toStdString();
    }
}

// Pixels of a widget as drawn that are plainly red.
int RedPixels(QWidget& widget) {
    const QImage picture = widget.grab().toImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
        }
    }
    return red;
}

TEST_F(PaneFontTest, APanesTextColourColoursItsTextAlone) {
    auto window = Start();
    QPlainTextEdit* pane = Pane(*window, kWordPane);
    pane->setPlainText(QStringLiteral("アイウエオ\nカキクケコ\nサシスセソ"));
    SwitchControl(pane, true);
    QScrollBar* bars[] = {pane->verticalScrollBar(), pane->horizontalScrollBar()};
    QImage before[2];
    for (int i = 0; i < 2; ++i) before[i] = bars[i]->grab().toImage();
    ChooseFont(*window, kWordFont, [](FontColourDialog& chooser) { chooser.ColourList()->setCurrentRow(9); });  // red
    EXPECT_GT(RedPixels(*pane->viewport()), 0);
    // The scroll bars, their arrows included, are drawn as they were.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(bars[i]->grab().toImage() == before[i]) << (i == 0 ? "vertical" : "horizontal");
}

TEST_F(PaneFontTest, ASizeOrFaceNoPaneCanShowIsNotTakenFromTheFile) {
    WriteFile(Path(),
              "[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nSize1=1000000000\r\nName2=IPA\x01Mincho\r\nSize2=12\r\n"
              "Size3=2147483647\r\n");
    auto window = Start();
    // Each pane shows the default face and size instead, in an installed face that draws them.
    for (const char* pane : {kInputPane, kResultPane}) {
        SCOPED_TRACE(pane);
        const QFont shown = Pane(*window, pane)->font();
        EXPECT_TRUE(RendersIn(shown, "IPAGothic")) << RenderedFace(shown).toStdString();
        EXPECT_EQ(QFontInfo(shown).pointSize(), 9);
    }
    EXPECT_EQ(Pane(*window, kWordPane)->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(Pane(*window, kWordPane)->font().pointSize(), 12);
    // The chooser starts from what the pane shows, and OK takes it as it is.
    int result = -1;
    ChooseFont(*window, kWordFont, [&](FontColourDialog& chooser) {
        EXPECT_EQ(chooser.FaceField()->text(), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(chooser.SizeField()->text(), QStringLiteral("12"));
        QObject::connect(&chooser, &QDialog::finished, [&](int r) { result = r; });
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_TRUE(window->close());
    const QByteArray bytes = FileBytes(Path());
    for (const QByteArray& font : {"Name1=" + kMsGothic + "\r\nSize1=9\r\n", "Name2=" + kMsGothic + "\r\nSize2=12\r\n",
                                   "Name3=" + kMsGothic + "\r\nSize3=9\r\n"}) {
        EXPECT_TRUE(bytes.contains(font)) << font.toStdString() << " in " << bytes.toStdString();
    }
}

TEST_F(PaneFontTest, TheChooserOffersEachFacePeopleWriteWithOnceInJapaneseOrder) {
    // A pane in another Windows face than the default: the default is offered all the same.
    WriteFile(Path(), "[FONT]\r\nName1=" + kMsMincho + "\r\n");
    auto window = Start();
    ChooseFont(*window, kInputFont, [](FontColourDialog& chooser) {
        EXPECT_EQ(chooser.FaceField()->text(), QStringLiteral("ＭＳ 明朝"));
        QStringList faces;
        for (int i = 0; i < chooser.FaceList()->count(); ++i) faces.append(chooser.FaceList()->item(i)->text());
        const std::string shown = faces.join(u", ").toStdString();
        // The Windows faces the program renders, by the names a Japanese Windows lists, in Japanese
        // dictionary order among the installed ones: letters (full-width ones among them), then
        // kana, then kanji.
        const QStringList ordered = {
            ListedIpaFace("IPAPMincho"),   QStringLiteral("Meiryo UI"),        QStringLiteral("ＭＳ Ｐゴシック"),
            QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("ＭＳ ＵＩ Gothic"), QStringLiteral("ＭＳ ゴシック"),
            QStringLiteral("ＭＳ 明朝"),   QStringLiteral("Yu Gothic UI"),     QStringLiteral("メイリオ"),
            QStringLiteral("游ゴシック"),  QStringLiteral("游明朝"),
        };
        qsizetype last = -1;
        for (const QString& face : ordered) {
            const qsizetype at = faces.indexOf(face);
            EXPECT_GT(at, last) << face.toStdString() << " in " << shown;
            last = std::max(last, at);
        }
        // One entry a family: neither the English names of the Windows faces nor a family again
        // with its maker's tag ("Nimbus Sans [UKWN]").
        for (const char* alias : {"MS Gothic", "MS PGothic", "MS Mincho", "Meiryo", "Yu Gothic"})
            EXPECT_FALSE(faces.contains(QString::fromLatin1(alias))) << alias;
        for (const QString& face : faces) {
            EXPECT_EQ(faces.count(face), 1) << face.toStdString();
            EXPECT_FALSE(face.contains(QLatin1Char('['))) << face.toStdString();
        }
        for (const char* family : {"Nimbus Sans", "Nimbus Roman", "C059"})
            EXPECT_TRUE(faces.contains(QString::fromLatin1(family))) << family << " in " << shown;
        // Faces of symbols draw letters as pictures, or nothing at all (esint10's letters are
        // empty glyphs beside its integral signs); each is installed (setup.sh), and left out.
        const QStringList installed = QFontDatabase::families();
        for (const char* symbols : {"Standard Symbols PS", "D050000L", "esint10", "cmex10"}) {
            const QString name = QString::fromLatin1(symbols);
            EXPECT_TRUE(std::any_of(installed.cbegin(), installed.cend(),
                                    [&](const QString& family) { return family.startsWith(name); }))
                << symbols << " is not installed";
            EXPECT_FALSE(
                std::any_of(faces.cbegin(), faces.cend(), [&](const QString& face) { return face.startsWith(name); }))
                << symbols << " in " << shown;
        }
    });
}

}  // namespace
}  // namespace nanakamado::ui
