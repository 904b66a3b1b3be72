// The pane-state table driven through the real window: each event, then every control checked.
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QComboBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <string_view>

#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// Drives a real main window through its commands and compares its panes, status panels, menu items
// and state with what is expected. Text goes into pane 1, extraction turns it into words in pane
// 2, and generation turns those into new names in pane 3, so a test that generates extracts first.
// Panels 0 to 2 carry the counts of these three panes and panel 3 the last message. Where a moment
// in the middle of an operation matters, a callback runs inside the operation and notes or
// triggers something there. The slice pacing lives outside the test bodies, so the test that
// changes it puts it back.
TEST_F(WindowTest, StartsInTheStartState) {
    ExpectState(kStartUp, "start-up");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Panel(i).isEmpty()) << i;
    // The start state differs here from the one after New, which leaves these two items on.
    for (const char* item : {kMenuExtract, kPopupExtract}) EXPECT_FALSE(Act(item)->isEnabled()) << item;
    for (const char* item : {kMenuNew, kMenuExit, kPopupNew, kClearWords, kClearResults, kSortWords, kSortResults}) {
        EXPECT_TRUE(Act(item)->isEnabled()) << item;
    }
    // The count agrees with entry 0 of the walk-count box, checked below as 10回.
    EXPECT_EQ(State().GenerationCount, 10);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ナナカマド"));
    // The comparison is exact: the two ideographic spaces here and the five blanks in the box
    // entry are part of the text, so trimming either one fails.
    EXPECT_EQ(Find<QPushButton>(kGenerateButton)->text(), QStringLiteral("\u3000\u3000生成(&G)"));
    EXPECT_EQ(Find<QComboBox>(kWalkCountBox)->itemText(0), QStringLiteral("     10回"));
}

// ExpectState checks every item the action table switches with the word and result panes; these
// items must stay among them, so that a row losing its group fails here.
TEST(PaneSwitchGroupsTest, HoldTheItemsThatFollowThePanes) {
    // The names are C strings, and comparing them directly would compare addresses. The
    // string_view makes it a comparison of the characters.
    const auto holds = [](const std::vector<const char*>& items, const char* name) {
        return std::any_of(items.begin(), items.end(),
                           [&](const char* item) { return std::string_view(item) == name; });
    };
    // Presence is what counts, not the whole list: a group may gain items without a change here,
    // but losing one of the named items fails.
    const SwitchedItems words = ItemsSwitchedWith(EnableGroup::WordPane);
    for (const char* item : {kMenuSaveWords, kMenuGenerate}) EXPECT_TRUE(holds(words.menuBar, item)) << item;
    for (const char* item : {kPopupSaveWords, kPopupGenerate}) EXPECT_TRUE(holds(words.contextMenus, item)) << item;
    const SwitchedItems results = ItemsSwitchedWith(EnableGroup::ResultPane);
    for (const char* item : {kMenuCopyResults, kMenuSaveResults, kMenuPrintResults}) {
        EXPECT_TRUE(holds(results.menuBar, item)) << item;
    }
    for (const char* item : {kPopupCopyResults, kPopupSaveResults, kPopupPrintResults}) {
        EXPECT_TRUE(holds(results.contextMenus, item)) << item;
    }
}

// The check runs both ways. Each row must find a widget that bears its name, and afterwards the
// window's children are searched for controls that have no row, so a new button or menu needs a
// row here as well as a name.
TEST_F(WindowTest, EveryControlHasItsJapaneseAccessibleName) {
    const struct {
        const char* objectName;
        const char* name;
    } cases[] = {
        {kMainWindow, "ナナカマド"},
        {kInputPane, "入力ウィンドウ"},
        {kWordPane, "抽出ウィンドウ"},
        {kResultPane, "生成ウィンドウ"},
        {kExtractButton, "抽出"},
        {kExtractAbort, "抽出の打ち切り"},
        {kGenerateButton, "生成"},
        {kGenerateAbort, "生成の打ち切り"},
        {kWalkCountBox, "生成回数"},
        {kStatusBar, "ステータスバー"},
        {kMenuBar, "メニューバー"},
        {kFileMenu, "ファイル"},
        {kShortcutMenu, "ショートカット"},
        {kOptionMenu, "オプション"},
        {kHelpMenu, "ヘルプ"},
        {kOverflowMenu, "その他のメニュー"},  // the menu bar's own, for menus that do not fit
        {kInputPopup, "入力ウィンドウのメニュー"},
        {kWordPopup, "抽出ウィンドウのメニュー"},
        {kResultPopup, "生成ウィンドウのメニュー"},
    };
    for (const auto& c : cases) {
        // The main window is not among its own children, so a search through them could not return
        // it; its row takes it from the fixture.
        QWidget* widget = QString::fromLatin1(c.objectName) == QLatin1String(kMainWindow) ? window.get()
                                                                                          : Find<QWidget>(c.objectName);
        // An ASSERT rather than an EXPECT, because the widget is dereferenced straight after.
        ASSERT_NE(widget, nullptr) << c.objectName;
        EXPECT_EQ(widget->accessibleName(), QString::fromUtf8(c.name)) << c.objectName;
        // What a screen reader hears; on Unix Qt names a drop-down list by its current entry.
        if (qobject_cast<QComboBox*>(widget) == nullptr) {
            // Qt owns the interface and keeps it in a cache, so the test must not delete it.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr) << c.objectName;
            EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.objectName;
        }
    }
    // What has no objectName of its own: the panes' scroll bars and the walk-count box's list.
    const struct {
        const char* pane;
        const char* vertical;
        const char* horizontal;
    } bars[] = {
        {kInputPane, "入力ウィンドウの垂直スクロールバー", "入力ウィンドウの水平スクロールバー"},
        {kWordPane, "抽出ウィンドウの垂直スクロールバー", "抽出ウィンドウの水平スクロールバー"},
        {kResultPane, "生成ウィンドウの垂直スクロールバー", "生成ウィンドウの水平スクロールバー"},
    };
    const auto heard = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    for (const auto& b : bars) {
        auto* pane = Find<QPlainTextEdit>(b.pane);
        EXPECT_EQ(heard(pane->verticalScrollBar()), QString::fromUtf8(b.vertical));
        EXPECT_EQ(heard(pane->horizontalScrollBar()), QString::fromUtf8(b.horizontal));
    }
    EXPECT_EQ(heard(Find<QComboBox>(kWalkCountBox)->view()), QStringLiteral("生成回数の一覧"));
    // Every scroll bar and list of the window has one of them.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QScrollBar*>(w) || qobject_cast<QAbstractItemView*>(w)) {
            // The message gives the class name, since these widgets have no object name to report.
            EXPECT_FALSE(heard(w).isEmpty()) << w->metaObject()->className();
        }
    }
    // Every pane, button, box and menu of the window is in the table.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The casts pick the kinds of control that need a row. Other children, such as plain
        // container widgets and the scroll bars handled above, are passed over.
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QMenu*>(w) ||
            qobject_cast<QMenuBar*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QStatusBar*>(w)) {
            const std::string name = w->objectName().toStdString();
            EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const auto& c) {
                return name == c.objectName;
            })) << name;
        }
    }
}

TEST_F(WindowTest, ResizeSplitsTheClientArea) {
    // The menu bar's height depends on style and font. Adding it to the heights below leaves
    // exactly 492 and 600 pixels for the rest of the window, whatever the platform.
    const int menu = window->menuBar()->height();
    window->resize(511, 492 + menu);
    // The layout takes up the new size when events are processed; the geometry read before that
    // could be the old one.
    QApplication::processEvents();
    // 56 pixels go to other parts and the rest is halved: (492 - 56) / 2 = 218. The odd width
    // rounds down, 511 / 2 = 255.
    EXPECT_EQ(Find<QWidget>(kInputPanel)->height(), 218);
    EXPECT_EQ(Find<QWidget>(kWordColumn)->width(), 255);
    window->resize(800, 600 + menu);
    QApplication::processEvents();
    EXPECT_EQ(Find<QWidget>(kInputPanel)->height(), (600 - 56) / 2);
    EXPECT_EQ(Find<QWidget>(kWordColumn)->width(), 400);
}

TEST_F(WindowTest, TypingEnablesExtractAndCountsDisplayedLines) {
    QTest::keyClicks(Memo(1), QStringLiteral("a"));
    EXPECT_TRUE(Find<QPushButton>(kExtractButton)->isEnabled());
    EXPECT_TRUE(Act(kMenuExtract)->isEnabled());
    EXPECT_TRUE(Act(kPopupExtract)->isEnabled());
    EXPECT_EQ(Panel(0), QStringLiteral("1行"));
    QTest::keyClick(Memo(1), Qt::Key_Backspace);
    EXPECT_FALSE(Find<QPushButton>(kExtractButton)->isEnabled());
    EXPECT_FALSE(Act(kMenuExtract)->isEnabled());
    EXPECT_EQ(Panel(0), QStringLiteral("1行"));  // keeps what it showed

    // A katakana line wider than the pane is several displayed lines, and as many words.
    const QString longLine = QString(QStringLiteral("カタカナ")).repeated(60);
    // The line is 4 × 60 = 240 characters without a break, so any further displayed line comes
    // from wrapping at the pane's width.
    Type(longLine);
    // The last character is the counter 行, and what is left is the number.
    const int displayed = Panel(0).chopped(1).toInt();
    EXPECT_GT(displayed, 1);
    // The count agrees with the pane's own layout of what it shows.
    QApplication::processEvents();
    const QTextLayout* shown = Memo(1)->document()->firstBlock().layout();
    // A block that has not been laid out has no lines, and the loop at the end would then check
    // nothing.
    ASSERT_GT(shown->lineCount(), 0);
    EXPECT_EQ(shown->lineCount(), displayed);
    Trigger(kExtractButton);
    const QStringList words = Lines(Memo(2));
    // Extraction reads the text as displayed, so a wrap ends a word just as a line break does.
    ASSERT_EQ(words.size(), displayed);
    // Joined again, the pieces give the typed line, so no character is lost or doubled where it
    // wrapped.
    EXPECT_EQ(words.join(QString()), longLine);
    for (int i = 0; i < shown->lineCount(); ++i) {
        EXPECT_EQ(words[i], longLine.mid(shown->lineAt(i).textStart(), shown->lineAt(i).textLength())) << i;
    }
}

TEST_F(WindowTest, DisplayedLineCountMatchesThePanesOwnLayoutOnMixedText) {
    // The text is set without the Type helper, and the count may arrive only as events are
    // processed, so the loop below waits until panel 0 shows something.
    Memo(1)->setPlainText(SampleText());
    while (Panel(0).isEmpty()) QApplication::processEvents();
    int shown = 0;
    const QTextDocument* document = Memo(1)->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Layout is done lazily: a block that was never scrolled into view could still report no
        // lines and be missing from the sum.
        document->documentLayout()->blockBoundingRect(block);  // lays the block out as the pane does
        shown += block.layout()->lineCount();
    }
    // A text of two lines that ends in a break has three blocks, the last of them empty. The sum
    // is then 3, while the panel counts 2.
    if (document->lastBlock().text().isEmpty()) --shown;  // the empty line after the final break
    EXPECT_EQ(Panel(0), QStringLiteral("%1行").arg(shown));
}

TEST_F(WindowTest, ExtractThenGenerateFollowTheTable) {
    Type(QStringLiteral("これはコーヒーとサンドイッチです。\nキャラメル・マキアート\nスター・ウォーズ\n"));
    Trigger(kExtractButton);
    ExpectState(kExtractEnded, "extract ended");
    EXPECT_TRUE(Memo(2)->hasFocus());
    // The words come in the order of the text. Hiragana, kanji and line breaks end a word, while
    // the long vowel mark and the middle dot stay inside it.
    EXPECT_EQ(Lines(Memo(2)),
              (QStringList{QStringLiteral("コーヒー"), QStringLiteral("サンドイッチ"),
                           QStringLiteral("キャラメル・マキアート"), QStringLiteral("スター・ウォーズ")}));
    EXPECT_EQ(Panel(1), QStringLiteral("4個"));
    EXPECT_EQ(Panel(3), QStringLiteral("抽出しました。"));
    // Extraction alone builds no model; the first Generate after it does.
    EXPECT_FALSE(State().ModelCurrent);

    // The argument is the entry's index, not a count: entry 2 stands for 1000 walks and entry 3,
    // used further down, for 10000.
    ChooseWalkCount(2);
    EXPECT_EQ(State().GenerationCount, 1000);
    Trigger(kGenerateButton);
    ExpectState(kGenerateEnded, "generate ended");
    EXPECT_TRUE(State().ModelCurrent);
    EXPECT_EQ(Panel(3), QStringLiteral("生成しました。"));
    const QStringList names = Lines(Memo(3));
    // With no names, the checks for duplicates and for listed words below would pass without
    // testing anything.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(Panel(2), QStringLiteral("%1個").arg(names.size()));
    // A set drops duplicates, so the sizes are equal only if no name was listed twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString& name : names) EXPECT_FALSE(Lines(Memo(2)).contains(name)) << name.toStdString();
    for (const char* item : {kMenuGenerate, kPopupGenerate, kMenuExtract, kPopupExtract}) {
        EXPECT_TRUE(Act(item)->isEnabled()) << item;
    }

    // With the model current a second run analyses nothing and keeps the limits.
    const auto model = State().Model;
    Trigger(kGenerateButton);
    EXPECT_EQ(State().Model, model);
    ExpectState(kGenerateEnded, "second generate");

    // Editing the word pane makes the next run analyse again.
    Memo(2)->moveCursor(QTextCursor::End);
    // The cursor was moved to the end so that the new word gets a line of its own after the four
    // extracted ones, which makes 5個.
    Memo(2)->insertPlainText(QStringLiteral("アイウエオ\n"));
    EXPECT_FALSE(State().ModelCurrent);
    EXPECT_EQ(Panel(1), QStringLiteral("5個"));
}

TEST_F(WindowTest, ExtractOnAnEmptyPaneAndNew) {
    Type(QStringLiteral("テキスト"));
    Trigger(kMenuNew);
    ExpectState(kNew, "new");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Panel(i).isEmpty()) << i;
    EXPECT_TRUE(Act(kMenuExtract)->isEnabled());  // New leaves the Extract items alone
    // Reachable because New left the item on. An empty pane leads to a state of its own, not to
    // the one of an ended extraction.
    Trigger(kMenuExtract);
    ExpectState(kExtractEmpty, "extract on an empty pane");
}

TEST_F(WindowTest, ExtractWithoutKatakanaStillSwitchesTheWordPaneOn) {
    Type(QStringLiteral("漢字とひらがなだけ。\n"));
    Trigger(kExtractButton);
    // Text without katakana counts as a finished extraction with 0個, unlike an empty input pane.
    ExpectState(kExtractEnded, "no words");
    EXPECT_EQ(Panel(1), QStringLiteral("0個"));
    // Generate on nothing: no walk, a message, the ended state.
    Trigger(kGenerateButton);
    ExpectState(kGenerateEnded, "generate on no words");
    EXPECT_TRUE(Memo(3)->toPlainText().isEmpty());
    EXPECT_EQ(Panel(3), QStringLiteral("抽出語がないため、生成できません。"));
}

TEST_F(WindowTest, AbortedExtractionStopsEarlyAndEndsLikeACompleteOne) {
    Type(SampleText(10));
    Trigger(kExtractButton);
    const qsizetype complete = Lines(Memo(2)).size();
    // A first, undisturbed run gives the number to compare with. It has to be large enough that
    // stopping early leaves a visible difference.
    ASSERT_GT(complete, 100);

    bool buttonShown = false;
    ASSERT_TRUE(During([&] { Trigger(kExtractButton); },
                       [&] {
                           // Visibility is noted while the extraction is still running and tested
                           // after it has returned.
                           buttonShown = Find<QPushButton>(kExtractAbort)->isVisible();
                           Trigger(kExtractAbort);
                       }));
    EXPECT_TRUE(buttonShown);
    const qsizetype aborted = Lines(Memo(2)).size();
    // This also shows that a new extraction replaces the old words: added to them, the count could
    // not fall below the complete one.
    EXPECT_LT(aborted, complete);
    ExpectState(kExtractEnded, "aborted extract");
    EXPECT_EQ(Panel(1), QStringLiteral("%1個").arg(aborted));
    EXPECT_EQ(Panel(3), QStringLiteral("抽出しました。"));
    EXPECT_FALSE(State().ModelCurrent);
}

TEST_F(WindowTest, AbortedGenerationMakesFewerWalksThanAsked) {
    Type(SampleText());
    Trigger(kExtractButton);
    Trigger(kGenerateButton);  // the model is current: the next run only walks
    ChooseWalkCount(3);
    ASSERT_EQ(State().GenerationCount, 10000);

    // Every walk ends in a slice; the abort button is clicked at the fifth.
    int slices = 0;
    bool buttonShown = false;
    // Between here and the reset below there must be no ASSERT: a failing one returns from the
    // test and would leave a callback that refers to local variables already gone.
    Pacing().milliseconds = 0;
    Pacing().onSlice = [&] {
        // Calls one to four return here and the fifth clicks abort. A sixth call would raise the
        // counter to 6 and fail the check below.
        if (++slices != 5) return;
        buttonShown = Find<QPushButton>(kGenerateAbort)->isVisible();
        Trigger(kGenerateAbort);
    };
    Trigger(kGenerateButton);
    Pacing() = SlicePacing{};

    EXPECT_TRUE(buttonShown);
    EXPECT_EQ(slices, 5);  // no walk after the abort, of the 10,000 asked
    // A walk adds at most one name, and none if it repeats a name or spells a listed word, so five
    // walks may give fewer than five.
    EXPECT_LE(Lines(Memo(3)).size(), 5);
    ExpectState(kGenerateEnded, "aborted generate");
    EXPECT_EQ(Panel(3), QStringLiteral("生成しました。"));
    // The request must not outlast the run it stopped.
    EXPECT_FALSE(State().AbortRequested);
}

TEST_F(WindowTest, PanelOneShowsTheWordCountWhileTheWordsAreAnalysed) {
    Type(QStringLiteral("コーヒー\nキャラメル\nサンドイッチ\n"));
    Trigger(kExtractButton);
    QString count;
    QString state;
    // No model exists yet after the extraction, so Generate starts by analysing and the callback
    // lands in that phase. Both panels are copied there because the message changes when the run
    // ends.
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); },
                       [&] {
                           count = Panel(1);
                           state = Panel(3);
                       }));
    EXPECT_EQ(state, QStringLiteral("分析中..."));
    EXPECT_EQ(count, QStringLiteral("3個"));
}

// Names of ア, カ and サ only: their collation order is the order of the three letters.
TEST_F(WindowTest, GenerateSortsItsResultsWhenOutputSortIsOn) {
    for (const bool sort : {false, true}) {
        SCOPED_TRACE(sort);
        State().Options.OutputSort = sort;
        // The option is set directly in the state, so the sort items have to be brought into line
        // by hand.
        window->UpdateSortCommands();
        // Empties the panes, so that the second pass does not start from the words and names of
        // the first.
        Trigger(kMenuNew);
        Type(QStringLiteral("アカサ\nカサア\nサアカ\nアサカ\nカアサ\nサカア\nアアカ\nカカサ\n"));
        Trigger(kExtractButton);
        ChooseWalkCount(2);
        Trigger(kGenerateButton);
        const QStringList names = Lines(Memo(3));
        // With more than ten names, the order of the walks is very unlikely to be the sorted one
        // by chance.
        ASSERT_GT(names.size(), 10);
        QStringList ordered = names;
        // This sort goes by code unit. It agrees with the collation because ア (U+30A2), カ (U+30AB)
        // and サ (U+30B5) rise in that order.
        std::sort(ordered.begin(), ordered.end());
        // Unsorted, the names come in the order of the walks, which is not the sorted one.
        EXPECT_EQ(names == ordered, sort);
        EXPECT_EQ(Panel(2), QStringLiteral("%1個").arg(names.size()));
    }
}

TEST_F(WindowTest, SortAndClearCommands) {
    Type(QStringLiteral("ワイン\nアイス\nカメラ\n"));
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    Trigger(kSortWords);
    EXPECT_EQ(Lines(Memo(2)),
              (QStringList{QStringLiteral("アイス"), QStringLiteral("カメラ"), QStringLiteral("ワイン")}));
    EXPECT_EQ(Panel(1), QStringLiteral("3個"));
    // Sorting rewrites the word pane and so outdates the model, although the words are the same
    // three.
    EXPECT_FALSE(State().ModelCurrent);

    // Known lines replace the generated names, whose order and number a test could not predict.
    Memo(3)->setPlainText(QStringLiteral("ワ\nア\nカ\n"));
    Trigger(kSortResults);
    EXPECT_EQ(Lines(Memo(3)), (QStringList{QStringLiteral("ア"), QStringLiteral("カ"), QStringLiteral("ワ")}));

    Trigger(kClearResults);
    EXPECT_TRUE(Memo(3)->toPlainText().isEmpty());
    // Clearing the results leaves their pane switched on and, unlike clearing the words below, is
    // not a state change of the table checked here.
    EXPECT_TRUE(Memo(3)->isEnabled());
    EXPECT_TRUE(Panel(2).isEmpty() && Panel(3).isEmpty());

    Trigger(kClearWords);
    ExpectState(kWordsCleared, "word pane cleared");
    EXPECT_TRUE(Memo(2)->toPlainText().isEmpty());
    // The results depend on the words, so their count goes together with the word count and the
    // message.
    EXPECT_TRUE(Panel(1).isEmpty() && Panel(2).isEmpty() && Panel(3).isEmpty());
}

TEST_F(WindowTest, SortCommandsFollowTheSortSettings) {
    State().Options.InputSort = true;
    window->UpdateSortCommands();
    // Extraction now sorts the words itself, which leaves the command nothing to do. The result
    // pane follows a separate option and keeps its command.
    EXPECT_FALSE(Act(kSortWords)->isEnabled());
    EXPECT_TRUE(Act(kSortResults)->isEnabled());

    // The words are typed out of order and no sort command is triggered, so the order found below
    // comes from the extraction.
    Type(QStringLiteral("ワイン アイス カメラ"));
    Trigger(kExtractButton);
    EXPECT_EQ(Lines(Memo(2)),
              (QStringList{QStringLiteral("アイス"), QStringLiteral("カメラ"), QStringLiteral("ワイン")}));
}

TEST_F(WindowTest, EditCommandsWorkOnTheFocusedPane) {
    Type(QStringLiteral("コーヒー"));
    Memo(1)->selectAll();
    // The popup's items are brought up to date when it is about to show. Emitting the signal does
    // that without opening the menu.
    emit Find<QMenu>(kInputPopup)->aboutToShow();
    EXPECT_TRUE(Act(kInputCopy)->isEnabled());
    EXPECT_TRUE(Act(kInputCut)->isEnabled());
    EXPECT_TRUE(Act(kInputSelectAll)->isEnabled());
    Trigger(kInputCut);
    EXPECT_TRUE(Memo(1)->toPlainText().isEmpty());
    // Needed a second time: the cut removed the selection and filled the clipboard, so Copy must
    // now be off and Paste on.
    emit Find<QMenu>(kInputPopup)->aboutToShow();
    EXPECT_FALSE(Act(kInputCopy)->isEnabled());
    EXPECT_TRUE(Act(kInputPaste)->isEnabled());
    Trigger(kInputPaste);
    // The text comes back through the clipboard, which shows that Cut stored it and did not merely
    // delete it.
    EXPECT_EQ(Memo(1)->toPlainText(), QStringLiteral("コーヒー"));
    EXPECT_EQ(Act(kInputCopy)->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
}

}  // namespace
}  // namespace nanakamado::ui::testing
