// Every menu, menu item and context-menu item of the main window, declared once: the menus in
// kMenus, the items in kActions (action_table.cpp), in the order they stand in their menus.
// Menus, context menus, the bindings to handlers, the enable groups that the pane switches
// flip and the tooltips are all built from these two tables; nothing else names an item.
//
// Adding a command:
//   1. a value in ActionId (before Count);
//   2. one row in kActions, where the item stands in its menu: id, menu, objectName, caption,
//      shortcut, handler, enable group, hint (and whether it starts disabled);
//   3. the handler, a function void(CommandHost&) in the file of its command (a captureless
//      lambda in the row when it needs an argument more).
// A separator is a row made by Separator(menu, objectName). A new menu is a value in MenuId
// and a row in kMenus; a submenu is placed in its parent where its first item's row stands.
#pragma once

#include <QString>
#include <array>
#include <span>

class QAction;
class QMenu;

namespace nanakamado::ui {

class CommandHost;
class MainWindow;

enum class MenuId {
    File,         // the menu bar's ファイル
    Option,       // the menu bar's オプション
    InputPopup,   // the input pane's context menu
    WordPopup,    // the word pane's context menu
    ResultPopup,  // the result pane's context menu
    Shortcuts,    // the File menu's ショートカット submenu
    Help,         // the menu bar's ヘルプ
    Count
};

enum class ActionId {
    None,  // a separator or the edit items of a context menu: no command of its own
    // The File menu.
    New,
    ReadNew,
    ReadAppend,
    Extract,
    SaveWords,
    Generate,
    CopyResults,
    SaveResults,
    PrintResults,
    RegisterDesktop,
    RegisterStartup,
    RegisterPrograms,
    Exit,
    // The Help menu.
    ShowHelp,
    ShowAbout,
    OpenHomePage,
    // The input pane's context menu.
    PopupNew,
    PopupReadNew,
    PopupReadAppend,
    PopupExtract,
    PopupInputFont,
    // The word pane's context menu.
    PopupSortWords,
    PopupSaveWords,
    PopupClearWords,
    PopupGenerate,
    PopupWordFont,
    // The result pane's context menu.
    PopupSortResults,
    PopupCopyResults,
    PopupSaveResults,
    PopupPrintResults,
    PopupClearResults,
    PopupResultFont,
    // The Option menu.
    Settings,
    Count
};

// Which switch turns an item on and off.
enum class EnableGroup {
    Always,      // enabled for the whole run, never switched
    InputLines,  // enabled exactly when the input pane has a line (the input pane's change handling)
    WordPane,    // with the word pane (EnableWordPane)
    ResultPane,  // with the result pane (EnableResultPane)
    WordSort,    // off while words are sorted automatically (UpdateSortCommands)
    ResultSort,  // off while results are sorted automatically (UpdateSortCommands)
    Edit,        // the edit items: follow the focused pane (UpdateEditActions)
};

// The cut, copy, paste and select-all items that each context menu holds.
enum class EditCommand { Cut, Copy, Paste, SelectAll, Count };

using ActionHandler = void (*)(CommandHost&);

enum class MenuKind { MenuBar, ContextMenu, Submenu };

struct MenuRow {
    MenuId id;
    const char* objectName;
    const char* caption;  // empty for a context menu
    const char* accessibleName;
    MenuKind kind;
    MenuId parent = MenuId::File;  // a submenu's menu
    // A context menu's edit items, in EditCommand order.
    std::array<const char*, static_cast<int>(EditCommand::Count)> editItems{};
};

enum class RowKind { Command, Separator, EditItems };

struct ActionRow {
    ActionId id;
    MenuId menu;
    const char* objectName;
    const char* caption;
    const char* shortcut;  // "" for none
    ActionHandler handler;
    EnableGroup group;
    const char* hint;  // the tooltip, "" for none
    bool enabledAtStart = true;
    RowKind kind = RowKind::Command;
};

constexpr ActionRow Separator(MenuId menu, const char* objectName) {
    return {ActionId::None, menu, objectName, "", "", nullptr, EnableGroup::Always, "", true, RowKind::Separator};
}

// The four edit items of a context menu (named in its MenuRow), at this place in it.
constexpr ActionRow EditItems(MenuId menu) {
    return {ActionId::None, menu, "", "", "", nullptr, EnableGroup::Edit, "", true, RowKind::EditItems};
}

std::span<const MenuRow> MenuTable();
std::span<const ActionRow> ActionTable();

// The menus and items built from the tables, found by their ids.
class ActionSet {
public:
    QAction* Action(ActionId id) const { return actions_[static_cast<std::size_t>(id)]; }
    QMenu* Menu(MenuId id) const { return menus_[static_cast<std::size_t>(id)]; }
    // A context menu's edit item; nullptr for a menu without edit items.
    QAction* Edit(MenuId menu, EditCommand command) const {
        return edits_[static_cast<std::size_t>(menu)][static_cast<std::size_t>(command)];
    }
    void SetGroupEnabled(EnableGroup group, bool on) const;

private:
    friend ActionSet BuildActions(MainWindow& window);
    std::array<QAction*, static_cast<std::size_t>(ActionId::Count)> actions_{};
    std::array<QMenu*, static_cast<std::size_t>(MenuId::Count)> menus_{};
    std::array<std::array<QAction*, static_cast<std::size_t>(EditCommand::Count)>,
               static_cast<std::size_t>(MenuId::Count)>
        edits_{};
};

// Builds the menu bar, its menus and the context menus into window, and binds each item to its
// handler. Edit items are left unbound: the window binds them to the focused pane.
ActionSet BuildActions(MainWindow& window);

}  // namespace nanakamado::ui
