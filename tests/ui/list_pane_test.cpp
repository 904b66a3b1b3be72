// The word and result panes hold many lines in a block (pane_lines.h) and behave as a pane of a
// line a block does: every line shown, counted, saved, sorted and analysed as itself, a triple
// click taking one line, and the scroll bar counting every line.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include "scripted_dialogs.h"
#include "text/codepage.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"
#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// 150 words of two syllables, in Japanese dictionary order: アサ, アシ, … コノ.
QStringList Words() {
    QStringList words;
    for (const QChar first : QStringLiteral("アイウエオカキクケコ")) {
        for (const QChar second : QStringLiteral("サシスセソタチツテトナニヌネノ"))
            words.append(QString(first) + second);
    }
    return words;
}

QStringList Reversed(QStringList list) {
    std::reverse(list.begin(), list.end());
    return list;
}

// The lines the pane shows, as its own layout breaks them.
QStringList DisplayedLines(QPlainTextEdit* pane) {
    QStringList shown;
    const QTextDocument* document = pane->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);  // lays the block out as the pane does
        const QString text = block.text();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            shown.append(text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
        }
    }
    if (shown.last().isEmpty()) shown.removeLast();  // the empty line after the final break
    return shown;
}

class ListPaneTest : public WindowTest {
protected:
    // Extracts the words, typed one a line in reverse order, into the word pane.
    void ExtractWords() {
        Type(Reversed(Words()).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        Trigger(kExtractButton);
        ASSERT_LT(Memo(2)->document()->blockCount(), 150);  // many lines a block
    }
    // Where the pane shows the start of its displayed line i.
    QPoint LineAt(QPlainTextEdit* pane, int i) const {
        QTextCursor cursor(pane->document());
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, i);
        pane->setTextCursor(cursor);
        pane->ensureCursorVisible();
        QApplication::processEvents();
        return pane->cursorRect(cursor).center() + QPoint(2, 0);
    }
};

TEST_F(ListPaneTest, EveryLineIsShownCountedSavedSortedAndAnalysedAsItself) {
    ExtractWords();
    const QStringList typed = Reversed(Words());
    EXPECT_EQ(Lines(Memo(2)), typed);
    EXPECT_EQ(DisplayedLines(Memo(2)), typed);
    EXPECT_EQ(Panel(1), QStringLiteral("150個"));

    ScriptedDialogs* dialogs = ScriptDialogs(*window);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("words.dat"));
    dialogs->saveAnswers.push_back(path);
    Trigger(kPopupSaveWords);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(),
              EncodeCp932(typed.join(QStringLiteral("\r\n")).toStdU16String() + u"\r\n"));

    Trigger(kSortWords);
    EXPECT_EQ(Lines(Memo(2)), Words());
    EXPECT_EQ(DisplayedLines(Memo(2)), Words());

    // Every walk through these words spells one of them: no name is new, none is a result.
    Trigger(kGenerateButton);
    EXPECT_EQ(Lines(Memo(3)), QStringList());
    EXPECT_EQ(Panel(1), QStringLiteral("150個"));
}

TEST_F(ListPaneTest, ATripleClickSelectsTheLineUnderItWithItsBreak) {
    ExtractWords();
    QStringList expected = Reversed(Words());
    // A line inside a block, the last of a block, the first of the next.
    for (const char* where : {"inside", "last of a block", "first of the next"}) {
        SCOPED_TRACE(where);
        const int first = BlockLineCount(Memo(2)->document()->begin());
        ASSERT_GT(first, 2);
        const std::string kind = where;
        const int line = kind == "inside" ? 1 : kind == "last of a block" ? first - 1 : first;
        const QPoint at = LineAt(Memo(2), line);
        QTest::mouseDClick(Memo(2)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(Memo(2)->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(Memo(2)->textCursor().selection().toPlainText(), expected[line] + QLatin1Char('\n'));
        QTest::keyClick(Memo(2), Qt::Key_Delete);
        expected.removeAt(line);
        EXPECT_EQ(Lines(Memo(2)), expected);
        EXPECT_EQ(Panel(1), QStringLiteral("%1個").arg(expected.size()));
    }
    // A double click alone still takes the word.
    const QPoint at = LineAt(Memo(2), 5);
    QTest::mouseDClick(Memo(2)->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Memo(2)->textCursor().selectedText(), expected[5]);
}

TEST_F(ListPaneTest, TheScrollBarCountsEveryLineAsIfEachWereABlock) {
    AppendPaneLines(Memo(3), Words());
    // The same lines in a pane of a line a block, of the same size and font.
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setFont(Memo(3)->font());
    plain.setVerticalScrollBarPolicy(Memo(3)->verticalScrollBarPolicy());
    plain.setHorizontalScrollBarPolicy(Memo(3)->horizontalScrollBarPolicy());
    plain.setPlainText(Words().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    plain.show();
    // The result pane's width follows the window's, and a new width lays every block out anew.
    for (const int wider : {0, 120}) {
        SCOPED_TRACE(wider);
        window->resize(window->width() + wider, window->height());
        QApplication::processEvents();
        plain.resize(Memo(3)->size());
        QApplication::processEvents();
        QScrollBar* bar = Memo(3)->verticalScrollBar();
        EXPECT_EQ(bar->maximum(), plain.verticalScrollBar()->maximum());
        // Halfway down, both show the same line at the top.
        bar->setValue(bar->maximum() / 2);
        plain.verticalScrollBar()->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        QTextCursor top = Memo(3)->cursorForPosition(QPoint(4, 4));
        QTextCursor plainTop = plain.cursorForPosition(QPoint(4, 4));
        top.select(QTextCursor::LineUnderCursor);
        plainTop.select(QTextCursor::LineUnderCursor);
        EXPECT_EQ(top.selectedText(), plainTop.selectedText());
        EXPECT_EQ(bar->maximum(), plain.verticalScrollBar()->maximum());
    }
}

TEST(PaneLinesTest, LinesEndAtBlockEndsAndLineSeparators) {
    struct Case {
        const char* name;
        QString text;
        std::vector<std::u16string> lines;
    };
    const QChar separator = QChar::LineSeparator;
    const Case cases[] = {
        {"empty", QString(), {}},
        {"one empty line", QStringLiteral("\n"), {u""}},
        {"a block of two", QStringLiteral("ア") + separator + QStringLiteral("イ\n"), {u"ア", u"イ"}},
        {"a separator ending the pane", QStringLiteral("ア") + separator, {u"ア"}},
        {"an empty line between separators",
         QStringLiteral("ア") + separator + separator + QStringLiteral("イ"),
         {u"ア", u"", u"イ"}},
        {"a separator before a block's end",
         QStringLiteral("ア") + separator + QStringLiteral("\nイ"),
         {u"ア", u"", u"イ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit pane;
        pane.setLineWrapMode(QPlainTextEdit::NoWrap);
        pane.setPlainText(c.text);
        EXPECT_EQ(PaneLinesUtf16(&pane), c.lines);
        EXPECT_EQ(PaneLineCount(&pane), static_cast<int>(c.lines.size()));
        EXPECT_EQ(PaneIsEmpty(&pane), c.lines.empty());
    }
}

TEST(PaneLinesTest, AppendedLinesStartOnTheLineAfterTheLastBreak) {
    struct Case {
        const char* name;
        QString text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"empty", QString(), {u"ナナ", u"カマド"}},
        {"no final break", QStringLiteral("ア"), {u"ア", u"ナナ", u"カマド"}},
        {"a final block end", QStringLiteral("ア\n"), {u"ア", u"ナナ", u"カマド"}},
        {"a final line separator", QStringLiteral("ア") + QChar(QChar::LineSeparator), {u"ア", u"ナナ", u"カマド"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit pane;
        pane.setLineWrapMode(QPlainTextEdit::NoWrap);
        pane.setPlainText(c.text);
        AppendPaneLines(&pane, {QStringLiteral("ナナ"), QStringLiteral("カマド")});
        EXPECT_EQ(PaneLinesUtf16(&pane), c.lines);
    }
}

}  // namespace
}  // namespace nanakamado::ui::testing
