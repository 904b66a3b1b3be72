// Menus, context menus and their items, declared in one table.
#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace nanakamado::ui {

struct MenuSet {
    QHash<QString, QAction*> actions;  // every item by its name, separators included
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;
};

// Builds the menu bar MainMenu1 and the three context menus from the table.
MenuSet BuildMenus(QMainWindow* window);

}  // namespace nanakamado::ui
