// The menus as the user meets them: every item in its place, with its caption, shortcut and hint.
#include <QMenu>
#include <QMenuBar>

#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// The menus by role, and in each its items by objectName in order: the caption ("-" for a
// separator), then the shortcut and the tooltip where there is one.
struct Item {
    const char* name;
    const char* caption;
    const char* shortcut = "";
    const char* hint = "";
};

const std::vector<std::pair<const char*, std::vector<Item>>> kMenus = {
    {kFileMenu,
     {{"New1", "新規作成(&N)"},
      {"Read1", "新規読み込み(&R)"},
      {"OpenTxt1", "追加読込み(&D)..."},
      {"N8", "-"},
      {"Select1", "抽出(&S)"},
      {"Save2", "抽出語ファイル保存(&V)..."},
      {"Generate2", "生成(&G)"},
      {"N3", "-"},
      {"Clip3", "クリップボードへ送る(&C)"},
      {"Save3", "名前を付けて保存(&A)..."},
      {"Print3", "印刷(&P)..."},
      {"N1", "-"},
      {"S1", "ショートカット(&S)"},
      {"Exit1", "終了(&E)"}}},
    {kShortcutMenu,
     {{"DeskTop", "デスクトップ登録(&D)"}, {"StartUp", "スタートアップ登録(&S)"}, {"M1", "スタートメニュー登録(&M)"}}},
    {kOptionMenu, {{"Setting1", "設定(&S)..."}}},
    {kHelpMenu,
     {{"Help2", "ヘルプ表示(&H)"}, {"About1", "バージョン情報(&V)"}, {"N2", "-"}, {"Site1", "ホームページ表示(&S)"}}},
    {kInputPopup,
     {{"NewP1", "新規作成(&N)"},
      {"ReadP1", "新規読込み(&R)"},
      {"OpenP1", "追加読込み(&D)...", "", "既にあるファイルを開く"},
      {"N5", "-"},
      {"SelectP1", "抽出(&S)"},
      {"N7", "-"},
      {"CutP1", "切り取り(&T)", "Ctrl+X"},
      {"CopyP1", "コピー(&C)", "Ctrl+C"},
      {"PasteP1", "貼り付け(&P)", "Ctrl+V"},
      {"SelectAllP1", "すべてを選択(&A)", "Ctrl+A"},
      {"N9", "-"},
      {"Font1", "フォント設定(&F)"}}},
    {kWordPopup,
     {{"InputSort3", "整列並べ替え(&I)"},
      {"SaveP2", "抽出語ファイル保存(&S)...", "", "変換後の内容を名前を付けて保存"},
      {"Clear2", "クリア(&L)"},
      {"N4", "-"},
      {"GenerateP2", "生成(&G)"},
      {"N10", "-"},
      {"CutP2", "切り取り(&T)", "Ctrl+X"},
      {"CopyP2", "コピー(&C)", "Ctrl+C"},
      {"PasteP2", "貼り付け(&P)", "Ctrl+V"},
      {"SelectAllP2", "すべてを選択(&A)", "Ctrl+A"},
      {"N11", "-"},
      {"Font2", "フォント設定(&F)"}}},
    {kResultPopup,
     {{"OutputSort3", "整列並べ替え(&O)"},
      {"ClipP3", "クリップボードへ送る(&B)"},
      {"SaveP3", "名前を付けて保存(&S)..."},
      {"PrintP3", "印刷(&P)..."},
      {"Clear3", "クリア(&L)"},
      {"N6", "-"},
      {"Cut1", "切り取り(&T)", "Ctrl+X"},
      {"Copy1", "コピー(&C)", "Ctrl+C"},
      {"Paste1", "貼り付け(&P)", "Ctrl+V"},
      {"A1", "すべてを選択(&A)", "Ctrl+A"},
      {"N12", "-"},
      {"Font3", "フォント設定(&F)"}}},
};

TEST_F(WindowTest, MenusHoldTheirItemsInOrder) {
    EXPECT_EQ(window->menuBar()->objectName(), QString::fromLatin1(kMenuBar));
    EXPECT_EQ(Find<QMenu>(kFileMenu)->title(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Find<QMenu>(kOptionMenu)->title(), QStringLiteral("オプション(&O)"));
    EXPECT_EQ(window->menuBar()->actions().value(1), Find<QMenu>(kOptionMenu)->menuAction());
    for (const auto& [menuName, items] : kMenus) {
        SCOPED_TRACE(menuName);
        const QList<QAction*> actions = Find<QMenu>(menuName)->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            const QAction* action = actions[static_cast<qsizetype>(i)];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(action->objectName(), QString::fromLatin1(item.name));
            if (QString::fromUtf8(item.caption) == QLatin1String("-")) {
                EXPECT_TRUE(action->isSeparator());
                continue;
            }
            EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
            if (*item.hint != '\0') {
                EXPECT_EQ(action->toolTip(), QString::fromUtf8(item.hint));
            }
        }
    }
}

}  // namespace
}  // namespace nanakamado::ui::testing
