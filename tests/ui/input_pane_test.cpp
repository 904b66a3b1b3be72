// The input pane as the user sees it: the line count and Extract follow the lines it displays,
// whatever they hold and however wide the pane is; files go in without holding the window up.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <atomic>
#include <thread>

#include "extract/katakana_extractor.h"
#include "scripted_dialogs.h"
#include "ui/extract_command.h"
#include "ui/load_commands.h"
#include "ui/pane_commands.h"
#include "ui/pane_loading.h"
#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// The lines the pane displays, from its own layout.
QStringList DisplayedLines(QPlainTextEdit* pane) {
    QStringList lines;
    const QTextDocument* document = pane->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.next().isValid() && block.text().isEmpty()) break;  // the empty line after the final break
        document->documentLayout()->blockBoundingRect(block);          // lays the block out as the pane does
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            lines.append(block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
        }
    }
    return lines;
}

// The words Extract must find in those lines.
QStringList WordsOf(const QStringList& lines) {
    KatakanaExtractor extractor;
    std::vector<std::u16string> words;
    for (const QString& line : lines) extractor.AddLine(line.toStdU16String(), words);
    extractor.Finish(words);
    QStringList result;
    for (const auto& word : words) result.append(QString::fromStdU16String(word));
    return result;
}

class InputPaneTest : public WindowTest {
protected:
    void SetFontPixels(int pixels) const {
        QFont font = Memo(1)->font();
        font.setPixelSize(pixels);
        Memo(1)->setFont(font);
    }
    void WaitForCount() const {
        QApplication::processEvents();
        for (int i = 0; i < 1000 && Panel(0).isEmpty(); ++i) QApplication::processEvents();
        // A count in progress finishes in idle slices.
        for (int i = 0; i < 100; ++i) QApplication::processEvents();
    }
    // Panel 0 and Extract against the pane's own display.
    void ExpectCountAndExtractFollowTheDisplay(const char* where) {
        SCOPED_TRACE(where);
        WaitForCount();
        const QStringList shown = DisplayedLines(Memo(1));
        EXPECT_EQ(Panel(0), QStringLiteral("%1行").arg(shown.size()));
        RunExtract(window->Host());
        EXPECT_EQ(Lines(Memo(2)), WordsOf(shown));
    }
};

TEST_F(InputPaneTest, CountAndExtractFollowTheDisplayWhateverALineHolds) {
    const QString tab(QLatin1Char('\t'));
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        // Tab stops make a short line wider than the pane.
        {"katakana around seven tabs", QStringLiteral("ア") + tab.repeated(7) + QStringLiteral("イ")},
        {"tabs between words", QStringLiteral("カタ") + tab.repeated(5) + QStringLiteral("カナ") + tab.repeated(5) +
                                   QStringLiteral("コーヒー")},
        // Glyphs wider than two em.
        {"three-em dashes", QStringLiteral("ア") + QString(QChar(0x2E3B)).repeated(12) + QStringLiteral("イ")},
        {"a wide ligature", QStringLiteral("アイ") + QString(QChar(0xFDFD)).repeated(8) + QStringLiteral("ウエ")},
        // Plain text, for contrast.
        {"short katakana", QStringLiteral("カタカナ")},
        {"long katakana", QStringLiteral("カタカナ").repeated(40)},
    };
    for (const auto& c : cases) {
        NewDocument(window->Host());
        Type(c.text + QStringLiteral("\nオワリ"));
        ExpectCountAndExtractFollowTheDisplay(c.name);
    }
}

TEST_F(InputPaneTest, ScrollBarsAreAlwaysThereSoTheWrapWidthStaysPut) {
    EXPECT_EQ(Memo(1)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Memo(1)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (int i : {2, 3}) {
        EXPECT_EQ(Memo(i)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << i;
        EXPECT_EQ(Memo(i)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << i;
    }
    // More lines than the pane shows: no bar appears later to narrow the text.
    QStringList lines;
    for (int i = 0; i < 30; ++i) lines.append(QStringLiteral("ア").repeated(41));
    Type(lines.join(QLatin1Char('\n')));
    ExpectCountAndExtractFollowTheDisplay("30 lines of 41 ア");
}

TEST_F(InputPaneTest, PanelZeroFollowsEveryChangeOfTheWrapWidth) {
    QStringList lines;
    for (int i = 0; i < 30; ++i) lines.append(QStringLiteral("ア").repeated(41));
    Type(lines.join(QLatin1Char('\n')));
    WaitForCount();
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"bar gone", [&] { Memo(1)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); }},
        {"larger font", [&] { SetFontPixels(17); }},
        {"smaller font", [&] { SetFontPixels(8); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const QString before = Panel(0);
        c.change();
        WaitForCount();
        const QStringList shown = DisplayedLines(Memo(1));
        EXPECT_EQ(Panel(0), QStringLiteral("%1行").arg(shown.size()));
        EXPECT_NE(Panel(0), before);  // the change did re-wrap the text
    }
}

TEST_F(InputPaneTest, AnEditedLineNeverKeepsTheBreaksOfItsOldText) {
    // Same length, other text, other breaks: the line count must see the new text.
    Type(QStringLiteral("a").repeated(200));
    WaitForCount();
    const QString narrow = Panel(0);
    QTextCursor cursor(Memo(1)->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(QStringLiteral("ア").repeated(200));
    ExpectCountAndExtractFollowTheDisplay("after the edit");
    EXPECT_NE(Panel(0), narrow);
}

TEST_F(InputPaneTest, APastedLongLineIsHeldInBoundedBlocksToo) {
    const QString line = QStringLiteral("a").repeated(2 * kMaxBlockLength + 3);
    QApplication::clipboard()->setText(QStringLiteral("アイ\r\n") + line + QStringLiteral("\nウエ"));
    Memo(1)->setFocus();
    Memo(1)->paste();
    for (QTextBlock block = Memo(1)->document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_LE(block.length() - 1, kMaxBlockLength);
    }
    EXPECT_EQ(Memo(1)->document()->blockCount(), 5);  // アイ, the long line in three, ウエ
    EXPECT_EQ(Memo(1)->toPlainText().remove(QLatin1Char('\n')), QStringLiteral("アイ") + line + QStringLiteral("ウエ"));
    // One edit of the user's: one undo takes it back.
    Memo(1)->undo();
    EXPECT_TRUE(Memo(1)->toPlainText().isEmpty());
    Memo(1)->redo();
    ExpectCountAndExtractFollowTheDisplay("pasted");
}

class LoadTest : public InputPaneTest {
protected:
    void SetUp() override {
        InputPaneTest::SetUp();
        dialogs = ScriptDialogs(*window);
        ASSERT_TRUE(dir.isValid());
    }
    ScriptedDialogs* dialogs = nullptr;
    QTemporaryDir dir;
};

TEST_F(LoadTest, ALongLineIsHeldInBoundedBlocksAndShownAsItIsWrapped) {
    const QString combining = QStringLiteral("e\u0301");
    const QString surrogates = QStringLiteral("\U0001F600");
    const struct {
        const char* name;
        QString line;
    } cases[] = {
        {"unbroken ASCII", QStringLiteral("a").repeated(3 * kMaxBlockLength + 5)},
        {"katakana", QStringLiteral("カタカナ").repeated(kMaxBlockLength / 2)},
        // Cuts never split a character.
        {"accented letters", combining.repeated(kMaxBlockLength + 7)},
        {"surrogate pairs", QStringLiteral("x") + surrogates.repeated(kMaxBlockLength)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument(window->Host());
        ReadCommandLineFiles(window->Host(), {WriteIn(dir, QStringLiteral("long.txt"),
                                                      (c.line + QStringLiteral("\nオワリ\n")).toUtf8())});
        QString joined;
        int blocks = 0;
        for (QTextBlock block = Memo(1)->document()->begin(); block.isValid(); block = block.next()) {
            EXPECT_LE(block.length() - 1, kMaxBlockLength);
            const QString text = block.text();
            EXPECT_FALSE(!text.isEmpty() && (text[0].isLowSurrogate() || text[0].category() == QChar::Mark_NonSpacing));
            if (block.text() != QStringLiteral("オワリ") && !block.text().isEmpty()) {
                joined += text;
                ++blocks;
            }
        }
        EXPECT_EQ(joined, c.line);  // nothing lost, nothing added
        EXPECT_GT(blocks, 1);
        // A line without break points is broken where the pane runs out of room, one pass.
        EXPECT_EQ(Memo(1)->wordWrapMode(), QTextOption::WrapAnywhere);
        ExpectCountAndExtractFollowTheDisplay(c.name);
    }
}

TEST_F(LoadTest, TheWindowHandlesItsEventsWhileAFileGoesIn) {
    QString text;
    for (int i = 0; i < 4000; ++i) text += QStringLiteral("%1行目のカタカナ・テキスト。\n").arg(i);
    text += QStringLiteral("a").repeated(4 * kSliceLength);
    const QString path = WriteIn(dir, QStringLiteral("large.txt"), text.toUtf8());
    // The unbroken line goes in blocks, each with its line break.
    const qsizetype total = text.size() + 4 * kSliceLength / kMaxBlockLength;
    // Each round of events notes how much of the text the pane holds.
    std::vector<qsizetype> seen;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { seen.push_back(Memo(1)->document()->characterCount() - 1); });
    ticker.start(0);
    ReadCommandLineFiles(window->Host(), {path});
    ticker.stop();
    ASSERT_EQ(Memo(1)->document()->characterCount() - 1, total);
    const auto partly = std::count_if(seen.begin(), seen.end(), [&](qsizetype n) { return n > 0 && n < total; });
    EXPECT_GE(partly, text.size() / kSliceLength - 1);  // a round after every slice
    // The change handling ran for the batch.
    WaitForCount();
    EXPECT_EQ(Panel(0), QStringLiteral("%1行").arg(DisplayedLines(Memo(1)).size()));
    EXPECT_TRUE(Act(kMenuExtract)->isEnabled());
}

#ifdef Q_OS_UNIX  // a named pipe in the file system
TEST_F(LoadTest, AFifoIsRefusedWithoutOpeningIt) {
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Were the window to open the pipe for reading, this writer would let the read end (with
    // no text), so the test fails instead of hanging.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        while (!done) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    Type(QStringLiteral("コーヒー"));
    const QString before = Memo(1)->toPlainText();
    const struct {
        const char* route;
        std::function<void()> read;
    } routes[] = {
        {"command line", [&] { ReadCommandLineFiles(window->Host(), {fifo}); }},
        {"drop", [&] { ReadDroppedFiles(window->Host(), {fifo}); }},
        {"dialog",
         [&] {
             dialogs->openAnswers.push_back({{fifo}, 1});
             Act(kMenuReadAppend)->trigger();
         }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        dialogs->messages.clear();
        r.read();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(dialogs->messages[0].text.startsWith(fifo + QStringLiteral(" を開けません。")));
        EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("通常のファイルではありません")));
        EXPECT_EQ(Memo(1)->toPlainText(), before);
    }
    done = true;
    writer.join();
}
#endif

}  // namespace
}  // namespace nanakamado::ui::testing
