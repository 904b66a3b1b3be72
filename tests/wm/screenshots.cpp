// Pictures of the windows as people see them, frame and all: run under openbox_session.sh with
// an output folder (made when missing). The main window with words and names (also narrow), the
// settings dialog (both pages), the font chooser (from a pane and from the settings dialog), the
// open and save dialogs, a message box and the version dialog.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "../ui/window_roles.h"
#include "desktop/about_dialog.h"
#include "desktop/window_desktop.h"
#include "framed_window.h"
#include "model/random_source.h"
#include "ui/dialogs.h"
#include "ui/font_chooser.h"
#include "ui/japanese_faces.h"
#include "ui/main_window.h"
#include "ui/qt_japanese.h"

namespace {

using nanakamado::testing::WaitUntilFramed;
using nanakamado::ui::testing::kExtractButton;
using nanakamado::ui::testing::kGenerateButton;
using nanakamado::ui::testing::kMenuReadAppend;
using nanakamado::ui::testing::kSettingsItem;
using nanakamado::ui::testing::kWalkCountBox;
using nanakamado::ui::testing::dialog_roles::kWordFontButton;

// Saves a picture of the window with its frame and returns whether the file was written; a window
// that never gets framed gives false and no file. It runs the event loop while it waits, so timers
// and queued events are handled during the call.
bool Shoot(QWidget& window, const QString& file) {
    if (!WaitUntilFramed(window)) return false;
    // Until the window manager has placed the window and painted its frame.
    QRect placed;
    // The empty rectangle differs from a framed window's geometry, so at least one wait of 300 ms
    // takes place. The loop ends once two readings 300 ms apart agree; a window that kept moving
    // would keep it here.
    while (placed != window.frameGeometry()) {
        placed = window.frameGeometry();
        QTest::qWait(300);
    }
    const QRect frame = window.frameGeometry();
    // The frame belongs to the window manager, so QWidget::grab() would leave it out. Window 0
    // stands for the whole screen, cut here to the frame's rectangle, which means that anything
    // lying over the window is in the picture too.
    const QPixmap picture =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const bool saved = picture.save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
    return saved;
}

// Shoots the modal dialog that open() brings up, then closes it.
bool ShootModal(const QString& file, const std::function<void()>& open) {
    bool shot = false;
    // open() blocks in the dialog's own event loop, so the picture has to be taken from inside
    // that loop. The timer is started beforehand and fires there. If open() returns without
    // showing a modal dialog, shot stays false.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        // Shoot() runs the event loop for longer than the 50 ms interval, so a running timer would
        // enter this handler again for the same dialog.
        poll.stop();
        shot = Shoot(*dialog, file);
        // Ends the dialog's event loop, which lets open() return. This happens even when the
        // picture failed, or the run would hang.
        static_cast<QDialog*>(dialog)->reject();
    });
    poll.start();
    open();
    return shot;
}

}  // namespace

int main(int argc, char** argv) {
    // QApplication takes Qt's own options out of argc and argv, so the count is checked after it:
    // "-platform xcb out sample.txt" leaves argc at 3.
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: nanakamado_screenshots OUTPUT_FOLDER SAMPLE_TEXT\n");
        return 2;
    }
    nanakamado::ui::InstallFontSubstitutions();
    nanakamado::ui::UseProportionalApplicationFace();
    nanakamado::ui::InstallQtJapaneseTexts(application);  // as the program shows them
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Makes the folder itself with any missing parents, and succeeds when it already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "could not make the folder %s\n", argv[1]);
        return 1;
    }
    // Declared before the window so that it is destroyed after it: the settings file's folder
    // lasts as long as the window.
    QTemporaryDir settings;
    // Gathered with &=, which evaluates its right side even when ok is already false, so one
    // failed picture doesn't stop the later ones.
    bool ok = true;

    nanakamado::ui::MainWindow window(std::make_unique<nanakamado::desktop::WindowDesktop>(), 7,
                                      settings.filePath(QStringLiteral("nanakamado.ini")));
    window.SetCommandLineFiles({QString::fromLocal8Bit(argv[2])});
    window.show();
    WaitUntilFramed(window);
    QTest::qWait(500);  // the sample goes in
    window.findChild<QPushButton*>(QString::fromLatin1(kExtractButton))->click();
    QTest::qWait(300);
    window.findChild<QPushButton*>(QString::fromLatin1(kGenerateButton))->click();
    QTest::qWait(300);
    ok &= Shoot(window, out.filePath(QStringLiteral("main-window.png")));
    // The walk-count box with its longest entry, four times as large.
    auto* walkCount = window.findChild<QComboBox*>(QString::fromLatin1(kWalkCountBox));
    walkCount->setCurrentIndex(3);
    // Rendered by the widget itself, not read from the screen, so it needs no frame and no wait.
    const QPixmap box = walkCount->grab();
    ok &= box.scaled(box.size() * 4).save(out.filePath(QStringLiteral("walk-count-box.png")));
    walkCount->setCurrentIndex(0);
    const QSize full = window.size();
    // 200 pixels is below the 3 * 82 = 246 from which the layout test expects the first three
    // status panels to be shown.
    window.resize(200, full.height());
    ok &= Shoot(window, out.filePath(QStringLiteral("main-window-narrow.png")));
    window.resize(full);

    nanakamado::ui::SettingsDialog& dialog = window.SettingsDialogBox();
    // Stands in for the dialog's modal run, and must be set before the settings item is triggered
    // below. The pictures are taken directly between show() and hide(), and the returned Rejected
    // reports the dialog as dismissed.
    dialog.SetModalRunner([&](nanakamado::ui::SettingsDialog& shown) {
        shown.show();
        ok &= Shoot(shown, out.filePath(QStringLiteral("settings-dialog.png")));
        shown.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        ok &= Shoot(shown, out.filePath(QStringLiteral("settings-dialog-fonts.png")));
        // Clicking the button brings up a second, modal dialog, so this picture goes through
        // ShootModal().
        ok &= ShootModal(out.filePath(QStringLiteral("font-chooser-from-settings.png")),
                         [&] { shown.findChild<QPushButton*>(QString::fromLatin1(kWordFontButton))->click(); });
        shown.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
        shown.hide();
        return static_cast<int>(QDialog::Rejected);
    });
    window.findChild<QAction*>(QString::fromLatin1(kSettingsItem))->trigger();

    // A child of the window, but on the stack: it is destroyed before the window, which therefore
    // doesn't delete it a second time.
    nanakamado::ui::FontColourDialog chooser(&window);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(12);
    chooser.Start({font, nanakamado::kColourWindowText});
    chooser.show();
    ok &= Shoot(chooser, out.filePath(QStringLiteral("font-chooser.png")));
    chooser.hide();

    // absolutePath() drops the file name and ends without a slash, so one is added:
    // /tmp/in/sample.txt gives /tmp/in/. Set before the read command below is triggered.
    window.Host().State().Options.OpenFolder =
        QFileInfo(QString::fromLocal8Bit(argv[2])).absolutePath().append(QLatin1Char('/')).toStdU16String();
    ok &= ShootModal(out.filePath(QStringLiteral("open-dialog.png")),
                     [&] { window.findChild<QAction*>(QString::fromLatin1(kMenuReadAppend))->trigger(); });
    // Calls the dialog directly instead of through a menu command; it is rejected and its result
    // dropped, so no file is saved here.
    ok &= ShootModal(out.filePath(QStringLiteral("save-dialog.png")), [&] {
        nanakamado::ui::QtDialogs().SaveFile(&window, {QString(), QStringLiteral("単語ファイル(*.dat)|*.dat"),
                                                       QString(), QStringLiteral("dat"), false, false});
    });
    ok &= ShootModal(out.filePath(QStringLiteral("message-box.png")), [&] {
        nanakamado::ui::QtDialogs().Message(&window, QMessageBox::Question, QStringLiteral("ナナカマド"),
                                            QStringLiteral("生成結果を印刷します。"),
                                            QMessageBox::Ok | QMessageBox::Cancel);
    });

    // Declared before the dialog that is given it, so it outlives that dialog.
    nanakamado::RandomSource random(3);
    nanakamado::desktop::AboutDialog about(random, &window);
    about.show();
    ok &= Shoot(about, out.filePath(QStringLiteral("version-dialog.png")));
    about.hide();
    return ok ? 0 : 1;
}
