// Text into the window (reads, drops, the command line) and word lists out of it (save,
// clipboard, print), through the real window with scripted dialogs.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "scripted_dialogs.h"
#include "text/codepage.h"
#include "ui/load_commands.h"
#include "ui/output_commands.h"
#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// Reads through the dialog and drops enable the same pane and button, but the dialog route also
// leaves the walk count box in the window colour. A test has to pick the state of the route it
// took.
const ExpectedPanes kReadConfirmed{.inputPane = true, .extractButton = true, .walkCountBoxInWindowColour = true};
const ExpectedPanes kDropped{.inputPane = true, .extractButton = true};

// A test queues answers in the scripted dialogs, triggers a menu item, then examines the recorded
// requests and messages, the panes and the files in a temporary folder. Answers must be queued
// before the trigger, because the dialog asks for them while the trigger runs.
class DocumentsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dialogs = ScriptDialogs(*window);
        ASSERT_TRUE(dir.isValid());
    }
    static QByteArray Sjis(const char* utf8) {
        return QByteArray::fromStdString(EncodeCp932(QString::fromUtf8(utf8).toStdU16String()));
    }
    // Filters count from 1: a window with no earlier choice asks for filter 1, which the real
    // dialog shows as combo box index 0.
    void Open(QStringList files, int filter = 1) {
        dialogs->openAnswers.push_back({files, filter});
        Trigger(kMenuReadAppend);
    }
    // Files dropped on the input pane.
    void Drop(const QStringList& files) const {
        // The events hold a pointer to this object rather than a copy, so it has to stay alive
        // until both are sent. sendEvent delivers at once, which makes objects on the stack
        // enough.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files) urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // A scroll area receives drags through its viewport, so the events go there and not to the
        // pane itself. The enter comes before the drop, as in a real drag.
        QApplication::sendEvent(Memo(1)->viewport(), &enter);
        QApplication::sendEvent(Memo(1)->viewport(), &drop);
        QApplication::processEvents();  // the window reads the files once the drop is over
    }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        // The marker text keeps a missing file from comparing equal to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    ScriptedDialogs* dialogs = nullptr;
    QTemporaryDir dir;
};

TEST_F(DocumentsTest, AppendReadOfOneFileIntoAnEmptyPane) {
    const QString path = WriteIn(dir, QStringLiteral("旅行.txt"), Sjis("カフェでコーヒー\r\nキャラメル\r\n"));
    // Filter 3 differs from the starting value 1, so finding 3 in the second request shows that
    // the choice was remembered.
    Open({path}, 3);
    ASSERT_EQ(dialogs->openRequests.size(), 1u);
    const OpenFilesRequest& request = dialogs->openRequests[0];
    EXPECT_EQ(request.title, QStringLiteral("ファイルを開く\u3000（複数選択可）"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_TRUE(request.filter.startsWith(QStringLiteral("テキストファイル(*.txt)，単語ファイル(*.dat)|*.txt;*.dat|")));

    EXPECT_EQ(Lines(Memo(1)), (QStringList{QStringLiteral("カフェでコーヒー"), QStringLiteral("キャラメル")}));
    ExpectState(kReadConfirmed, "read confirmed");
    EXPECT_TRUE(Act(kMenuExtract)->isEnabled());
    EXPECT_EQ(State().SourceFileName, path);
    EXPECT_EQ(Panel(3), QStringLiteral("旅行.txt を読込みました。"));
    EXPECT_EQ(Panel(0), QStringLiteral("2行"));
    // The folder as the system writes it, with its separator at the end (a backslash on Windows).
    const QString folder = QDir::toNativeSeparators(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(QString::fromStdU16String(State().Options.OpenFolder), folder);

    // The next dialog opens in that folder, on that file, with the filter chosen.
    dialogs->openAnswers.push_back({});
    Trigger(kPopupReadAppend);
    EXPECT_EQ(dialogs->openRequests[1].folder, folder);
    EXPECT_EQ(dialogs->openRequests[1].fileName, path);
    EXPECT_EQ(dialogs->openRequests[1].filterIndex, 3);

    Trigger(kExtractButton);
    EXPECT_EQ(Panel(3), QStringLiteral("旅行.txt から抽出しました。"));
}

// The source file name is set where the pane ends up with the text of one file: a single append or
// a drop into an empty pane, or a new read. Appending or dropping onto existing text, or appending
// two files, leaves it empty, and so does the command line, even with one file.
TEST_F(DocumentsTest, SourceFileNameFollowsEachRoute) {
    const QString a = WriteIn(dir, QStringLiteral("a.txt"), Sjis("アイウ\r\n"));
    const QString b = WriteIn(dir, QStringLiteral("b.txt"), Sjis("カキク\r\n"));
    struct Case {
        const char* name;
        std::function<void()> route;
        QString source;
        QString panel3;
    };
    const std::vector<Case> cases = {
        {"append, pane empty", [&] { Open({a}); }, a, QStringLiteral("a.txt を読込みました。")},
        {"append, pane not empty",
         [&] {
             Type(QStringLiteral("x"));
             Open({a});
         },
         QString(), QStringLiteral("a.txt を読込みました。")},
        {"append, two files",
         [&] {
             Open({a, b});
         },
         QString(), QStringLiteral("2個のファイルを読込みました。")},
        {"new read",
         [&] {
             Type(QStringLiteral("x"));
             dialogs->openAnswers.push_back({{a}, 1});
             Trigger(kMenuReadNew);
         },
         a, QStringLiteral("a.txt を読込みました。")},
        {"drop, pane empty",
         [&] {
             Drop({a, b});
         },
         a, QStringLiteral("a.txt を受取りました。")},
        {"drop, pane not empty",
         [&] {
             Type(QStringLiteral("x"));
             Drop({a});
         },
         QString(), QStringLiteral("a.txt を受取りました。")},
        {"command line, one file", [&] { ReadCommandLineFiles(window->Host(), {a}); }, QString(),
         QStringLiteral("a.txt を受取りました。")},
        {"command line, two files",
         [&] {
             ReadCommandLineFiles(window->Host(), {a, b});
         },
         QString(), QStringLiteral("2個のファイルを受取りました。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first gives each route an empty pane, so no case sees text or a source name
        // left by the one before.
        Trigger(kMenuNew);
        c.route();
        EXPECT_EQ(State().SourceFileName, c.source);
        EXPECT_EQ(Panel(3), c.panel3);
    }
    // Only the first file of a drop is read; two files on the command line are both read.
    Trigger(kMenuNew);
    Drop({a, b});
    EXPECT_EQ(Lines(Memo(1)), QStringList{QStringLiteral("アイウ")});
    ExpectState(kDropped, "dropped");
    Trigger(kMenuNew);
    ReadCommandLineFiles(window->Host(), {a, b});
    EXPECT_EQ(Lines(Memo(1)), (QStringList{QStringLiteral("アイウ"), QStringLiteral("カキク")}));
}

TEST_F(DocumentsTest, ReadsEmptyTheWordAndResultPanesAndStartOnANewLine) {
    Type(QStringLiteral("コーヒー"));
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    const QString noFinalBreak = WriteIn(dir, QStringLiteral("n.txt"), Sjis("ワイン"));
    // The file has no final line break and is read twice, after typed text that has none either.
    // Three separate lines show that a break is added where one is missing; plain joining would
    // give コーヒーワインワイン.
    Open({noFinalBreak, noFinalBreak});
    EXPECT_EQ(Lines(Memo(1)),
              (QStringList{QStringLiteral("コーヒー"), QStringLiteral("ワイン"), QStringLiteral("ワイン")}));
    EXPECT_TRUE(Memo(2)->toPlainText().isEmpty());
    EXPECT_TRUE(Memo(3)->toPlainText().isEmpty());
    EXPECT_TRUE(Panel(1).isEmpty() && Panel(2).isEmpty());
    ExpectState(kReadConfirmed, "after read");
}

TEST_F(DocumentsTest, EncodingsAndLineEndsGiveTheSameLines) {
    // The empty middle line has to survive, and ｶﾞｲﾄﾞ stays half-width: reading decodes the text
    // but does not widen it.
    const QStringList expected{QStringLiteral("ヴァイオリン"), QString(), QStringLiteral("ｶﾞｲﾄﾞ")};
    QByteArray utf16le("\xFF\xFE", 2);
    const QString text = expected.join(QStringLiteral("\r\n"));
    utf16le.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // CR LF, LF and CR must count as one break, and a final break must not add a line, so files
    // with and without one agree. UTF-8 comes without a byte order mark, UTF-16 with one. In the
    // last file the text ends at the zero byte, so ウソ gives no line.
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"crlf", Sjis("ヴァイオリン\r\n\r\nｶﾞｲﾄﾞ\r\n")},
        {"lf", Sjis("ヴァイオリン\n\nｶﾞｲﾄﾞ")},
        {"cr", Sjis("ヴァイオリン\r\rｶﾞｲﾄﾞ\r")},
        {"utf8", QStringLiteral("ヴァイオリン\n\nｶﾞｲﾄﾞ\n").toUtf8()},
        {"utf16", utf16le},
        {"zero byte", Sjis("ヴァイオリン\r\n\r\nｶﾞｲﾄﾞ\r\n") + QByteArray("\0ウソ\r\n", 8)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        Trigger(kMenuNew);
        Open({WriteIn(dir, QString::fromLatin1(name), bytes)});
        EXPECT_EQ(Lines(Memo(1)), expected);
    }
}

TEST_F(DocumentsTest, AFailedReadStopsWhereItFailed) {
    const QString good = WriteIn(dir, QStringLiteral("good.txt"), Sjis("アイウ\r\n"));
    const QString missing = dir.filePath(QStringLiteral("無い.txt"));
    Type(QStringLiteral("コーヒー"));
    Trigger(kExtractButton);
    // The same good file stands on both sides of the missing one, so the count tells what
    // happened: a single アイウ means the first was kept and the last was not reached.
    Open({good, missing, good});
    EXPECT_EQ(Lines(Memo(1)), (QStringList{QStringLiteral("コーヒー"), QStringLiteral("アイウ")}));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains(QDir::toNativeSeparators(missing)));
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("見つかりません")));
    EXPECT_EQ(dialogs->messages[0].caption, QStringLiteral("ナナカマド"));
    EXPECT_EQ(Panel(3), QStringLiteral("無い.txt を読込み中..."));
    EXPECT_EQ(Lines(Memo(2)), QStringList{QStringLiteral("コーヒー")});  // not emptied, not switched

    // A folder dropped is such a failure; nothing changes.
    const QString before = Memo(1)->toPlainText();
    Drop({dir.path()});
    EXPECT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(Memo(1)->toPlainText(), before);

    // On the command line the remaining files are skipped.
    Trigger(kMenuNew);
    ReadCommandLineFiles(window->Host(), {good, missing, good});
    EXPECT_EQ(Lines(Memo(1)), QStringList{QStringLiteral("アイウ")});
}

// A new read clears the panes, the status panels and the buttons even when its file dialog is then
// cancelled; the typed text and the extracted words do not come back.
TEST_F(DocumentsTest, NewReadCancelledLeavesTheClearedState) {
    Type(QStringLiteral("コーヒー"));
    Trigger(kExtractButton);
    Trigger(kPopupReadNew);  // no answer scripted: cancelled
    ExpectState(kNew, "new read cancelled");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Panel(i).isEmpty()) << i;
    EXPECT_TRUE(Memo(1)->toPlainText().isEmpty());
}

TEST_F(DocumentsTest, SavedWordsReadBackByteExact) {
    Type(QStringLiteral("コーヒーとキャラメル、ヴァイオリンとｶﾞｲﾄﾞ\n"));
    Trigger(kExtractButton);
    const QString path = dir.filePath(QStringLiteral("words.dat"));
    dialogs->saveAnswers.push_back(path);
    Trigger(kPopupSaveWords);
    ASSERT_EQ(dialogs->saveRequests.size(), 1u);
    const SaveFileRequest& request = dialogs->saveRequests[0];
    EXPECT_EQ(request.title, QStringLiteral("名前を付けて保存"));
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_TRUE(request.confirmCreate);
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("dat"));
    EXPECT_EQ(request.filter, QStringLiteral("単語ファイル(*.dat)|*.dat|すべてのファイル(*.*)|*.*"));
    // The words keep the order of the input, and the last one ends in CR LF like the others. ｶﾞｲﾄﾞ
    // is written as ガイド because the word pane already holds it widened, which is why the lines
    // read back can equal the pane's.
    EXPECT_EQ(Read(path), Sjis("コーヒー\r\nキャラメル\r\nヴァイオリン\r\nガイド\r\n"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, QDir::toNativeSeparators(path) + QStringLiteral(" に保存しました。"));
    EXPECT_EQ(dialogs->messages[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(Panel(3), QStringLiteral("words.dat に保存しました。"));

    const QStringList saved = Lines(Memo(2));
    Trigger(kMenuNew);
    Open({path});
    EXPECT_EQ(Lines(Memo(1)), saved);

    // The result pane's dialog asks nothing and proposes the name chosen before.
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    Memo(3)->setPlainText(QStringLiteral("ナナ\nカマド"));  // no final break: none in the file
    const QString results = dir.filePath(QStringLiteral("results.dat"));
    dialogs->saveAnswers.push_back(results);
    Trigger(kMenuSaveResults);
    dialogs->saveAnswers.push_back(results);
    Trigger(kPopupSaveResults);
    // Request 0 was the word list, so the two saves of the result pane are requests 1 and 2. The
    // second goes over the file of the first.
    EXPECT_FALSE(dialogs->saveRequests[1].confirmOverwrite || dialogs->saveRequests[1].confirmCreate);
    EXPECT_TRUE(dialogs->saveRequests[1].title.isEmpty());
    EXPECT_EQ(dialogs->saveRequests[2].fileName, results);
    EXPECT_EQ(Read(results), Sjis("ナナ\r\nカマド"));
}

TEST_F(DocumentsTest, SaveFailuresWriteNothingAndSayWhy) {
    Type(QStringLiteral("コーヒー"));
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    const QString existing = WriteIn(dir, QStringLiteral("old.dat"), "old contents");

    // The first line can be written in Shift-JIS and the second cannot. The old file must come
    // through whole, so even a partial write of ナナ would fail the comparison below.
    Memo(3)->setPlainText(QStringLiteral("ナナ\n😀\n"));
    dialogs->saveAnswers.push_back(existing);
    Trigger(kMenuSaveResults);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("2 行目")));
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("U+1F600")));
    EXPECT_EQ(Read(existing), QByteArray("old contents"));

    // Saving does not create missing folders, so this path fails. The status panel then keeps its
    // in-progress text, as no finishing message replaces it.
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/x.dat"));
    Memo(3)->setPlainText(QStringLiteral("ナナ\n"));
    dialogs->saveAnswers.push_back(nowhere);
    Trigger(kMenuSaveResults);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_TRUE(dialogs->messages[1].text.contains(QDir::toNativeSeparators(nowhere)));
    EXPECT_EQ(Panel(3), QStringLiteral("x.dat に保存中..."));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.dat")});  // no temporary left
}

TEST_F(DocumentsTest, ClipboardTakesTheResultPane) {
    Type(QStringLiteral("コーヒー"));
    Trigger(kExtractButton);
    Trigger(kGenerateButton);
    Memo(3)->setPlainText(QStringLiteral("ナナ\nカマド"));
    Trigger(kPopupCopyResults);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ナナ\nカマド"));
    EXPECT_EQ(Panel(3), QStringLiteral("クリップボードにコピーしました。"));
}

#ifndef Q_OS_WIN  // a POSIX shell as the printing command
// Puts known text in the result pane and a shell script in the printer's place, so that a test can
// see which file was handed over, what it held and whether it is gone afterwards.
class PrintTest : public DocumentsTest {
protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        // The print files go to a temporary folder of this test's own, where none may be left.
        QDir(dir.path()).mkdir(QStringLiteral("tmp"));
        // Qt takes the temporary folder from TMPDIR, so this has to be set before anything is
        // printed. The variable belongs to the whole process, and the old value is kept to be put
        // back in TearDown.
        savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toLocal8Bit());
        Type(QStringLiteral("コーヒー"));
        Trigger(kExtractButton);
        Trigger(kGenerateButton);
        Memo(3)->setPlainText(QStringLiteral("ナナ\nカマド\n"));
        Printer("");
    }
    // A printing command that copies what it gets into the log folder, after an optional pause.
    void Printer(const QString& pause, const QString& exitCode = QStringLiteral("0")) {
        // With sh -c, the first argument after the script becomes $0, so the path added to this
        // command arrives there. A file x.txt is copied to printed-x.txt and its path is added to
        // the log named paths. Both happen before the exit, so a command told to fail still leaves
        // its traces. The arg call fills in the second string alone: a pause must come with its
        // own %1 already replaced.
        window->SetPrintCommand({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                 pause + QStringLiteral(" cp \"$0\" \"%1/printed-$(basename \"$0\")\"; echo \"$0\" >> "
                                                        "\"%1/paths\"; exit %2")
                                             .arg(dir.path(), exitCode)});
    }
    void TearDown() override {
        EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).isEmpty());
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing, so the two cases are restored differently.
        if (savedTemp.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", savedTemp);
        }
        DocumentsTest::TearDown();
    }
    QStringList Printed() const { return QDir(dir.path()).entryList({QStringLiteral("printed-*")}, QDir::Files); }
    QByteArray savedTemp;
    QStringList PathsGiven() const {
        return QString::fromUtf8(Read(dir.filePath(QStringLiteral("paths")))).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(PrintTest, PrintsTheResultsThroughTheCommandAndRemovesItsFile) {
    Trigger(kPopupPrintResults);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("生成結果を印刷します。"));
    EXPECT_EQ(dialogs->messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(dialogs->messages[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    ASSERT_EQ(Printed().size(), 1);
    // The print file here is UTF-8 with bare LF, unlike saved word files, which are Shift-JIS with
    // CR LF.
    EXPECT_EQ(Read(dir.filePath(Printed()[0])), QStringLiteral("ナナ\nカマド\n").toUtf8());
    EXPECT_FALSE(QFile::exists(PathsGiven().value(0)));
    EXPECT_EQ(Panel(3), QStringLiteral(" 印刷しました。"));
}

TEST_F(PrintTest, CancelFailureAndMissingCommand) {
    dialogs->messageAnswers.push_back(QMessageBox::Cancel);
    Trigger(kMenuPrintResults);
    EXPECT_TRUE(Printed().isEmpty());
    EXPECT_TRUE(Panel(3).isEmpty() || Panel(3) != QStringLiteral(" 印刷しました。"));

    Printer("", QStringLiteral("3"));
    Trigger(kMenuPrintResults);
    // The cancelled print asked its question and stopped: 1 message. The failing one adds a
    // question and an error: 3. The command that cannot be started adds the same two below: 5,
    // with its error at index 4.
    ASSERT_EQ(dialogs->messages.size(), 3u);
    EXPECT_TRUE(dialogs->messages[2].text.contains(QStringLiteral("印刷できませんでした")));
    EXPECT_NE(Panel(3), QStringLiteral(" 印刷しました。"));
    EXPECT_FALSE(QFile::exists(PathsGiven().value(0)));

    window->SetPrintCommand({dir.filePath(QStringLiteral("no-such-printer"))});
    Trigger(kMenuPrintResults);
    ASSERT_EQ(dialogs->messages.size(), 5u);
    EXPECT_TRUE(dialogs->messages[4].text.endsWith(QStringLiteral("起動できません。\nコマンドが見つかりません。")))
        << dialogs->messages[4].text.toStdString();
    EXPECT_NE(Panel(3), QStringLiteral(" 印刷しました。"));
}

TEST_F(PrintTest, ASecondPrintDuringTheWaitDeletesOnlyItsOwnFile) {
    // The first print ends only once the second has printed (or after 10 s), so the second
    // surely runs inside the first one's wait.
    const QString printed = dir.filePath(QStringLiteral("paths"));
    Printer(
        QStringLiteral("i=0; while [ ! -s \"%1\" ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done;").arg(printed));
    bool nested = false;
    // The timer fires in the event loop that runs while the first print is waiting. By then the
    // first command has been started with its pause, so replacing the command affects the second
    // print alone. The second command writes the log, and that ends the first one's loop.
    // Capturing locals by reference works because the Trigger below does not return before this.
    QTimer::singleShot(0, window.get(), [&] {
        nested = true;
        Printer("");
        Trigger(kMenuPrintResults);
    });
    Trigger(kMenuPrintResults);
    EXPECT_TRUE(nested);
    // Copies are named after the print files, so two prints sharing a file name would leave one
    // copy here.
    EXPECT_EQ(Printed().size(), 2);
    const QStringList paths = PathsGiven();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_NE(paths[0], paths[1]);
    for (const QString& p : paths) EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
}
#else
// On Windows the results go to the editor as "notepad.exe /p" and the path, in double quotes, of
// a file of the program's own in the user's temporary folder, in word-file bytes. A stand-in
// program records the command line it was started with and the bytes of that file.
class WindowsPrintTest : public DocumentsTest {
protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
        // TearDown restores these by position, so TMP must stay at index 0 and the record variable
        // at index 1.
        for (const char* name : {"TMP", "NANAKAMADO_RECORD"}) saved.append(qgetenv(name));
        qputenv("TMP", QDir::toNativeSeparators(dir.filePath(QStringLiteral("tmp"))).toUtf8());
        qputenv("NANAKAMADO_RECORD", QDir::toNativeSeparators(dir.filePath(QStringLiteral("record"))).toUtf8());
        Type(QStringLiteral("コーヒー"));
        Trigger(kExtractButton);
        Trigger(kGenerateButton);
        Memo(3)->setPlainText(QStringLiteral("ナナ\nカマド\n"));
    }
    void TearDown() override {
        // On Windows qputenv with an empty value removes the variable, so one that was not set
        // before the test ends up unset again.
        qputenv("TMP", saved[0]);
        qputenv("NANAKAMADO_RECORD", saved[1]);
        DocumentsTest::TearDown();
    }
    QList<QByteArray> saved;
};

TEST_F(WindowsPrintTest, TheEditorGetsAFileOfItsOwnNamedInQuotesAndTheFileGoesAfterwards) {
    // The system's own editor by its full path, never a file of that name in the program's folder
    // or the current one.
    const QStringList standard = DefaultPrintCommand();
    ASSERT_EQ(standard.size(), 2);
    EXPECT_EQ(standard[0].compare(qEnvironmentVariable("SystemRoot") + QStringLiteral("\\system32\\notepad.exe"),
                                  Qt::CaseInsensitive),
              0)
        << standard[0].toStdString();
    EXPECT_EQ(standard[1], QStringLiteral("/p"));
    const QString recorder = QStringLiteral(NANAKAMADO_COMMAND_LINE_RECORDER);
    window->SetPrintCommand({recorder, QStringLiteral("/p")});
    Trigger(kPopupPrintResults);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("生成結果を印刷します。"));

    const QByteArray record = Read(dir.filePath(QStringLiteral("record")));
    // The record holds the command line up to the first LF and the bytes of the printed file after
    // it.
    const qsizetype end = record.indexOf('\n');
    const QString line = QString::fromUtf8(record.left(end));
    // Both paths are escaped because they contain backslashes and dots, which mean something else
    // in a pattern. The part after nanakamado- excludes quotes and backslashes, so the file must
    // lie directly in the temporary folder and the closing quote must end the line.
    const QRegularExpression expected(
        QStringLiteral("^%1 /p \"%2\\\\nanakamado-[^\"\\\\]+\\.txt\"$")
            .arg(QRegularExpression::escape(QDir::toNativeSeparators(recorder)),
                 QRegularExpression::escape(QDir::toNativeSeparators(dir.filePath(QStringLiteral("tmp"))))));
    EXPECT_TRUE(expected.match(line).hasMatch()) << line.toStdString();
    // ナナ, CR LF, カマド, CR LF in Shift-JIS.
    EXPECT_EQ(record.mid(end + 1), QByteArray("\x83\x69\x83\x69\r\n\x83\x4A\x83\x7D\x83\x68\r\n"));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).isEmpty());
    EXPECT_EQ(Panel(3), QStringLiteral(" 印刷しました。"));
}

TEST_F(WindowsPrintTest, AResultTheEditorsBytesCannotHoldIsSaidSoAndNothingIsStarted) {
    window->SetPrintCommand({QStringLiteral(NANAKAMADO_COMMAND_LINE_RECORDER), QStringLiteral("/p")});
    const QString before = Panel(3);
    Memo(3)->setPlainText(QStringLiteral("ナナ\nヷイオリン\n"));  // U+30F7, which Shift-JIS lacks
    Trigger(kPopupPrintResults);
    // The question comes first and the error second, so the text is found unfit after the user has
    // agreed to print.
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(
        dialogs->messages[1].text,
        QStringLiteral("印刷できません。\n2 行目の文字 U+30F7 は Shift-JIS で書けないため、何も印刷しませんでした。"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("record"))));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).isEmpty());
    EXPECT_EQ(Panel(3), before);
}
#endif

TEST_F(DocumentsTest, TheRealOpenDialogOffersWhatTheReadNeeds) {
    // From here on the scripted answers no longer apply; the dialog has to be operated through its
    // widgets.
    window->SetDialogs(std::make_unique<QtDialogs>());
    const QString path = WriteIn(dir, QStringLiteral("sample.txt"), Sjis("サンプル\r\n"));
    State().Options.OpenFolder = (dir.path() + QLatin1Char('/')).toStdU16String();
    bool checked = false;
    // The modal dialog keeps the Trigger below from returning, so the checks are queued beforehand
    // and run in the dialog's own event loop. They must end by closing the dialog, or the test
    // would wait there.
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ファイルを開く\u3000（複数選択可）"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog->nameFilters().size(), 6);
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentIndex(), 0);
        // The request writes its patterns as *.txt;*.dat, while Qt's name filters separate them
        // with spaces.
        EXPECT_TRUE(dialog->nameFilters().first().contains(QStringLiteral("*.txt *.dat")));
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        dialog->selectFile(path);
        checked = true;
        // accept is protected in QFileDialog but public in QDialog. Being virtual, the call
        // through the base class still runs the file dialog's version, which checks the selected
        // file before closing.
        static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept: as the Open button
    });
    Trigger(kMenuReadAppend);
    // Without this flag the test could pass over the checks unnoticed if the timer's function had
    // left early or had not run.
    EXPECT_TRUE(checked);
    EXPECT_EQ(Lines(Memo(1)), QStringList{QStringLiteral("サンプル")});
}

}  // namespace
}  // namespace nanakamado::ui::testing
