/*
 * Turns two constant tables, one of menus and one of items, into the live QMenu and QAction
 * objects of the main window. BuildActions first makes the menus, then walks the item rows in
 * order and appends each to its menu, so row order becomes screen order. Ids index the arrays of
 * the returned ActionSet, and compile-time checks therefore tie each id to exactly one row. Later
 * switching goes back to the same rows: SetGroupEnabled reads the group there and finds the action
 * by id.
 */
#include "ui/action_table.h"

#include <QAction>
#include <QChildEvent>
#include <QMenu>
#include <QMenuBar>

#include "ui/extract_command.h"
#include "ui/generate_command.h"
#include "ui/load_commands.h"
#include "ui/main_window.h"
#include "ui/output_commands.h"
#include "ui/pane_commands.h"
#include "ui/settings_commands.h"

namespace nanakamado::ui {
namespace {

// The MenuBar rows reach the bar in this order: ファイル, オプション, ヘルプ. Rows need not follow the order
// of MenuId, because lookups compare the id and never use the position.
constexpr MenuRow kMenus[] = {
    {MenuId::File, "File1", "ファイル(&F)", "ファイル", MenuKind::MenuBar},
    {MenuId::Option, "Option1", "オプション(&O)", "オプション", MenuKind::MenuBar},
    {MenuId::InputPopup,
     "PopupMenu1",
     "",
     "入力ウィンドウのメニュー",
     MenuKind::ContextMenu,
     MenuId::File,
     {"CutP1", "CopyP1", "PasteP1", "SelectAllP1"}},
    {MenuId::WordPopup,
     "PopupMenu2",
     "",
     "抽出ウィンドウのメニュー",
     MenuKind::ContextMenu,
     MenuId::File,
     {"CutP2", "CopyP2", "PasteP2", "SelectAllP2"}},
    {MenuId::ResultPopup,
     "PopupMenu3",
     "",
     "生成ウィンドウのメニュー",
     MenuKind::ContextMenu,
     MenuId::File,
     {"Cut1", "Copy1", "Paste1", "A1"}},
    {MenuId::Shortcuts, "S1", "ショートカット(&S)", "ショートカット", MenuKind::Submenu, MenuId::File},
    {MenuId::Help, "Help1", "ヘルプ(&H)", "ヘルプ", MenuKind::MenuBar},
};

using A = ActionId;
using enum MenuId;
using G = EnableGroup;

// Only the order within one menu shows; rows of different menus may be mixed, as the Shortcuts
// rows are among those of File. A command that stands in both the menu bar and a context menu has
// two ids and two actions sharing one handler. Give both the same group, as Extract and
// PopupExtract have, or they will not switch together.
constexpr ActionRow kActions[] = {
    // id, menu, objectName, caption, shortcut, handler, enable group, hint[, enabled at start]
    {A::New, File, "New1", "新規作成(&N)", "", NewDocument, G::Always, ""},
    {A::ReadNew, File, "Read1", "新規読み込み(&R)", "", ReadNew, G::Always, ""},
    {A::ReadAppend, File, "OpenTxt1", "追加読込み(&D)...", "", ReadAppend, G::Always, ""},
    Separator(File, "N8"),
    {A::Extract, File, "Select1", "抽出(&S)", "", RunExtract, G::InputLines, "", false},
    {A::SaveWords, File, "Save2", "抽出語ファイル保存(&V)...", "", SaveWords, G::WordPane, "", false},
    {A::Generate, File, "Generate2", "生成(&G)", "", RunGenerate, G::WordPane, "", false},
    Separator(File, "N3"),
    {A::CopyResults, File, "Clip3", "クリップボードへ送る(&C)", "", CopyResults, G::ResultPane, "", false},
    {A::SaveResults, File, "Save3", "名前を付けて保存(&A)...", "", SaveResults, G::ResultPane, "", false},
    {A::PrintResults, File, "Print3", "印刷(&P)...", "", PrintResults, G::ResultPane, "", false},
    Separator(File, "N1"),
    {A::RegisterDesktop, Shortcuts, "DeskTop", "デスクトップ登録(&D)", "",
     [](CommandHost& host) { host.Desktop().RegisterShortcut(host, ShortcutPlace::Desktop); }, G::Always, ""},
    {A::RegisterStartup, Shortcuts, "StartUp", "スタートアップ登録(&S)", "",
     [](CommandHost& host) { host.Desktop().RegisterShortcut(host, ShortcutPlace::Startup); }, G::Always, ""},
    {A::RegisterPrograms, Shortcuts, "M1", "スタートメニュー登録(&M)", "",
     [](CommandHost& host) { host.Desktop().RegisterShortcut(host, ShortcutPlace::Programs); }, G::Always, ""},
    {A::Exit, File, "Exit1", "終了(&E)", "", [](CommandHost& host) { host.DialogParent()->close(); }, G::Always, ""},

    {A::ShowHelp, Help, "Help2", "ヘルプ表示(&H)", "", [](CommandHost& host) { host.Desktop().ShowHelp(host); },
     G::Always, ""},
    {A::ShowAbout, Help, "About1", "バージョン情報(&V)", "",
     [](CommandHost& host) { host.Desktop().ShowVersion(host); }, G::Always, ""},
    Separator(Help, "N2"),
    {A::OpenHomePage, Help, "Site1", "ホームページ表示(&S)", "",
     [](CommandHost& host) { host.Desktop().OpenHomePage(host); }, G::Always, ""},

    {A::PopupNew, InputPopup, "NewP1", "新規作成(&N)", "", NewDocument, G::Always, ""},
    {A::PopupReadNew, InputPopup, "ReadP1", "新規読込み(&R)", "", ReadNew, G::Always, ""},
    {A::PopupReadAppend, InputPopup, "OpenP1", "追加読込み(&D)...", "", ReadAppend, G::Always,
     "既にあるファイルを開く"},
    Separator(InputPopup, "N5"),
    {A::PopupExtract, InputPopup, "SelectP1", "抽出(&S)", "", RunExtract, G::InputLines, "", false},
    Separator(InputPopup, "N7"),
    EditItems(InputPopup),
    Separator(InputPopup, "N9"),
    {A::PopupInputFont, InputPopup, "Font1", "フォント設定(&F)", "",
     [](CommandHost& host) { ChoosePaneFont(host, Pane::Input); }, G::Always, ""},

    {A::PopupSortWords, WordPopup, "InputSort3", "整列並べ替え(&I)", "", SortWords, G::WordSort, ""},
    {A::PopupSaveWords, WordPopup, "SaveP2", "抽出語ファイル保存(&S)...", "", SaveWords, G::WordPane,
     "変換後の内容を名前を付けて保存", false},
    {A::PopupClearWords, WordPopup, "Clear2", "クリア(&L)", "", ClearWords, G::Always, ""},
    Separator(WordPopup, "N4"),
    {A::PopupGenerate, WordPopup, "GenerateP2", "生成(&G)", "", RunGenerate, G::WordPane, "", false},
    Separator(WordPopup, "N10"),
    EditItems(WordPopup),
    Separator(WordPopup, "N11"),
    {A::PopupWordFont, WordPopup, "Font2", "フォント設定(&F)", "",
     [](CommandHost& host) { ChoosePaneFont(host, Pane::Words); }, G::Always, ""},

    {A::PopupSortResults, ResultPopup, "OutputSort3", "整列並べ替え(&O)", "", SortResults, G::ResultSort, ""},
    // Enabled at start, but out of reach until the result pane is first switched on.
    {A::PopupCopyResults, ResultPopup, "ClipP3", "クリップボードへ送る(&B)", "", CopyResults, G::ResultPane, ""},
    {A::PopupSaveResults, ResultPopup, "SaveP3", "名前を付けて保存(&S)...", "", SaveResults, G::ResultPane, ""},
    {A::PopupPrintResults, ResultPopup, "PrintP3", "印刷(&P)...", "", PrintResults, G::ResultPane, ""},
    {A::PopupClearResults, ResultPopup, "Clear3", "クリア(&L)", "", ClearResults, G::Always, ""},
    Separator(ResultPopup, "N6"),
    EditItems(ResultPopup),
    Separator(ResultPopup, "N12"),
    {A::PopupResultFont, ResultPopup, "Font3", "フォント設定(&F)", "",
     [](CommandHost& host) { ChoosePaneFont(host, Pane::Results); }, G::Always, ""},

    {A::Settings, Option, "Setting1", "設定(&S)...", "", OpenSettings, G::Always, ""},
};

// The text that the context menus share for their edit items. Object names differ per menu and
// come from MenuRow::editItems at the same index.
struct EditRow {
    const char* caption;
    const char* shortcut;
};

// In EditCommand order.
constexpr EditRow kEditCommands[] = {
    {"切り取り(&T)", "Ctrl+X"},
    {"コピー(&C)", "Ctrl+C"},
    {"貼り付け(&P)", "Ctrl+V"},
    {"すべてを選択(&A)", "Ctrl+A"},
};

// Counts from New, so None may repeat freely among separators and edit items. A missing row would
// leave a null pointer in ActionSet; with a doubled one the later action would take the slot, and
// the earlier would stay in its menu beyond the reach of SetGroupEnabled.
constexpr bool EveryIdHasOneRow() {
    for (int id = static_cast<int>(A::New); id < static_cast<int>(ActionId::Count); ++id) {
        int rows = 0;
        for (const ActionRow& row : kActions) rows += static_cast<int>(row.id) == id ? 1 : 0;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EveryIdHasOneRow(), "every ActionId needs exactly one row in kActions");

// Counts from 0, since MenuId has no None. BuildActions depends on this when it uses
// set.Menu(row.menu) without a null test.
constexpr bool EveryMenuHasOneRow() {
    for (int id = 0; id < static_cast<int>(MenuId::Count); ++id) {
        int rows = 0;
        for (const MenuRow& row : kMenus) rows += static_cast<int>(row.id) == id ? 1 : 0;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EveryMenuHasOneRow(), "every MenuId needs exactly one row in kMenus");

// When the window is too narrow for its menus the menu bar makes a menu of its own (») for those
// that do not fit; it gets a name as it appears, like every other menu.
class OverflowMenuNamer : public QObject {
public:
    using QObject::QObject;

protected:
    // Waits for ChildPolished because at ChildAdded the child may not be fully constructed yet,
    // and the cast to QMenu could fail.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child());
            // A menu that already has an accessible name is left as it is, so a repeated event
            // changes nothing.
            if (menu != nullptr && menu->accessibleName().isEmpty()) {
                menu->setObjectName(QStringLiteral("OverflowMenu"));
                menu->setAccessibleName(QStringLiteral("その他のメニュー"));
            }
        }
        // The base class returns false, so the event still reaches the menu bar.
        return QObject::eventFilter(watched, event);
    }
};

// Appends at the end of the menu, so the order of calls decides the place. The menu becomes the
// owner of the new action.
QAction* AddItem(QMenu* menu, const char* objectName, const QString& caption, const char* shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    if (*shortcut != '\0') {
        // Shown in the menu; the focused pane itself handles the keys.
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // Widget context ties the key to the menu that holds the action, so the same Ctrl+C in
        // several context menus competes neither with its twins nor with the pane.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

}  // namespace

// Both spans view constants with static storage, so a caller may keep them for the whole run.
std::span<const MenuRow> MenuTable() {
    return kMenus;
}
std::span<const ActionRow> ActionTable() {
    return kActions;
}

// The kind test must come before the lookup: separator rows carry the group Always and the id
// None, whose slot stays null. For the same reason EnableGroup::Edit changes nothing here; edit
// items are reached through Edit(). As an example, WordPane switches SaveWords, Generate,
// PopupSaveWords and PopupGenerate.
void ActionSet::SetGroupEnabled(EnableGroup group, bool on) const {
    for (const ActionRow& row : kActions) {
        if (row.kind == RowKind::Command && row.group == group) Action(row.id)->setEnabled(on);
    }
}

// The menus are children of window, which deletes them; the set holds plain pointers and must not
// be used after that. All menus exist before the first item row is read, because a row may name
// any of them and a submenu also needs its parent.
ActionSet BuildActions(MainWindow& window) {
    ActionSet set;
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setAccessibleName(QStringLiteral("メニューバー"));
    // The bar is the filter's parent and deletes it.
    bar->installEventFilter(new OverflowMenuNamer(bar));
    // True once a menu needs no more placing. Context menus start true although they join no other
    // menu; only a submenu starts false.
    std::array<bool, static_cast<std::size_t>(MenuId::Count)> placed{};
    for (const MenuRow& row : kMenus) {
        auto* menu = new QMenu(QString::fromUtf8(row.caption), &window);
        menu->setObjectName(QString::fromLatin1(row.objectName));
        menu->setAccessibleName(QString::fromUtf8(row.accessibleName));
        menu->setToolTipsVisible(true);  // the hints
        if (row.kind == MenuKind::MenuBar) bar->addMenu(menu);
        placed[static_cast<std::size_t>(row.id)] = row.kind != MenuKind::Submenu;
        set.menus_[static_cast<std::size_t>(row.id)] = menu;
    }
    for (const ActionRow& row : kActions) {
        QMenu* menu = set.Menu(row.menu);
        // For Shortcuts this holds at the row RegisterDesktop, after separator N1 has been
        // appended to File, so the submenu lands between N1 and Exit1. The next two Shortcuts rows
        // find it placed; without the flag each would add the submenu again.
        if (!placed[static_cast<std::size_t>(row.menu)]) {
            // A submenu stands in its parent where its first item's row stands.
            for (const MenuRow& m : kMenus) {
                // addMenu returns the action that stands for the submenu in its parent; it gets
                // the same object name as the submenu itself, here S1.
                if (m.id == row.menu) set.Menu(m.parent)->addMenu(menu)->setObjectName(menu->objectName());
            }
            placed[static_cast<std::size_t>(row.menu)] = true;
        }
        switch (row.kind) {
            case RowKind::Separator: menu->addSeparator()->setObjectName(QString::fromLatin1(row.objectName)); break;
            case RowKind::EditItems:
                // An edit-items row carries only the menu's id, so the object names are taken from
                // the menu's own row.
                for (const MenuRow& m : kMenus) {
                    if (m.id != row.menu) continue;
                    for (std::size_t i = 0; i < std::size(kEditCommands); ++i) {
                        // One index serves kEditCommands, editItems and edits_, so all must keep
                        // EditCommand order. For InputPopup, i = 2 makes PasteP1, later found as
                        // Edit(InputPopup, EditCommand::Paste).
                        set.edits_[static_cast<std::size_t>(row.menu)][i] =
                            AddItem(menu, m.editItems[i], QString::fromUtf8(kEditCommands[i].caption),
                                    kEditCommands[i].shortcut);
                    }
                }
                break;
            case RowKind::Command: {
                QAction* action = AddItem(menu, row.objectName, QString::fromUtf8(row.caption), row.shortcut);
                // With an empty hint, QAction offers its caption as the tooltip.
                if (*row.hint != '\0') action->setToolTip(QString::fromUtf8(row.hint));
                // The start state belongs to the row, not to its group: CopyResults starts off and
                // PopupCopyResults on, until the first switch of ResultPane makes them agree.
                action->setEnabled(row.enabledAtStart);
                // With window as the context object the connection ends when it is destroyed, so
                // the captured reference is not used afterwards. Host() is called at each trigger,
                // not during building.
                QObject::connect(action, &QAction::triggered, &window,
                                 [&window, handler = row.handler] { handler(window.Host()); });
                set.actions_[static_cast<std::size_t>(row.id)] = action;
                break;
            }
        }
    }
    return set;
}

}  // namespace nanakamado::ui
