// The menus as the user meets them: every item in its place, with its caption, shortcut and hint.
#include <QMenu>
#include <QMenuBar>

#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// The menus by role, and in each its items by role in order: the caption ("-" for a
// separator), then the shortcut and the tooltip where there is one.
struct Item {
    // Compared with the action's objectName(), which separators carry as well, so two separators
    // that changed places would fail here even though they look the same to the user.
    const char* name;
    // UTF-8 bytes, decoded before the comparison. The ampersand takes part in it, so a changed
    // mnemonic fails just as a changed word does.
    const char* caption;
    // When left out, it becomes an empty QKeySequence, and the item must then have no shortcut at
    // all.
    const char* shortcut = "";
    // When left out, the tooltip is not compared at all, unlike a missing shortcut.
    const char* hint = "";
};

// The order of the rows is the expected order, so a new menu item needs its row at the same
// position. A submenu appears twice: kShortcutMenu is an item of kFileMenu, where its menu action
// must carry the same object name, and also a menu of its own with three items.
const std::vector<std::pair<const char*, std::vector<Item>>> kMenus = {
    {kFileMenu,
     {{kMenuNew, "新規作成(&N)"},
      {kMenuReadNew, "新規読み込み(&R)"},
      {kMenuReadAppend, "追加読込み(&D)..."},
      {kSeparatorAboveExtract, "-"},
      {kMenuExtract, "抽出(&S)"},
      {kMenuSaveWords, "抽出語ファイル保存(&V)..."},
      {kMenuGenerate, "生成(&G)"},
      {kSeparatorAboveCopyResults, "-"},
      {kMenuCopyResults, "クリップボードへ送る(&C)"},
      {kMenuSaveResults, "名前を付けて保存(&A)..."},
      {kMenuPrintResults, "印刷(&P)..."},
      {kSeparatorAboveShortcuts, "-"},
      {kShortcutMenu, "ショートカット(&S)"},
      {kMenuExit, "終了(&E)"}}},
    {kShortcutMenu,
     {{kRegisterDesktop, "デスクトップ登録(&D)"},
      {kRegisterStartup, "スタートアップ登録(&S)"},
      {kRegisterPrograms, "スタートメニュー登録(&M)"}}},
    {kOptionMenu, {{kSettingsItem, "設定(&S)..."}}},
    {kHelpMenu,
     {{kShowHelp, "ヘルプ表示(&H)"},
      {kShowAbout, "バージョン情報(&V)"},
      {kSeparatorAboveHomePage, "-"},
      {kOpenHomePage, "ホームページ表示(&S)"}}},
    {kInputPopup,
     {{kPopupNew, "新規作成(&N)"},
      {kPopupReadNew, "新規読込み(&R)"},
      {kPopupReadAppend, "追加読込み(&D)...", "", "既にあるファイルを開く"},
      {kSeparatorAbovePopupExtract, "-"},
      {kPopupExtract, "抽出(&S)"},
      {kSeparatorAboveInputCut, "-"},
      {kInputCut, "切り取り(&T)", "Ctrl+X"},
      {kInputCopy, "コピー(&C)", "Ctrl+C"},
      {kInputPaste, "貼り付け(&P)", "Ctrl+V"},
      {kInputSelectAll, "すべてを選択(&A)", "Ctrl+A"},
      {kSeparatorAboveInputFont, "-"},
      {kInputFont, "フォント設定(&F)"}}},
    {kWordPopup,
     {{kSortWords, "整列並べ替え(&I)"},
      {kPopupSaveWords, "抽出語ファイル保存(&S)...", "", "変換後の内容を名前を付けて保存"},
      {kClearWords, "クリア(&L)"},
      {kSeparatorAbovePopupGenerate, "-"},
      {kPopupGenerate, "生成(&G)"},
      {kSeparatorAboveWordCut, "-"},
      {kWordCut, "切り取り(&T)", "Ctrl+X"},
      {kWordCopy, "コピー(&C)", "Ctrl+C"},
      {kWordPaste, "貼り付け(&P)", "Ctrl+V"},
      {kWordSelectAll, "すべてを選択(&A)", "Ctrl+A"},
      {kSeparatorAboveWordFont, "-"},
      {kWordFont, "フォント設定(&F)"}}},
    {kResultPopup,
     {{kSortResults, "整列並べ替え(&O)"},
      {kPopupCopyResults, "クリップボードへ送る(&B)"},
      {kPopupSaveResults, "名前を付けて保存(&S)..."},
      {kPopupPrintResults, "印刷(&P)..."},
      {kClearResults, "クリア(&L)"},
      {kSeparatorAboveResultCut, "-"},
      {kResultCut, "切り取り(&T)", "Ctrl+X"},
      {kResultCopy, "コピー(&C)", "Ctrl+C"},
      {kResultPaste, "貼り付け(&P)", "Ctrl+V"},
      {kResultSelectAll, "すべてを選択(&A)", "Ctrl+A"},
      {kSeparatorAboveResultFont, "-"},
      {kResultFont, "フォント設定(&F)"}}},
};

TEST_F(WindowTest, MenusHoldTheirItemsInOrder) {
    EXPECT_EQ(window->menuBar()->objectName(), QString::fromLatin1(kMenuBar));
    EXPECT_EQ(Find<QMenu>(kFileMenu)->title(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Find<QMenu>(kOptionMenu)->title(), QStringLiteral("オプション(&O)"));
    // value(1) gives a null pointer when the bar holds fewer than two menus, so a short menu bar
    // fails the comparison instead of being read past its end.
    EXPECT_EQ(window->menuBar()->actions().value(1), Find<QMenu>(kOptionMenu)->menuAction());
    for (const auto& [menuName, items] : kMenus) {
        SCOPED_TRACE(menuName);
        const QList<QAction*> actions = Find<QMenu>(menuName)->actions();
        // The loop below indexes the actions by the table's positions, so a shorter menu must end
        // the test here. The menus after it are then not checked in that run.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            const QAction* action = actions[static_cast<qsizetype>(i)];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(action->objectName(), QString::fromLatin1(item.name));
            // A separator has only its name and its kind checked; the caption "-" is a marker in
            // the table and not a text the action is expected to have.
            if (QString::fromUtf8(item.caption) == QLatin1String("-")) {
                EXPECT_TRUE(action->isSeparator());
                continue;
            }
            EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
            // Qt derives a tooltip from the action's text when none was set, so comparing with an
            // empty hint would fail for ordinary items.
            if (*item.hint != '\0') {
                EXPECT_EQ(action->toolTip(), QString::fromUtf8(item.hint));
            }
        }
    }
}

}  // namespace
}  // namespace nanakamado::ui::testing
