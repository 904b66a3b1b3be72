/*
 * Sorts the action table's commands by menu kind for the pane-state checks, and supplies the tests
 * with sample text and files on disk.
 */
#include "window_fixture.h"

#include <QFile>
#include <algorithm>

namespace nanakamado::ui::testing {

SwitchedItems ItemsSwitchedWith(EnableGroup group) {
    const auto menus = MenuTable();
    SwitchedItems items;
    for (const ActionRow& row : ActionTable()) {
        if (row.kind != RowKind::Command || row.group != group) continue;
        const auto menu = std::find_if(menus.begin(), menus.end(), [&](const MenuRow& m) { return m.id == row.menu; });
        // An item whose menu id is not in the menu table counts as a menu bar item.
        const bool inContextMenu = menu != menus.end() && menu->kind == MenuKind::ContextMenu;
        (inContextMenu ? items.contextMenus : items.menuBar).push_back(row.objectName);
    }
    return items;
}

QString SampleText(int copies) {
    QFile file(QStringLiteral(NANAKAMADO_EXAMPLES_DIR "/sample-utf8.txt"));
    // An unreadable sample gives an empty string, not a test failure.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    QString all;
    for (int i = 0; i < copies; ++i) all += text;
    return all;
}

QString WriteIn(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    // A failed open is recorded but does not stop the test. The file closes on return, so the
    // bytes are flushed before the caller uses the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

}  // namespace nanakamado::ui::testing
