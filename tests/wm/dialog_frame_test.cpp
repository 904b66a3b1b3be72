// The dialogs' frames as the window manager draws them: the settings dialog a tool window of fixed
// size without caption buttons, with its groups drawn clear of their contents; every modal dialog
// opened over the window and kept together with it; the font chooser one dialog wherever it is
// opened; the file dialogs in Japanese with their columns whole.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdlib>
#include <memory>

#include "../ui/widget_lookup.h"
#include "../ui/window_roles.h"
#include "desktop/window_desktop.h"
#include "framed_window.h"
#include "shown_window.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace nanakamado::ui {
namespace {

using nanakamado::testing::AnswerModals;
using nanakamado::testing::Ask;
using nanakamado::testing::AskWindowManager;
using nanakamado::testing::Eventually;
using nanakamado::testing::Shown;
using nanakamado::testing::WaitUntilFramed;
using testing::FindChild;
using testing::kInputFont;
using testing::kMenuReadAppend;
using testing::kSettingsItem;
using testing::kShowAbout;
using testing::dialog_roles::kWordFontButton;

// An X property of a window as xprop prints it.
QString WindowProperty(const QWidget& window, const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QString::fromLatin1(property)});
    xprop.waitForFinished();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

// The window an X window is transient for (WM_TRANSIENT_FOR); 0 for none.
WId TransientFor(const QWidget& window) {
    const QString text = WindowProperty(window, "WM_TRANSIENT_FOR");
    const qsizetype at = text.lastIndexOf(QLatin1String("0x"));
    return at < 0 ? 0 : static_cast<WId>(text.mid(at + 2).toULongLong(nullptr, 16));
}

// The state the window manager keeps the window in (WM_STATE): "Normal" or "Iconic".
QString WindowManagerState(const QWidget& window) {
    const auto match =
        QRegularExpression(QStringLiteral("window state: (\\w+)")).match(WindowProperty(window, "WM_STATE"));
    return match.hasMatch() ? match.captured(1) : QString();
}

class DialogFrameTest : public ::testing::Test {
protected:
    // Opens the settings dialog over a shown main window; while it is shown, look runs.
    void OpenSettings(const std::function<void(SettingsDialog&)>& look) {
        MainWindow window(std::make_unique<desktop::WindowDesktop>(), 1,
                          folder.filePath(QStringLiteral("nanakamado.ini")));
        window.show();
        ASSERT_TRUE(WaitUntilFramed(window));
        window.SettingsDialogBox().SetModalRunner([&](SettingsDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(WaitUntilFramed(dialog));
            look(dialog);
            dialog.hide();
            return static_cast<int>(QDialog::Rejected);
        });
        FindChild<QAction>(window, kSettingsItem)->trigger();
    }

    QTemporaryDir folder;
};

using RealDialogsTest = ShownWindowTest;

class ModalDialogTest : public RealDialogsTest {
protected:
    // The dialog opens over owner, is transient for it, and the window manager keeps the two
    // together: minimised (by its frame's button, or with the window from the task bar where its
    // frame has none), the dialog does not stay away while the window comes back.
    void ExpectOverAndKeptWithTheWindow(QWidget& dialog, const QWidget& owner) const {
        ASSERT_TRUE(WaitUntilFramed(dialog));
        // Centred over its owner, give or take the height of a title bar and a menu bar. The frames
        // are the window handles': on a busy machine a widget can keep a frame it heard of before
        // the window manager framed it (a 1x1 frame at the dialog's corner).
        const QRect frame = dialog.windowHandle()->frameGeometry();
        const QRect ownerFrame = owner.windowHandle()->frameGeometry();
        const QPoint off = frame.center() - ownerFrame.center();
        EXPECT_LE(std::abs(off.x()), 2) << Shown(frame) << " over " << Shown(ownerFrame);
        EXPECT_LE(std::abs(off.y()), 30) << Shown(frame) << " over " << Shown(ownerFrame);
        EXPECT_EQ(TransientFor(dialog), owner.winId());
        const QString type = WindowProperty(dialog, "_NET_WM_WINDOW_TYPE");
        EXPECT_TRUE(type.contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_DIALOG")) ||
                    type.contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_UTILITY")) ||
                    type.contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_TOOLBAR")))
            << type.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const bool ownButton = WindowProperty(dialog, "_NET_WM_ALLOWED_ACTIONS").contains(QLatin1String("MINIMIZE"));
        // The window goes with it: nothing is left on the screen that takes no input. (A request
        // to activate the dialog that reaches the window manager just after it was minimised
        // brings both back; the user's click is then made again.)
        EXPECT_TRUE(Eventually([&] {
            if (WindowManagerState(dialog) == QLatin1String("Normal")) {
                Ask(ownButton ? dialog : *window, AskWindowManager::Minimise);
            }
            return WindowManagerState(dialog) == QLatin1String("Iconic") &&
                   WindowManagerState(*window) == QLatin1String("Iconic");
        })) << "window "
            << WindowManagerState(*window).toStdString() << ", dialog " << WindowManagerState(dialog).toStdString();
        Ask(*window, AskWindowManager::Activate);  // the user brings the window back from the task bar
        EXPECT_TRUE(Eventually([&] {
            return WindowManagerState(*window) == QLatin1String("Normal") &&
                   WindowManagerState(dialog) == QLatin1String("Normal");
        })) << "window "
            << WindowManagerState(*window).toStdString() << ", dialog " << WindowManagerState(dialog).toStdString();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

TEST_F(ModalDialogTest, EveryModalDialogOpensOverTheWindowAndStaysWithIt) {
    // Clear of the screen's corner, where a dialog placed nowhere in particular stands.
    window->move(300, 200);
    ASSERT_TRUE(Eventually([&] { return window->frameGeometry().topLeft() == QPoint(300, 200); }));
    const auto kept = [this](const QWidget* owner) {
        return [this, owner](QWidget& dialog) {
            ExpectOverAndKeptWithTheWindow(dialog, owner != nullptr ? *owner : *window);
            static_cast<QDialog&>(dialog).reject();
        };
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<std::function<void(QWidget&)>> steps;
    };
    QWidget* settings = &window->SettingsDialogBox();
    const Case cases[] = {
        {"設定", [&] { Trigger(kSettingsItem); }, {kept(nullptr)}},
        {"フォント, from a pane", [&] { Trigger(kInputFont); }, {kept(nullptr)}},
        {"フォント, from 設定",
         [&] { Trigger(kSettingsItem); },
         {[&](QWidget& dialog) {
              FindChild<QPushButton>(dialog, kWordFontButton)->click();
              static_cast<QDialog&>(dialog).reject();
          },
          kept(settings)}},
        {"バージョン情報", [&] { Trigger(kShowAbout); }, {kept(nullptr)}},
        {"the close question",
         [&] {
             window->Host().State().Options.CloseQuery = true;
             EXPECT_FALSE(window->close());
             window->Host().State().Options.CloseQuery = false;
         },
         {[&](QWidget& dialog) {
             ExpectOverAndKeptWithTheWindow(dialog, *window);
             static_cast<QMessageBox&>(dialog).button(QMessageBox::No)->click();
         }}},
        {"the open dialog", [&] { Trigger(kMenuReadAppend); }, {kept(nullptr)}},
        {"the save dialog",
         [&] {
             QtDialogs().SaveFile(window.get(), {QString(), QStringLiteral("単語ファイル(*.dat)|*.dat"), QString(),
                                                 QStringLiteral("dat"), false, false});
         },
         {kept(nullptr)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnswerModals(c.open, c.steps), c.steps.size());
    }
}

TEST_F(RealDialogsTest, TheFontChooserIsOneDialogWhereverItIsOpened) {
    // Its size, face and every named control's place, as the user sees them.
    const auto looks = [](QString& seen) {
        return [&seen](QWidget& chooser) {
            ASSERT_TRUE(WaitUntilFramed(chooser));
            seen = QStringLiteral("%1x%2 %3").arg(chooser.width()).arg(chooser.height()).arg(chooser.font().toString());
            for (const QWidget* control : chooser.findChildren<QWidget*>()) {
                if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))) continue;
                const QRect at = control->geometry();
                seen += QStringLiteral("\n%1 %2,%3 %4x%5")
                            .arg(control->objectName())
                            .arg(at.x())
                            .arg(at.y())
                            .arg(at.width())
                            .arg(at.height());
            }
            static_cast<QDialog&>(chooser).reject();
        };
    };
    QString fromPane;
    QString fromSettings;
    EXPECT_EQ(AnswerModals([&] { Trigger(kInputFont); }, {looks(fromPane)}), 1u);
    EXPECT_EQ(
        AnswerModals([&] { Trigger(kSettingsItem); }, {[&](QWidget& dialog) {
                                                           FindChild<QPushButton>(dialog, kWordFontButton)->click();
                                                           static_cast<QDialog&>(dialog).reject();
                                                       },
                                                       looks(fromSettings)}),
        2u);
    EXPECT_FALSE(fromPane.isEmpty());
    EXPECT_EQ(fromSettings.toStdString(), fromPane.toStdString());
}

TEST_F(RealDialogsTest, FileDialogsListFilesInJapaneseWithEveryColumnAndPlaceWhole) {
    QTemporaryDir files;
    ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("下書き")));
    QFile text(files.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(17900, 'a'));
    text.close();
    window->Host().State().Options.OpenFolder = (files.path() + QLatin1Char('/')).toStdU16String();
    const auto listed = [&](QWidget& shown) {
        auto& dialog = static_cast<QFileDialog&>(shown);
        ASSERT_TRUE(WaitUntilFramed(dialog));
        dialog.setDirectory(files.path());
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        ASSERT_TRUE(Eventually([&] { return model->rowCount(root) == 2; })) << model->rowCount(root);
        QStringList headers;
        for (int column = 0; column < 4; ++column) headers.append(model->headerData(column, Qt::Horizontal).toString());
        EXPECT_EQ(headers, QStringList({QStringLiteral("名前"), QStringLiteral("サイズ"), QStringLiteral("タイプ"),
                                        QStringLiteral("更新日")}));
        QStringList rows;
        const QRegularExpression date(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$"));
        for (int row = 0; row < 2; ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column) {
                const QString cell = model->index(row, column, root).data().toString();
                cells.append(cell);
                // Each cell whole in its column, with room for the cell's margins.
                EXPECT_LE(view->fontMetrics().horizontalAdvance(cell) + 8, view->header()->sectionSize(column))
                    << headers.value(column).toStdString() << ": " << cell.toStdString();
            }
            EXPECT_TRUE(date.match(cells[3]).hasMatch()) << cells[3].toStdString();
            rows.append(cells.mid(0, 3).join(u'|'));
        }
        // The kind of a file as the system's file types name it in Japanese.
        EXPECT_EQ(rows, QStringList({QStringLiteral("下書き||フォルダー"),
                                     QStringLiteral("a.txt|17.48 KiB|平文テキストドキュメント")}));
        // Every column stands inside the list, none beyond its edge.
        EXPECT_LE(view->header()->length(), view->viewport()->width());
        // Every place of the side bar whole (コンピュータ, the home folder).
        auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(places, nullptr);
        QStringList names;
        for (int row = 0; row < places->model()->rowCount(); ++row)
            names.append(places->model()->index(row, 0).data().toString());
        EXPECT_TRUE(names.contains(QStringLiteral("コンピュータ"))) << names.join(u", ").toStdString();
        EXPECT_LE(places->sizeHintForColumn(0), places->viewport()->width()) << names.join(u", ").toStdString();
        // Left narrower than its places, as by hand or by a run in a narrower face: Qt keeps the
        // width for the next dialog, which shows them whole all the same.
        auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        ASSERT_NE(split, nullptr);
        split->setSizes({40, split->width() - 40});
        // What a screen reader reaches has a name: the split pane of the places and the files too.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(split)->text(QAccessible::Name).toStdString(),
                  "場所とファイルの一覧");
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            QAccessibleInterface* reached = QAccessible::queryAccessibleInterface(control);
            if (reached == nullptr || !control->isVisible()) continue;
            switch (reached->role()) {
                case QAccessible::Splitter:
                case QAccessible::List:
                case QAccessible::Tree:
                case QAccessible::ComboBox:
                case QAccessible::EditableText:
                case QAccessible::PushButton:
                case QAccessible::ScrollBar:
                    EXPECT_FALSE(reached->text(QAccessible::Name).isEmpty())
                        << control->metaObject()->className() << " " << control->objectName().toStdString();
                    break;
                default: break;
            }
        }
        dialog.reject();
    };
    EXPECT_EQ(AnswerModals([&] { Trigger(kMenuReadAppend); }, {listed}), 1u);
    EXPECT_EQ(AnswerModals(
                  [&] {
                      QtDialogs().SaveFile(window.get(),
                                           {QString(), QStringLiteral("すべてのファイル(*.*)|*.*"),
                                            files.filePath(QStringLiteral("a.txt")), QString(), false, false});
                  },
                  {listed}),
              1u);
}

TEST_F(RealDialogsTest, QtsOwnDialogsDrawLatinTextInAProportionalFace) {
    // A control of each that shows Latin text (file names, Qt's texts, face names).
    const auto proportional = [](const char* control) {
        return [control](QWidget& dialog) {
            ASSERT_TRUE(WaitUntilFramed(dialog));
            auto* shown = FindChild<QWidget>(dialog, control);
            ASSERT_NE(shown, nullptr);
            const QFontMetrics metrics(shown->font());
            EXPECT_LT(metrics.horizontalAdvance(QStringLiteral("iiii")),
                      metrics.horizontalAdvance(QStringLiteral("MMMM")))
                << shown->font().toString().toStdString();
            static_cast<QDialog&>(dialog).reject();
        };
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* control;
    };
    const Case cases[] = {
        {"the open dialog", [&] { Trigger(kMenuReadAppend); }, "fileNameEdit"},
        {"a message box",
         [&] {
             QtDialogs().Message(window.get(), QMessageBox::Information, QStringLiteral("ナナカマド"),
                                 QStringLiteral("sample.txt"), QMessageBox::Ok);
         },
         "qt_msgbox_label"},
        {"the font chooser", [&] { Trigger(kInputFont); }, "FaceField"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnswerModals(c.open, {proportional(c.control)}), 1u);
    }
}

TEST_F(DialogFrameTest, TheSettingsDialogAsksForAFixedToolWindowWithoutButtons) {
    OpenSettings([](SettingsDialog& dialog) {
        // A torn-off toolbar first, which window managers frame without minimise and maximise
        // buttons; then a utility window, for those that know no toolbars.
        EXPECT_TRUE(WindowProperty(dialog, "_NET_WM_WINDOW_TYPE")
                        .contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_TOOLBAR, _NET_WM_WINDOW_TYPE_UTILITY")))
            << WindowProperty(dialog, "_NET_WM_WINDOW_TYPE").toStdString();
        // Motif hints for a title bar alone: functions move and resize only, no menu, minimise,
        // maximise or close.
        EXPECT_TRUE(WindowProperty(dialog, "_MOTIF_WM_HINTS").endsWith(QStringLiteral("= 0x1, 0x6, 0x0, 0x0, 0x0")))
            << WindowProperty(dialog, "_MOTIF_WM_HINTS").toStdString();
        const QString sizes = WindowProperty(dialog, "WM_NORMAL_HINTS");
        EXPECT_TRUE(sizes.contains(QStringLiteral("minimum size: 295 by 323")) &&
                    sizes.contains(QStringLiteral("maximum size: 295 by 323")))
            << sizes.toStdString();
        // What the window manager grants, and so what its frame offers: no minimising, maximising,
        // resizing or full screen.
        const QString actions = WindowProperty(dialog, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : {"MINIMIZE", "MAXIMIZE", "RESIZE", "FULLSCREEN"})
            EXPECT_FALSE(actions.contains(QLatin1String(action))) << actions.toStdString();
        EXPECT_EQ(dialog.size(), QSize(295, 323));
        EXPECT_FALSE(dialog.windowHandle()->frameMargins().isNull());
    });
}

// The style option a group box draws itself with, as QGroupBox fills it.
QStyleOptionGroupBox GroupBoxOption(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return option;
}

TEST_F(DialogFrameTest, GroupTitlesAndFramesStandClearOfTheirControls) {
    OpenSettings([](SettingsDialog& dialog) {
        const auto boxes = dialog.findChildren<QGroupBox*>();
        ASSERT_EQ(boxes.size(), 7);
        for (QGroupBox* box : boxes) {
            const QStyleOptionGroupBox option = GroupBoxOption(box);
            const QRect title =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            // Inside the frame's line and below the title, where the style puts a group's contents.
            const QRect inside =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
            for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                SCOPED_TRACE(control->objectName().toStdString());
                EXPECT_FALSE(control->geometry().intersects(title)) << box->objectName().toStdString();
                EXPECT_TRUE(inside.contains(control->geometry())) << box->objectName().toStdString();
            }
        }
    });
}

}  // namespace
}  // namespace nanakamado::ui
