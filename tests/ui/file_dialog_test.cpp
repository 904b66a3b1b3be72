// The real file dialogs of the reads and saves, answered by a test as a user would: filters
// shown as given, the default extension only for names of files that do not exist, and the
// create question returning to the name the user typed.
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// The platform's dialogs, with message boxes answered from a script instead of shown.
class RealFileDialogs : public QtDialogs {
public:
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons) override {
        captions.append(caption);
        texts.append(text);
        if (answers.isEmpty()) return QMessageBox::Ok;
        return answers.takeFirst();
    }
    QList<QMessageBox::StandardButton> answers;
    QStringList captions;
    QStringList texts;
};

class FileDialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto real = std::make_unique<RealFileDialogs>();
        dialogs = real.get();
        window->SetDialogs(std::move(real));
        ASSERT_TRUE(dir.isValid());
        State().Options.OpenFolder = (dir.path() + QLatin1Char('/')).toStdU16String();
    }
    // Answers each file dialog that opens while action runs, in order, with the next answer.
    void WithDialogs(const std::function<void()>& action, std::vector<std::function<void(QFileDialog*)>> answers) {
        std::size_t next = 0;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
                box->reject();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A dialog made again may reuse the address of the last: mark each as answered.
            if (dialog == nullptr || dialog->property("answered").toBool()) return;
            dialog->setProperty("answered", true);
            if (next < answers.size()) {
                answers[next++](dialog);
            } else {
                dialog->reject();
            }
        });
        poll.start();
        action();
        poll.stop();
        EXPECT_EQ(next, answers.size()) << "dialogs answered";
    }
    void Type(QFileDialog* dialog, const QString& name) const {
        dialog->setDirectory(dir.path());
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        // What is typed replaces whatever the dialog had selected in its list.
        for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->clearSelection();
    }
    static QStringList ShownFilters(QFileDialog* dialog) {
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QStringList shown;
        for (int i = 0; box != nullptr && i < box->count(); ++i) shown.append(box->itemText(i));
        return shown;
    }

    RealFileDialogs* dialogs = nullptr;
    QTemporaryDir dir;
};

TEST_F(FileDialogTest, EachFilterIsShownAsGiven) {
    const QStringList open = {QStringLiteral("テキストファイル(*.txt)，単語ファイル(*.dat)"),
                              QStringLiteral("テキストファイル(*.txt)"),
                              QStringLiteral("単語ファイル(*.dat)"),
                              QStringLiteral("csvファイル(*.csv)"),
                              QStringLiteral("Htmlファイル(*.htm*)"),
                              QStringLiteral("すべてのファイル(*.*)")};
    const QStringList words = {QStringLiteral("単語ファイル(*.dat)"), QStringLiteral("すべてのファイル(*.*)")};
    WithDialogs([&] { Trigger(kMenuReadAppend); }, {[&](QFileDialog* d) {
                    EXPECT_EQ(ShownFilters(d), open);
                    d->reject();
                }});
    WindowTest::Type(QStringLiteral("コーヒー\n"));
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    for (const char* save : {kMenuSaveWords, kMenuSaveResults}) {
        WithDialogs([&] { Trigger(save); }, {[&](QFileDialog* d) {
                        EXPECT_EQ(ShownFilters(d), words) << save;
                        d->reject();
                    }});
    }
}

TEST_F(FileDialogTest, TheDefaultExtensionAppliesOnlyToANameThatDoesNotExist) {
    WriteIn(dir, QStringLiteral("README"), "アルファ\n");
    WriteIn(dir, QStringLiteral("notes.txt"), "ベータ\n");
    // An existing name is taken as it is, without the default extension.
    WithDialogs([&] { Trigger(kMenuReadNew); }, {[&](QFileDialog* d) {
                    Type(d, QStringLiteral("README"));
                    if (d->selectedFiles() != QStringList{dir.filePath(QStringLiteral("README"))}) {
                        ADD_FAILURE() << d->selectedFiles().join(' ').toStdString();
                        d->reject();  // the dialog would refuse it with a box of its own
                        return;
                    }
                    static_cast<QDialog*>(d)->accept();  // as the dialog's own button
                }});
    EXPECT_EQ(Lines(Memo(1)), QStringList{QStringLiteral("アルファ")});
    EXPECT_EQ(State().SourceFileName, dir.filePath(QStringLiteral("README")));

    // A typed name of no file gets the extension.
    WithDialogs([&] { Trigger(kMenuReadNew); }, {[&](QFileDialog* d) {
                    Type(d, QStringLiteral("notes"));
                    static_cast<QDialog*>(d)->accept();  // as the dialog's own button
                }});
    EXPECT_EQ(Lines(Memo(1)), QStringList{QStringLiteral("ベータ")});
    EXPECT_EQ(State().SourceFileName, dir.filePath(QStringLiteral("notes.txt")));
}

TEST_F(FileDialogTest, TheCreateQuestionsNoReturnsToTheNameTheUserTyped) {
    WindowTest::Type(QStringLiteral("コーヒー\n"));
    Trigger(kExtractButton);
    // A first save, so that the dialog has a name of its own to propose.
    dialogs->answers = {QMessageBox::Yes, QMessageBox::Ok};
    WithDialogs([&] { Trigger(kMenuSaveWords); }, {[&](QFileDialog* d) {
                    Type(d, QStringLiteral("old"));
                    static_cast<QDialog*>(d)->accept();  // as the dialog's own button
                }});
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("old.dat"))));

    dialogs->captions.clear();
    dialogs->answers = {QMessageBox::No, QMessageBox::Yes, QMessageBox::Ok};
    QString proposed;
    WithDialogs([&] { Trigger(kMenuSaveWords); },
                {[&](QFileDialog* d) {
                     Type(d, QStringLiteral("新しい名前"));
                     static_cast<QDialog*>(d)->accept();  // as the dialog's own button
                 },
                 [&](QFileDialog* d) {
                     proposed = d->selectedFiles().value(0);
                     if (proposed != dir.filePath(QStringLiteral("新しい名前.dat"))) {
                         // An existing name would bring the dialog's own question.
                         d->reject();
                         return;
                     }
                     static_cast<QDialog*>(d)->accept();  // as the dialog's own button
                 }});
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("新しい名前.dat")));
    // The question carries the dialog's caption exactly.
    ASSERT_GE(dialogs->captions.size(), 2);
    EXPECT_EQ(dialogs->captions[0], QStringLiteral("名前を付けて保存"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("新しい名前.dat"))));
}

TEST(FileErrorMessageTest, TheUsualCausesAreNamedInJapaneseAndTheRestInGeneralWordsWithTheirNumber) {
    const struct {
        int code;
        const char* reason;
    } cases[] = {
        {ENOENT, "ファイルが見つかりません。"},
        {EACCES, "アクセスが拒否されました。"},
        {EISDIR, "フォルダーです。ファイルを指定してください。"},
        {ENOSPC, "ディスクに空きがありません。"},
        {EROFS, "書き込みが禁止されています。"},
        {ENAMETOOLONG, "パスが長すぎます。"},
        {EFBIG, "ファイルが大きすぎます。"},
        {ELOOP, "シンボリックリンクが循環しています。"},
        {ENOTDIR, "パスの途中にフォルダーではないものがあります。"},
        {EEXIST, "同じ名前のものが既にあります。"},
        {EIO, "入出力エラーが起きました。"},
        // A cause without words of its own: a general text and the number.
        {EDOM, "システムのエラーが起きました（エラー番号 33）。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileErrorMessage(QStringLiteral("/d/a.dat"), FileError("/d/a.dat", c.code),
                                   QStringLiteral("に保存できません。")),
                  QDir::toNativeSeparators(QStringLiteral("/d/a.dat")) + QStringLiteral(" に保存できません。\n") +
                      QString::fromUtf8(c.reason))
            << c.code;
    }
    // A reason of the program's own is shown as it stands.
    EXPECT_EQ(FileErrorMessage(QStringLiteral("/d/a"), FileError("/d/a", "通常のファイルではありません。"),
                               QStringLiteral("を開けません。")),
              QDir::toNativeSeparators(QStringLiteral("/d/a")) +
                  QStringLiteral(" を開けません。\n通常のファイルではありません。"));
}

}  // namespace
}  // namespace nanakamado::ui::testing
