// Qt's own texts in Japanese, on every system the window is built for: a message box's standard
// buttons, which the program's questions and notices use as they are.
#include "ui/qt_japanese.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace nanakamado::ui {
namespace {

TEST(QtJapaneseTest, AMessageBoxsStandardButtonsReadInJapanese) {
    InstallQtJapaneseTexts(*qApp);
    QMessageBox box(QMessageBox::Question, QStringLiteral("ナナカマド"), QStringLiteral("終了しますか？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } cases[] = {
        {QMessageBox::Yes, "はい(&Y)"},
        {QMessageBox::No, "いいえ(&N)"},
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "キャンセル"},
    };
    for (const auto& c : cases) EXPECT_EQ(box.button(c.button)->text().toStdString(), c.text);
    // The other tests of this program see Qt as it was.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::system());
}

}  // namespace
}  // namespace nanakamado::ui
