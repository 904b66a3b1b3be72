// The entry routine: one instance per executable name, then the main window.
#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <cstdio>

#include "app/single_instance.h"
#include "desktop/app_icon.h"
#include "desktop/window_desktop.h"
#include "documents/atomic_file.h"
#include "ui/japanese_faces.h"
#include "ui/large_blocks.h"
#include "ui/main_window.h"
#include "ui/qt_japanese.h"

namespace {

// Tests start real processes and cannot answer a modal box across them: with this variable set,
// the notice is written to standard output instead, and activations are reported there too.
bool TestSeams() {
    return qEnvironmentVariableIsSet("NANAKAMADO_TEST_SEAMS");
}

void Report(const QString& line) {
    QTextStream(stdout) << line << Qt::endl;
}

}  // namespace

int main(int argc, char** argv) {
    nanakamado::ui::MapLargeBlocksApart();
    nanakamado::IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    nanakamado::ui::InstallQtJapaneseTexts(application);
    const QString executable = QCoreApplication::applicationFilePath();
    nanakamado::app::SingleInstance instance(nanakamado::app::InstanceNameFor(executable),
                                             nanakamado::app::RuntimeFolder());
    if (!instance.TryBecomeFirst()) {
        const QString notice = QStringLiteral("既に起動されています。");
        if (TestSeams()) {
            Report(QStringLiteral("notice: ") + nanakamado::app::DefaultCaptionFor(executable) + QStringLiteral(": ") +
                   notice);
        } else {
            QMessageBox box(QMessageBox::NoIcon, nanakamado::app::DefaultCaptionFor(executable), notice,
                            QMessageBox::Ok);
            box.exec();
        }
        instance.AskFirstToActivate();
        return 0;
    }

    // No application display name: Qt would append it to every dialog's title, and each title
    // is exactly its own caption.
    QApplication::setWindowIcon(nanakamado::desktop::ApplicationIcon());
    nanakamado::ui::InstallFontSubstitutions();
    nanakamado::ui::UseProportionalApplicationFace();

    nanakamado::ui::MainWindow window(std::make_unique<nanakamado::desktop::WindowDesktop>());
    window.SetCommandLineFiles(QApplication::arguments().mid(1));  // every argument is a file
    instance.Listen([&window] {
        window.ActivateFromAnotherStart();
        if (TestSeams()) Report(QStringLiteral("activated"));
    });
    window.show();
    if (TestSeams()) Report(QStringLiteral("ready"));
    return application.exec();
}
