// A real main window, shown offscreen, with helpers to read its state by object name.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/window_desktop.h"
#include "ui/action_table.h"
#include "ui/main_window.h"
#include "widget_lookup.h"
#include "window_roles.h"

namespace nanakamado::ui::testing {

// One row of the pane-state table: on or off for each control. A row names what is on; the
// rest is off, no abort button shows, and the result pane's context items follow the pane.
struct ExpectedPanes {
    bool inputPane = false;
    bool extractButton = false;
    bool wordPane = false;  // with the items switched with it
    bool walkCountBox = false;
    bool generateButton = false;
    bool resultPane = false;      // with the items switched with it
    const char* abortShown = "";  // "", kExtractAbort or kGenerateAbort
    // The box keeps the window colour while off after a clear or a read.
    bool walkCountBoxInWindowColour = false;
    // At start-up the result pane's context items are on (unreachable: the pane is off) until a switch runs.
    bool resultPopupSwitched = true;
};

// The items the action table switches with group, by where they stand.
struct SwitchedItems {
    std::vector<const char*> menuBar;  // in the menu bar's menus and their submenus
    std::vector<const char*> contextMenus;
};
SwitchedItems ItemsSwitchedWith(EnableGroup group);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A settings file of the test's own: no test reads what another has written.
        window = std::make_unique<MainWindow>(std::make_unique<desktop::WindowDesktop>(), /*seed=*/12345,
                                              settingsFolder.filePath(QStringLiteral("nanakamado.ini")));
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        Pacing() = SlicePacing{};
        window.reset();
    }

    QTemporaryDir settingsFolder;

    template <typename T>
    T* Find(const char* name) const {
        return FindChild<T>(*window, name);
    }
    QAction* Act(const char* name) const { return Find<QAction>(name); }
    QPlainTextEdit* Memo(int i) const {
        return Find<QPlainTextEdit>(i == 1 ? kInputPane : i == 2 ? kWordPane : kResultPane);
    }
    // Status panel i (0–3), and the text it shows.
    QLabel* PanelLabel(int i) const {
        return Find<QLabel>(QStringLiteral("StatusPanel%1").arg(i).toLatin1().constData());
    }
    QString Panel(int i) const { return PanelLabel(i)->text(); }
    // The state the commands share.
    AppState& State() const { return window->Host().State(); }

    void ExpectState(const ExpectedPanes& s, const char* where) const {
        SCOPED_TRACE(where);
        EXPECT_EQ(Memo(1)->isEnabled(), s.inputPane);
        EXPECT_EQ(InWindowColour(Memo(1)), s.inputPane);
        EXPECT_EQ(Find<QPushButton>(kExtractButton)->isEnabled(), s.extractButton);
        EXPECT_EQ(Memo(2)->isEnabled(), s.wordPane);
        EXPECT_EQ(InWindowColour(Memo(2)), s.wordPane);
        const SwitchedItems withWords = ItemsSwitchedWith(EnableGroup::WordPane);
        for (const auto* items : {&withWords.menuBar, &withWords.contextMenus}) {
            for (const char* item : *items) EXPECT_EQ(Act(item)->isEnabled(), s.wordPane) << item;
        }
        const SwitchedItems withResults = ItemsSwitchedWith(EnableGroup::ResultPane);
        for (const char* item : withResults.menuBar) EXPECT_EQ(Act(item)->isEnabled(), s.resultPane) << item;
        for (const char* item : withResults.contextMenus) {
            EXPECT_EQ(Act(item)->isEnabled(), s.resultPopupSwitched ? s.resultPane : true) << item;
        }
        EXPECT_EQ(Find<QComboBox>(kWalkCountBox)->isEnabled(), s.walkCountBox);
        EXPECT_EQ(InWindowColour(Find<QComboBox>(kWalkCountBox)), s.walkCountBoxInWindowColour);
        EXPECT_EQ(Find<QPushButton>(kGenerateButton)->isEnabled(), s.generateButton);
        EXPECT_EQ(Memo(3)->isEnabled(), s.resultPane);
        EXPECT_EQ(InWindowColour(Memo(3)), s.resultPane);
        const std::string abort = s.abortShown;
        EXPECT_EQ(Find<QPushButton>(kExtractAbort)->isVisible(), abort == kExtractAbort);
        EXPECT_EQ(Find<QPushButton>(kGenerateAbort)->isVisible(), abort == kGenerateAbort);
    }

    // Chooses a menu item or clicks a button, as the user does: it must be there to choose. A
    // context menu's item is out of reach while its pane is off.
    void Trigger(const char* name) const {
        SCOPED_TRACE(name);
        QObject* target = window->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(target, nullptr);
        if (auto* action = qobject_cast<QAction*>(target)) {
            EXPECT_TRUE(action->isVisible());
            EXPECT_TRUE(action->isEnabled());
            if (auto* menu = qobject_cast<QMenu*>(action->parent()); menu != nullptr) {
                const QString menuName = menu->objectName();
                if (menuName.startsWith(QStringLiteral("PopupMenu"))) {
                    EXPECT_TRUE(Memo(menuName.back().digitValue())->isEnabled());
                }
            }
            action->trigger();
        } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(button->isEnabled());
            button->click();
        } else {
            ADD_FAILURE() << "neither an action nor a button";
        }
    }
    // Chooses entry index of the walk-count box.
    void ChooseWalkCount(int index) const {
        auto* box = Find<QComboBox>(kWalkCountBox);
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void Type(const QString& text) const {
        Memo(1)->setFocus();
        Memo(1)->moveCursor(QTextCursor::End);
        Memo(1)->insertPlainText(text);
    }

    // Runs action at the first event slice of the command that start begins. Meanwhile every
    // step of a long operation is a slice, so the action lands inside the run however fast the
    // machine; the action and the rest of the run keep the usual pacing. Returns whether the
    // action really ran inside the command.
    bool During(const std::function<void()>& start, const std::function<void()>& action) {
        bool inside = false;
        bool done = false;
        Pacing().milliseconds = 0;
        Pacing().onSlice = [&] {
            if (done) return;
            done = true;
            Pacing() = SlicePacing{};
            inside = window->RunningOperations() > 0;
            action();
        };
        start();
        Pacing() = SlicePacing{};
        QApplication::processEvents();
        return inside;
    }

    std::unique_ptr<MainWindow> window;
};

inline const ExpectedPanes kStartUp{.inputPane = true, .resultPopupSwitched = false};
inline const ExpectedPanes kExtractEmpty{.inputPane = true, .extractButton = true};
inline const ExpectedPanes kExtractEnded{.inputPane = true,
                                         .extractButton = true,
                                         .wordPane = true,
                                         .walkCountBox = true,
                                         .generateButton = true,
                                         .walkCountBoxInWindowColour = true};
inline const ExpectedPanes kGenerateEnded{.inputPane = true,
                                          .extractButton = true,
                                          .wordPane = true,
                                          .walkCountBox = true,
                                          .generateButton = true,
                                          .resultPane = true,
                                          .walkCountBoxInWindowColour = true};
inline const ExpectedPanes kNew{.inputPane = true, .extractButton = true};
inline const ExpectedPanes kWordsCleared{.inputPane = true, .extractButton = true, .walkCountBoxInWindowColour = true};

// A pane's lines as the user sees them, without the empty line after a final break.
inline QStringList Lines(QPlainTextEdit* pane) {
    QStringList lines = pane->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// A text with many katakana words, long enough that its commands take several event slices.
QString SampleText(int copies = 1);

// Writes bytes to the file name in folder; returns the file's path.
QString WriteIn(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes);

}  // namespace nanakamado::ui::testing
