// The settings file, the settings dialog and the pane fonts as the window uses them.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

#include "scripted_dialogs.h"
#include "ui/extract_command.h"
#include "ui/generate_command.h"
#include "window_fixture.h"

namespace nanakamado::ui::testing {
namespace {

// Drives a real main window and its settings dialog through the life of the settings: options and
// fonts change in memory, are written when the window closes, and are read back by a second window
// built on the same file. Steps inside the dialog run through RunDialog, while message boxes and
// the font chooser are answered by the scripted dialogs. Results are checked in the shared state,
// in the panes and commands, and in the bytes of the file. The order matters: a window reads the
// file while it is constructed, so the file must be complete before NextRun is called.
class SettingsWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The window owns the scripted dialogs and this pointer just observes them, so it must not
        // be used once TearDown has reset the window.
        dialogs = ScriptDialogs(*window);
    }
    QString Path() const { return window->SettingsPath(); }
    // A file that cannot be opened gives empty bytes, so a test that expects some text to be
    // absent should also expect some other text to be present.
    QByteArray FileBytes() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The next run: a new window on the same settings file.
    std::unique_ptr<MainWindow> NextRun() const {
        // The fixture's window still exists at this point, closed but not destroyed. The new
        // window has its own state and needs its own ScriptDialogs call if a test is to answer or
        // count its boxes.
        return std::make_unique<MainWindow>(std::make_unique<desktop::WindowDesktop>(), 12345, Path());
    }

    // Opens the settings dialog; step runs while it is shown and gives its answer.
    void RunDialog(const std::function<int(SettingsDialog&)>& step) {
        // The runner has to be set before the trigger, which opens the dialog. Once RunDialog
        // returns, step has finished, so callers can read the locals that step filled by
        // reference.
        window->SettingsDialogBox().SetModalRunner(step);
        Act(kSettingsItem)->trigger();
    }
    static QCheckBox* Box(SettingsDialog& d, const char* name) { return FindChild<QCheckBox>(d, name); }

    ScriptedDialogs* dialogs = nullptr;
};

// Beside a writable executable the file takes the executable's name with the last extension
// replaced, so tool.new.exe gives tool.new.ini. Where that folder is not writable, the file goes
// into the configuration folder.
TEST(SettingsFilePathTest, BesideTheExecutableOrInTheConfigurationFolder) {
    struct Case {
        const char* executable;
        bool writable;
        const char* path;
    };
#ifdef Q_OS_WIN
    const char* config = "C:/Users/u/AppData/Local/nanakamado";
    // Executable and configuration folder are given with forward slashes, but the expected paths
    // have backslashes: the result comes in the system's own notation.
    const Case cases[] = {
        {"C:/ナナカマド 1.8/nanakamado.exe", true, "C:\\ナナカマド 1.8\\nanakamado.ini"},
        {"D:/tool/tool.new.exe", true, "D:\\tool\\tool.new.ini"},
        {"C:/Program Files/ナナカマド/nanakamado.exe", false,
         "C:\\Users\\u\\AppData\\Local\\nanakamado\\nanakamado.ini"},
    };
#else
    const char* config = "/home/u/.config/nanakamado";
    // A name without an extension gets .ini appended, while tool.new.exe loses no more than its
    // .exe.
    const Case cases[] = {
        {"/opt/tool/nanakamado", true, "/opt/tool/nanakamado.ini"},
        {"/opt/tool/tool.new.exe", true, "/opt/tool/tool.new.ini"},
        {"/usr/bin/nanakamado", false, "/home/u/.config/nanakamado/nanakamado.ini"},
    };
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsFilePath(QString::fromUtf8(c.executable), c.writable, QString::fromUtf8(config)),
                  QString::fromUtf8(c.path))
            << c.executable;
    }
}

TEST_F(SettingsWindowTest, CloseQuestionAnsweredNoKeepsTheWindowAndWritesNothing) {
    struct Case {
        QMessageBox::StandardButton answer;
        bool closed;
    };
    State().Options.CloseQuery = true;
    // No comes first because Yes closes the window, and the second round needs it still open. It
    // also lets the file check see that the refused close wrote nothing before the accepted one
    // creates the file.
    for (const Case c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        SCOPED_TRACE(c.closed);
        // Emptied in each round, so that the count of one below covers this close alone.
        dialogs->messages.clear();
        dialogs->messageAnswers = {c.answer};
        EXPECT_EQ(window->close(), c.closed);
        EXPECT_EQ(window->isVisible(), !c.closed);
        // The path can still be asked for after the close, as the fixture keeps the window object
        // alive until TearDown.
        EXPECT_EQ(QFile::exists(Path()), c.closed);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        const MessageSeen& seen = dialogs->messages.front();
        EXPECT_EQ(seen.text, QStringLiteral("終了してよいですか？"));
        EXPECT_EQ(seen.caption, QStringLiteral("ナナカマド"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    // Without CloseQuery nothing is asked.
    auto next = NextRun();
    // CloseQuery was switched on in the first window's memory with SaveStatus left off, so it
    // never reached the file and this run starts without the question.
    ScriptedDialogs* nextDialogs = ScriptDialogs(*next);
    next->show();
    EXPECT_TRUE(next->close());
    EXPECT_TRUE(nextDialogs->messages.empty());
}

TEST_F(SettingsWindowTest, AFailedWriteIsReportedWithThePathAndTheReasonAndTheWindowStillCloses) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // Made while the window runs, after the file was read: neither can be written by any user,
    // root included.
    struct Case {
        const char* name;
        QString path;
        // Run between showing the window and closing it, so that the path is good when the
        // settings are read and bad when they are written.
        std::function<void()> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder where the file should be", dir.filePath(QStringLiteral("folder.ini")),
         [&] { ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini"))); },
         "フォルダーです。ファイルを指定してください。"},
        {"a file where the folder should be", dir.filePath(QStringLiteral("sub/nanakamado.ini")),
         [&] {
             // The folder gives way to a plain file of the same name, so sub/nanakamado.ini now
             // has a file where its parent folder should be.
             ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("sub")));
             QFile file(dir.filePath(QStringLiteral("sub")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         "パスの途中にフォルダーではないものがあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a window of its own, because the settings path is fixed at construction.
        MainWindow run(std::make_unique<desktop::WindowDesktop>(), 1, c.path);
        ScriptedDialogs* seen = ScriptDialogs(run);
        run.show();
        c.spoil();
        // A failed write must not trap the user in the program: the error is shown once and the
        // close still goes through.
        EXPECT_TRUE(run.close());
        EXPECT_FALSE(run.isVisible());
        ASSERT_EQ(seen->messages.size(), 1u);
        // The box shows the path in the system's notation, then the reason on a second line.
        EXPECT_EQ(
            seen->messages.front().text,
            QDir::toNativeSeparators(c.path) + QStringLiteral(" に書き込めません。\n") + QString::fromUtf8(c.reason));
        EXPECT_EQ(seen->messages.front().icon, QMessageBox::Critical);
        EXPECT_EQ(seen->messages.front().caption, QStringLiteral("ナナカマド"));
    }
    // The failed write must leave the folder in its way untouched, neither removed nor replaced by
    // a file.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.ini"))).isDir());
}

TEST_F(SettingsWindowTest, CancelChangesNothing) {
    // A copy, not a reference: a reference would follow every change and make the comparisons
    // below pass regardless.
    const AppSettings before = State().Options;
    const QFont paneFont = Memo(2)->font();
    // Answers the font button inside the dialog with the start font at 20 points, so that
    // cancelling has a font change to discard as well.
    dialogs->onChooseFont = [](const PaneFontChoice& start) {
        PaneFontChoice chosen = start;
        chosen.font.setPointSize(20);
        return std::optional<PaneFontChoice>(chosen);
    };
    RunDialog([](SettingsDialog& d) {
        RadioItem(d, dialog_roles::kMinLengthGroup, 1)->click();
        d.MinSpin()->SetPosition(7);
        Box(d, dialog_roles::kInputSortBox)->setChecked(true);
        Box(d, dialog_roles::kSaveStatusBox)->setChecked(true);
        // The chooser answers at once, so the new font is already in the dialog's hands when it is
        // rejected.
        FindChild<QPushButton>(d, dialog_roles::kWordFontButton)->click();
        return static_cast<int>(QDialog::Rejected);
    });
    const AppSettings& after = State().Options;
    EXPECT_EQ(after.MinIndex, before.MinIndex);
    EXPECT_EQ(after.MinPosition, before.MinPosition);
    EXPECT_EQ(after.InputSort, before.InputSort);
    EXPECT_EQ(after.SaveStatus, before.SaveStatus);
    // The sort command goes off when InputSort is taken over, so its being on shows that the
    // ticked box had no effect.
    EXPECT_TRUE(Act(kSortWords)->isEnabled());
    EXPECT_EQ(Memo(2)->font(), paneFont);
    // The next opening shows the stored values again.
    RunDialog([](SettingsDialog& d) {
        // The rejected step had picked item 1, position 7 and a ticked box. Seeing item 0, 3 and
        // an empty box proves that the dialog is filled from the stored options at each opening,
        // not left as it was.
        EXPECT_TRUE(RadioItem(d, dialog_roles::kMinLengthGroup, 0)->isChecked());
        EXPECT_FALSE(Box(d, dialog_roles::kInputSortBox)->isChecked());
        EXPECT_EQ(FindChild<QLineEdit>(d, dialog_roles::kMinLengthEdit)->text(), QStringLiteral("3"));
        return static_cast<int>(QDialog::Rejected);
    });
}

TEST_F(SettingsWindowTest, OkTakesTheValuesBackAndSwitchesTheSortCommandsOnly) {
    State().ModelCurrent = true;
    // The words stand in reverse order, so a sort started by the dialog would swap them and show
    // in the check below. They go in before the flag is set, because a changed word pane calls for
    // a new analysis.
    Memo(2)->setPlainText(QStringLiteral("ワ\nア"));
    State().ModelCurrent = true;  // as after an analysis of these words
    RunDialog([](SettingsDialog& d) {
        RadioItem(d, dialog_roles::kMinLengthGroup, 1)->click();
        RadioItem(d, dialog_roles::kMaxLengthGroup, 1)->click();
        d.MinSpin()->SetPosition(8);
        d.MaxSpin()->SetPosition(3);
        for (const char* box : {dialog_roles::kInputSortBox, dialog_roles::kOutputSortBox, dialog_roles::kSaveStatusBox,
                                dialog_roles::kCloseQueryBox})
            Box(d, box)->setChecked(true);
        return static_cast<int>(QDialog::Accepted);
    });
    const AppSettings& s = State().Options;
    EXPECT_EQ(s.MinIndex, kLengthFixed);
    EXPECT_EQ(s.MaxIndex, kLengthFixed);
    EXPECT_EQ(s.MinPosition, 8);  // longer than the longest: accepted as it is
    EXPECT_EQ(s.MaxPosition, 3);
    EXPECT_TRUE(s.InputSort && s.OutputSort && s.SaveStatus && s.CloseQuery);
    // With sorting done automatically the manual commands are switched off, one for the words and
    // one for the results.
    EXPECT_FALSE(Act(kSortWords)->isEnabled());
    EXPECT_FALSE(Act(kSortResults)->isEnabled());
    // Changed options do not make the model stale; it stays in use until the words change.
    EXPECT_TRUE(State().ModelCurrent);
    EXPECT_EQ(Memo(2)->toPlainText(), QStringLiteral("ワ\nア"));  // not sorted
    EXPECT_FALSE(QFile::exists(Path()));                          // written at close only

    RunDialog([](SettingsDialog& d) {
        Box(d, dialog_roles::kInputSortBox)->setChecked(false);
        return static_cast<int>(QDialog::Accepted);
    });
    // The command follows the option in both directions, without a restart.
    EXPECT_TRUE(Act(kSortWords)->isEnabled());
}

TEST_F(SettingsWindowTest, TheEstimatesOfTheLastAnalysisShowInItemZero) {
    Type(SampleText());
    // Both commands are needed: the extraction fills the word pane, and the first Generate after
    // it runs the analysis that makes the estimates.
    RunExtract(window->Host());
    RunGenerate(window->Host());
    const NameModel& model = *State().Model;
    // Guards the comparison below: without an analysis there would be no estimate to show.
    ASSERT_GT(model.EstimatedMaxLength, 0);
    QStringList shown;
    RunDialog([&shown](SettingsDialog& d) {
        // The texts are copied while the dialog is shown and compared after it has closed.
        shown = {RadioItem(d, dialog_roles::kMinLengthGroup, 0)->text(),
                 RadioItem(d, dialog_roles::kMaxLengthGroup, 0)->text()};
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("抽出語から推定(%1)").arg(model.EstimatedMinLength),
                                  QStringLiteral("抽出語から推定(%1)").arg(model.EstimatedMaxLength)}));
}

// New length limits wait for the next analysis, which comes with the first Generate after the
// word pane has changed (the help page says so).
TEST_F(SettingsWindowTest, NewLengthLimitsTakeEffectAtTheNextAnalysis) {
    Type(SampleText());
    RunExtract(window->Host());
    RunGenerate(window->Host());
    // A copy of the limits in use, since the model is looked at again after the next runs.
    const std::pair<int, int> estimated{State().Model->MinLength, State().Model->MaxLength};
    // If the estimate happened to be 2 and 3, the last check could not tell the new limits from
    // the old ones.
    ASSERT_NE(estimated, std::make_pair(2, 3));
    RunDialog([](SettingsDialog& d) {
        RadioItem(d, dialog_roles::kMinLengthGroup, 1)->click();
        RadioItem(d, dialog_roles::kMaxLengthGroup, 1)->click();
        d.MinSpin()->SetPosition(2);
        d.MaxSpin()->SetPosition(3);
        return static_cast<int>(QDialog::Accepted);
    });
    // The words are unchanged, so this Generate reuses the model and its old limits, although the
    // options already say 2 and 3.
    RunGenerate(window->Host());
    EXPECT_EQ(std::make_pair(State().Model->MinLength, State().Model->MaxLength), estimated);

    Trigger(kExtractButton);  // the word pane changes: the next Generate analyses it again
    RunGenerate(window->Host());
    EXPECT_EQ(std::make_pair(State().Model->MinLength, State().Model->MaxLength), std::make_pair(2, 3));
}

TEST_F(SettingsWindowTest, AFontChosenFromAContextMenuShowsAtOnceAndInItsSample) {
    // The font need not be installed: QFont compares the attributes asked for, not the face that
    // is drawn.
    QFont chosen(QStringLiteral("IPAPGothic"));
    chosen.setPointSize(15);
    chosen.setUnderline(true);
    QString startedFrom;
    dialogs->onChooseFont = [&](const PaneFontChoice& start) {
        startedFrom = start.font.family();
        // The start colour is handed back as it came, which is why the pane must still have the
        // default text colour afterwards.
        return std::optional<PaneFontChoice>(PaneFontChoice{chosen, start.colour});
    };
    Act(kResultFont)->trigger();
    EXPECT_EQ(startedFrom, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(Memo(3)->font(), chosen);
    // The choice belongs to one pane; the input pane keeps its font.
    EXPECT_NE(Memo(1)->font(), chosen);
    EXPECT_EQ(FontOf(Memo(3)).colour, kColourWindowText);
    QFont sample;
    // Opened after the choice, so the sample has to come from the pane's present font.
    RunDialog([&sample](SettingsDialog& d) {
        sample = FindChild<QLabel>(d, dialog_roles::kResultFontSample)->font();
        return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_EQ(sample, chosen);
    EXPECT_EQ(Memo(3)->font(), chosen);  // OK hands the samples back unchanged
}

TEST_F(SettingsWindowTest, SavedStateComesBackOnTheNextRun) {
    AppSettings& s = State().Options;
    // SaveStatus is on, or the next run would find none of this. CloseQuery is off, so the close
    // below asks nothing. The two sort options differ, so that a mix-up between them would show.
    s = {kLengthFixed, kLengthNoLimit, 8, 3, true, false, true, false, u"/tmp/words/"};
    const QRect rect(40, 30, 600, 420);
    window->setGeometry(rect);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSize(14);
    font.setBold(true);
    font.setStrikeOut(true);
    SetFontOf(Memo(2), {font, PlainColour(0xFF, 0x80, 0)});
    // Taken before the close. Right and Bottom are left plus width and top plus height: a frame at
    // 40 that is 600 wide gives 640, where QRect::right() would say 639.
    const QRect frame = window->frameGeometry();  // the file holds the frame's rectangle
    ASSERT_TRUE(window->close());
    const QByteArray bytes = FileBytes();
    EXPECT_TRUE(bytes.contains(QStringLiteral("\r\n[POSITION]\r\nFlags=0\r\nShowCmd=1\r\nMaxX=-1\r\nMaxY=-1\r\n"
                                              "Left=%1\r\nTop=%2\r\nRight=%3\r\nBottom=%4\r\nState=0\r\n")
                                   .arg(frame.left())
                                   .arg(frame.top())
                                   .arg(frame.left() + frame.width())
                                   .arg(frame.top() + frame.height())
                                   .toLatin1()))
        << bytes.toStdString();
    // Bold and strike-out are stored together as the number 9. The colour is written with red in
    // the lowest byte: red FF, green 80 and blue 00 become $000080FF.
    EXPECT_TRUE(bytes.contains("Name2=IPAPGothic\r\nSize2=14\r\nStyle2=9\r\nColor2=$000080FF\r\n"));
    // An untouched pane keeps its colour by name, so it goes on following the system's colours
    // instead of being frozen to a number.
    EXPECT_TRUE(bytes.contains("Color1=clWindowText\r\n"));

    auto next = NextRun();
    next->show();
    // The file holds the frame, yet the inner rectangle must match, so the frame's margins have to
    // be taken off again on reading.
    EXPECT_EQ(next->geometry(), rect);
    EXPECT_FALSE(next->isMaximized());
    const AppSettings& n = next->Host().State().Options;
    EXPECT_EQ(n.MinIndex, kLengthFixed);
    EXPECT_EQ(n.MaxIndex, kLengthNoLimit);
    EXPECT_EQ(n.MinPosition, 8);
    EXPECT_EQ(n.MaxPosition, 3);
    EXPECT_TRUE(n.InputSort && n.SaveStatus);
    EXPECT_FALSE(n.OutputSort || n.CloseQuery);
    EXPECT_EQ(n.OpenFolder, u"/tmp/words/");
    EXPECT_FALSE(FindChild<QAction>(*next, kSortWords)->isEnabled());
    auto* word = FindChild<QPlainTextEdit>(*next, kWordPane);
    EXPECT_EQ(word->font().family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(word->font().pointSize(), 14);
    EXPECT_TRUE(word->font().bold() && word->font().strikeOut());
    EXPECT_FALSE(word->font().italic() || word->font().underline());
    EXPECT_EQ(FontOf(word).colour, PlainColour(0xFF, 0x80, 0));
    // The colour group is named because the word pane is disabled at start-up, and the palette
    // would otherwise answer for the disabled state.
    EXPECT_EQ(word->palette().color(QPalette::Active, QPalette::Text), QColor(0xFF, 0x80, 0));
    EXPECT_EQ(FontOf(FindChild<QPlainTextEdit>(*next, kInputPane)).colour, kColourWindowText);
}

TEST_F(SettingsWindowTest, AMaximisedWindowReopensMaximisedAndRestoresItsRectangle) {
    State().Options.SaveStatus = true;
    const QRect rect(50, 60, 500, 400);
    // Set before maximising, so that it is the rectangle to which the window later returns.
    window->setGeometry(rect);
    window->showMaximized();
    // Lets the window system's answer arrive before the state is checked.
    QApplication::processEvents();
    ASSERT_TRUE(window->isMaximized());
    ASSERT_TRUE(window->close());
    EXPECT_TRUE(FileBytes().contains("State=2\r\n"));

    auto next = NextRun();
    next->show();
    QApplication::processEvents();
    EXPECT_TRUE(next->isMaximized());
    // Leaving the maximised state must give the earlier rectangle, which shows that it was saved
    // beside State=2 and not overwritten by the full-screen size.
    next->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(next->geometry(), rect);
}

TEST_F(SettingsWindowTest, AValueTheFileCannotHoldIsLeftOutAndTheUserIsTold) {
    // A folder name with é, which Shift-JIS lacks, and a face name whose bytes were no Shift-JIS.
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // SaveStatus=1 makes the coming close write every section. The lone byte is followed by a line
    // break, which cannot complete a Shift-JIS character, so the name is read as the replacement
    // character that the message shows.
    file.write("[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nName1=\x82\r\n");
    file.close();
    // Hides the fixture's window of the same name, which was built before this file existed and so
    // never read it.
    auto window = NextRun();
    ScriptedDialogs* seen = ScriptDialogs(*window);
    window->Host().State().Options.OpenFolder = u"/tmp/caf\u00e9/";
    ASSERT_TRUE(window->close());
    ASSERT_EQ(seen->messages.size(), 1u);
    EXPECT_EQ(seen->messages[0].icon, QMessageBox::Warning);
    // One box lists both values, each after its label, instead of one box per value.
    EXPECT_EQ(seen->messages[0].text,
              QStringLiteral("次の設定には設定ファイル（Shift-JIS）で表せない文字があるため、保存しませんでした。"
                             "次回は既定の値になります。\n\n"
                             "ファイルを開くフォルダー: /tmp/caf\u00e9/\n入力ウィンドウのフォント: \uFFFD"));
    const QByteArray bytes = FileBytes();
    // A value that cannot be written loses its whole key, while the other keys, such as Name2, are
    // still saved.
    EXPECT_FALSE(bytes.contains("OpenFolder=") || bytes.contains("Name1=")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Name2=")) << bytes.toStdString();
    // The next run has the defaults back.
    auto next = NextRun();
    // The default folder is the executable's own, with a closing separator.
    EXPECT_EQ(next->Host().State().Options.OpenFolder,
              QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String());
    EXPECT_EQ(FindChild<QPlainTextEdit>(*next, kInputPane)->font().family(), QStringLiteral("ＭＳ ゴシック"));
}

TEST_F(SettingsWindowTest, WithoutSaveStatusTheNextRunStartsFromTheDefaults) {
    State().Options.InputSort = true;
    window->setGeometry(10, 10, 300, 300);
    ASSERT_TRUE(window->close());
    QByteArray bytes = FileBytes();
    // The file is written even without SaveStatus, but with no options, position or fonts in it.
    EXPECT_TRUE(bytes.startsWith("[PROGRAM]\r\nName="));
    EXPECT_FALSE(bytes.contains("[MODE]") || bytes.contains("[POSITION]") || bytes.contains("[FONT]"));

    // A hand-edited rectangle on no screen comes back centred on the primary screen.
    QFile file(Path());
    // Appended, so that the part written by the program stays in front of the edited section.
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The size is sound, 500 by 400 (-8500 less -9000, -8600 less -9000), and is kept; just the
    // place is replaced. State=9 is no known state and must open a normal window.
    file.write("[POSITION]\r\nLeft=-9000\r\nTop=-9000\r\nRight=-8500\r\nBottom=-8600\r\nState=9\r\n");
    file.close();
    auto next = NextRun();
    EXPECT_FALSE(next->Host().State().Options.InputSort);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(next->frameGeometry().size(), QSize(500, 400));
    EXPECT_EQ(next->frameGeometry().center(), screen.center());
    EXPECT_FALSE(next->isMaximized() || next->isMinimized());
}

}  // namespace
}  // namespace nanakamado::ui::testing
