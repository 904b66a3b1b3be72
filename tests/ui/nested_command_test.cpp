// Commands chosen while a long operation runs: none may crash, walk outside the model or leave a
// state outside the table.
#include <QCloseEvent>

#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

class NestedTest : public WindowTest {
protected:
    // A word pane large enough that 10,000 walks take several event slices, with a current model.
    void ReadyForLongGeneration() {
        Type(SampleText(20));
        Trigger(kExtractButton);
        ChooseWalkCount(3);
        Trigger(kGenerateButton);
        ASSERT_TRUE(State().ModelCurrent);
    }
    void ExpectNamesSound() {
        const QStringList names = Lines(Memo(3));
        const QStringList words = Lines(Memo(2));
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
        const QSet<QString> wordSet(words.begin(), words.end());
        for (const QString& name : names) EXPECT_FALSE(wordSet.contains(name)) << name.toStdString();
    }
};

TEST_F(NestedTest, GenerateChosenDuringItsOwnWalksRestartsThem) {
    ReadyForLongGeneration();
    bool walking = false;
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); },
                       [&] {
                           walking = Find<QPushButton>(kGenerateAbort)->isVisible() && Memo(1)->isEnabled();
                           Trigger(kGenerateButton);
                       }));
    EXPECT_TRUE(walking);  // a current model keeps every pane on during the walks
    ExpectState(kGenerateEnded, "after nested generate");
    EXPECT_EQ(Panel(2), QStringLiteral("%1個").arg(Lines(Memo(3)).size()));
    ExpectNamesSound();
}

TEST_F(NestedTest, PanesEditedDuringWalksAreSeenByTheNoveltyTest) {
    // アイ and イア allow exactly two names, アイア and イアイ. The edit comes after the first walk;
    // the walks that follow find イアイ again.
    Type(QStringLiteral("アイ\nイア\n"));
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    ASSERT_TRUE(State().ModelCurrent);
    ChooseWalkCount(3);
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); },
                       [&] {
                           // アイア becomes a listed word, and the results are cleared: only イアイ is new now.
                           Memo(2)->moveCursor(QTextCursor::End);
                           Memo(2)->insertPlainText(QStringLiteral("アイア\n"));
                           Trigger(kClearResults);
                       }));
    ExpectState(kGenerateEnded, "after edit");
    EXPECT_FALSE(State().ModelCurrent);
    EXPECT_EQ(Lines(Memo(3)), QStringList{QStringLiteral("イアイ")});
}

TEST_F(NestedTest, WordPaneClearedDuringWalksStopsThem) {
    ReadyForLongGeneration();
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); }, [&] { Trigger(kClearWords); }));
    ExpectState(kWordsCleared, "after clear");
    EXPECT_TRUE(Memo(3)->toPlainText().isEmpty());
}

TEST_F(NestedTest, ExtractOrNewDuringWalksTakeOver) {
    ReadyForLongGeneration();
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); }, [&] { Trigger(kMenuExtract); }));
    ExpectState(kExtractEnded, "extract during walks");
    EXPECT_TRUE(Memo(3)->toPlainText().isEmpty());

    Trigger(kGenerateButton);
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); }, [&] { Trigger(kMenuNew); }));
    ExpectState(kNew, "new during walks");
    EXPECT_TRUE(Memo(1)->toPlainText().isEmpty());
}

TEST_F(NestedTest, ExtractOrNewDuringExtraction) {
    Type(SampleText(40));
    ASSERT_TRUE(During([&] { Trigger(kExtractButton); }, [&] { Trigger(kMenuExtract); }));
    ExpectState(kExtractEnded, "extract during extract");
    const int words = Lines(Memo(2)).size();
    Trigger(kExtractButton);
    EXPECT_EQ(Lines(Memo(2)).size(), words);  // the nested run was whole, and nothing was added twice

    ASSERT_TRUE(During([&] { Trigger(kExtractButton); }, [&] { Trigger(kMenuNew); }));
    ExpectState(kNew, "new during extract");
    EXPECT_TRUE(Memo(2)->toPlainText().isEmpty());
}

TEST_F(NestedTest, AnalysisRebuiltWhileWalksRunStaysInsideTheModel) {
    ReadyForLongGeneration();
    // The word pane changes and a second Generate analyses a tiny list while the first walks the old model.
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); },
                       [&] {
                           Memo(2)->setPlainText(QStringLiteral("アイ\nイア\n"));
                           Trigger(kGenerateButton);
                       }));
    ExpectState(kGenerateEnded, "after rebuild");
    for (const QString& name : Lines(Memo(3))) {
        EXPECT_TRUE(name == QStringLiteral("アイア") || name == QStringLiteral("イアイ")) << name.toStdString();
    }
}

TEST_F(NestedTest, ClosingDuringWalksWaitsForThemToEnd) {
    ReadyForLongGeneration();
    bool stillOpen = false;
    ASSERT_TRUE(During([&] { Trigger(kGenerateButton); },
                       [&] {
                           window->close();
                           stillOpen = window->isVisible();
                       }));
    EXPECT_TRUE(stillOpen);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace nanakamado::ui::testing
