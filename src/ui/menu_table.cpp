/*
 * Builds the menu bar and the three context menus from two constant tables. BuildMenus first
 * creates a menu for each entry of kMenuCaptions, then appends the rows of kMenus to the menus
 * they name, so table order is display order. The returned MenuSet gives access to the actions by
 * name and to the context menus; no command is connected here.
 */
#include "ui/menu_table.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace nanakamado::ui {
namespace {

// One row per item: the menu it stands in, its name and caption (none for a separator), its shortcut.
struct Row {
    // Must equal a name in kMenuCaptions: the lookup gives a null pointer for an unknown menu, and
    // the row is added through that pointer.
    const char* menu;
    // Becomes the action's object name and its key in the returned set, so each row needs its own,
    // separators included.
    const char* name;
    const char* caption;
    // Empty for no shortcut. A row with a caption must not hold nullptr here, because the first
    // character is read.
    const char* shortcut;
};

constexpr Row kMenus[] = {
    {"File1", "New1", "新規作成(&N)", ""},
    {"File1", "Read1", "新規読み込み(&R)", ""},
    {"File1", "OpenTxt1", "追加読込み(&D)...", ""},
    {"File1", "N8", nullptr, ""},
    {"File1", "Select1", "抽出(&S)", ""},
    {"File1", "Save2", "抽出語ファイル保存(&V)...", ""},
    {"File1", "Generate2", "生成(&G)", ""},
    {"File1", "N3", nullptr, ""},
    {"File1", "Clip3", "クリップボードへ送る(&C)", ""},
    {"File1", "Save3", "名前を付けて保存(&A)...", ""},
    {"File1", "Print3", "印刷(&P)...", ""},
    {"File1", "N1", nullptr, ""},
    {"File1", "Exit1", "終了(&E)", ""},

    {"PopupMenu1", "NewP1", "新規作成(&N)", ""},
    {"PopupMenu1", "ReadP1", "新規読込み(&R)", ""},
    {"PopupMenu1", "OpenP1", "追加読込み(&D)...", ""},
    {"PopupMenu1", "N5", nullptr, ""},
    {"PopupMenu1", "SelectP1", "抽出(&S)", ""},
    {"PopupMenu1", "N7", nullptr, ""},
    {"PopupMenu1", "CutP1", "切り取り(&T)", "Ctrl+X"},
    {"PopupMenu1", "CopyP1", "コピー(&C)", "Ctrl+C"},
    {"PopupMenu1", "PasteP1", "貼り付け(&P)", "Ctrl+V"},
    {"PopupMenu1", "SelectAllP1", "すべてを選択(&A)", "Ctrl+A"},

    {"PopupMenu2", "InputSort3", "整列並べ替え(&I)", ""},
    {"PopupMenu2", "SaveP2", "抽出語ファイル保存(&S)...", ""},
    {"PopupMenu2", "Clear2", "クリア(&L)", ""},
    {"PopupMenu2", "N4", nullptr, ""},
    {"PopupMenu2", "GenerateP2", "生成(&G)", ""},
    {"PopupMenu2", "N10", nullptr, ""},
    {"PopupMenu2", "CutP2", "切り取り(&T)", "Ctrl+X"},
    {"PopupMenu2", "CopyP2", "コピー(&C)", "Ctrl+C"},
    {"PopupMenu2", "PasteP2", "貼り付け(&P)", "Ctrl+V"},
    {"PopupMenu2", "SelectAllP2", "すべてを選択(&A)", "Ctrl+A"},

    {"PopupMenu3", "OutputSort3", "整列並べ替え(&O)", ""},
    {"PopupMenu3", "ClipP3", "クリップボードへ送る(&B)", ""},
    {"PopupMenu3", "SaveP3", "名前を付けて保存(&S)...", ""},
    {"PopupMenu3", "PrintP3", "印刷(&P)...", ""},
    {"PopupMenu3", "Clear3", "クリア(&L)", ""},
    {"PopupMenu3", "N6", nullptr, ""},
    {"PopupMenu3", "Cut1", "切り取り(&T)", "Ctrl+X"},
    {"PopupMenu3", "Copy1", "コピー(&C)", "Ctrl+C"},
    {"PopupMenu3", "Paste1", "貼り付け(&P)", "Ctrl+V"},
    {"PopupMenu3", "A1", "すべてを選択(&A)", "Ctrl+A"},
};

// The caption is used only for menus on the bar; context menus leave it empty and are described by
// accessibleName.
struct MenuCaption {
    const char* name;
    const char* caption;
    const char* accessibleName;
};

constexpr MenuCaption kMenuCaptions[] = {
    {"File1", "ファイル(&F)", "ファイル"},
    {"PopupMenu1", "", "入力ウィンドウのメニュー"},
    {"PopupMenu2", "", "抽出ウィンドウのメニュー"},
    {"PopupMenu3", "", "生成ウィンドウのメニュー"},
};

}  // namespace

// Qt parents own everything made here: the window owns the context menus, the bar its own menus,
// and each menu its actions. The pointers in the result are therefore not to be deleted by the
// caller.
MenuSet BuildMenus(QMainWindow* window) {
    MenuSet set;
    QHash<QString, QMenu*> menus;
    auto* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setAccessibleName(QStringLiteral("メニューバー"));
    for (const auto& m : kMenuCaptions) {
        const QString name = QString::fromLatin1(m.name);
        // The name's prefix decides the place: "PopupMenu1" becomes a free menu of the window,
        // while "File1" is added to the bar.
        QMenu* menu = name.startsWith(QStringLiteral("Popup")) ? new QMenu(window)
                                                                : bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(name);
        menu->setAccessibleName(QString::fromUtf8(m.accessibleName));
        // QMenu shows no action tooltips by default, so those set below would not appear without
        // this.
        menu->setToolTipsVisible(true);  // the hints of some items
        menus.insert(name, menu);
    }
    for (const auto& row : kMenus) {
        QMenu* menu = menus.value(QString::fromLatin1(row.menu));
        // Captions hold Japanese text and are decoded as UTF-8; the names are plain ASCII, for
        // which Latin-1 is enough.
        QAction* action = row.caption == nullptr ? menu->addSeparator() : menu->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.caption != nullptr) {
            if (action->objectName() == QLatin1String("OpenP1")) action->setToolTip(QStringLiteral("既にあるファイルを開く"));
            if (action->objectName() == QLatin1String("SaveP2")) {
                action->setToolTip(QStringLiteral("変換後の内容を名前を付けて保存"));
            }
            if (*row.shortcut != '\0') {
                // Shown in the menu; the focused pane itself handles the keys.
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
                // This context limits the key to a focused widget that holds the action. Here only
                // the menu gets it, so Ctrl+X typed in a pane goes to the pane's own cut.
                action->setShortcutContext(Qt::WidgetShortcut);
            }
        }
        // Separators are stored as well, for example under "N8".
        set.actions.insert(action->objectName(), action);
    }
    set.PopupMenu1 = menus.value(QStringLiteral("PopupMenu1"));
    set.PopupMenu2 = menus.value(QStringLiteral("PopupMenu2"));
    set.PopupMenu3 = menus.value(QStringLiteral("PopupMenu3"));
    return set;
}

}  // namespace nanakamado::ui
