// The settings dialog and the font chooser on their own, driven by object name.
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <tuple>

#include "scripted_dialogs.h"
#include "ui/font_chooser.h"
#include "widget_lookup.h"
#include "window_roles.h"

namespace nanakamado::ui {
namespace {

using testing::InWindowColour;
using testing::RadioItem;
using namespace testing::dialog_roles;

// The text a screen reader would get for the widget, by default its name. A widget without an
// accessible interface gives an empty string, so the checks on it fail with a message instead of a
// crash on a null pointer.
QString AccessibleText(QWidget* widget, QAccessible::Text kind = QAccessible::Name) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(kind) : QString();
}

// GoogleTest builds a new fixture for each test, so every test starts from a dialog that has been
// neither filled nor shown.
class SettingsDialogTest : public ::testing::Test {
protected:
    template <typename T>
    T* Find(const char* name) const {
        return testing::FindChild<T>(dialog, name);
    }
    // Three equal choices, one for each pane, with the size in pixels and the colour left at its
    // default. Because they start equal, a change to one sample stands out against the other two.
    std::array<PaneFontChoice, 3> Fonts() const {
        QFont font(QStringLiteral("ＭＳ ゴシック"));
        font.setPixelSize(12);
        return {PaneFontChoice{font}, PaneFontChoice{font}, PaneFontChoice{font}};
    }

    SettingsDialog dialog;
};

// Pins the layout to the pixel. geometry() is relative to the parent widget, so the numbers of
// nested controls are not dialog coordinates. The button strip starts at 282 and is 41 high, which
// ends it at 323, the height of the dialog.
TEST_F(SettingsDialogTest, FixedLayoutAsDesigned) {
    EXPECT_EQ(dialog.objectName(), QString::fromLatin1(kSettingsDialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(dialog.size(), QSize(295, 323));
    // Equal minimum and maximum sizes keep the user from resizing the dialog; the fixed
    // coordinates below depend on that.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dialog.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(dialog.font().pixelSize(), 12);
    struct Place {
        const char* name;
        QRect rect;
    };
    const Place places[] = {
        {kPages, {3, 3, 289, 276}},
        {kMinLengthChoice, {3, 10, 133, 119}},
        {kMinLengthEdit, {28, 62, 30, 20}},
        {kMinLengthSpin, {58, 62, 16, 20}},
        {kMaxLengthChoice, {145, 10, 133, 119}},
        {kMaxLengthEdit, {171, 62, 30, 20}},
        {kMaxLengthSpin, {201, 62, 16, 20}},
        {kSortGroup, {3, 133, 275, 57}},
        {kCloseGroup, {3, 196, 275, 50}},
        {kButtonStrip, {0, 282, 295, 41}},
        {kOkButton, {28, 3, 97, 33}},
        {kCancelButton, {164, 3, 97, 33}},
        {kInputFontGroup, {3, 11, 275, 110}},
        {kInputFontSample, {18, 26, 97, 39}},
        {kInputFontButton, {18, 73, 97, 26}},
        {kWordFontGroup, {3, 130, 134, 111}},
        {kWordFontSample, {16, 26, 99, 42}},
        {kWordFontButton, {18, 76, 97, 25}},
        {kResultFontGroup, {143, 130, 135, 111}},
        {kResultFontSample, {14, 26, 107, 42}},
        {kResultFontButton, {14, 76, 107, 25}},
    };
    for (const auto& place : places) EXPECT_EQ(Find<QWidget>(place.name)->geometry(), place.rect) << place.name;
    // For the check boxes just the position is pinned; their width and height may follow the
    // caption and the font.
    const QPoint checks[] = {{22, 24}, {150, 24}, {22, 16}, {150, 16}};
    const char* boxes[] = {kInputSortBox, kOutputSortBox, kCloseQueryBox, kSaveStatusBox};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Find<QCheckBox>(boxes[i])->pos(), checks[i]) << boxes[i];
    // The six ideographic spaces push 字 to the right and leave a gap for the edit and its spin
    // buttons, which sit there side by side, 30 + 16 pixels wide.
    EXPECT_EQ(RadioItem(dialog, kMinLengthGroup, 1)->text(), QString(6, QChar(0x3000)) + QStringLiteral("字"));
    EXPECT_EQ(Find<QTabWidget>(kPages)->currentIndex(), 0);
    EXPECT_TRUE(Find<QPushButton>(kOkButton)->isDefault());
}

TEST_F(SettingsDialogTest, EveryControlHasAJapaneseName) {
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // Unnamed widgets and the helpers that Qt creates under names starting with qt_ are not
        // controls of this dialog, so they need no Japanese name. A control without an object name
        // is skipped here too.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QString name = AccessibleText(widget);
        EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
        // U+3000 and above takes in kana, kanji and full-width forms. One such character is
        // enough, so a caption that mixes in Latin letters passes; OK is the one name accepted
        // without any.
        const bool japanese =
            std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x3000; }) || name == "OK";
        EXPECT_TRUE(japanese) << widget->objectName().toStdString() << " " << name.toStdString();
    }
}

TEST_F(SettingsDialogTest, TabGoesThroughTheFirstPageInReadingOrder) {
    // With the number box chosen in both groups every stop is open.
    AppSettings settings;
    // Tab passes over disabled widgets, so the number boxes and spin buttons become stops when
    // item 1 is chosen in both groups.
    settings.MinIndex = kLengthFixed;
    settings.MaxIndex = kLengthFixed;
    dialog.Fill(settings, 0, 0, Fonts());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Activation arrives asynchronously, and without an active window QApplication::focusWidget()
    // can be null. The test stops here instead of sending keys to a null widget below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The walk starts on the item that the expected list ends with, so the 13 presses must come
    // full circle.
    RadioItem(dialog, kMinLengthGroup, 1)->setFocus(Qt::TabFocusReason);
    QStringList stops;
    for (int i = 0; i < 13; ++i) {
        // Each press goes to whatever has the focus at that moment. A control that swallowed Tab
        // would therefore show up as a repeated name in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops.append(QApplication::focusWidget()->objectName());
    }
    // A radio group takes one stop, on its checked item, which is why items 0 and 2 of the two
    // groups do not appear.
    const char* const expected[] = {kMinLengthEdit, kMinLengthSpin, kMaxLengthFixedItem, kMaxLengthEdit, kMaxLengthSpin,
                                    kInputSortBox,  kOutputSortBox, kCloseQueryBox,      kSaveStatusBox, kOkButton,
                                    kCancelButton,  kPageTabs,      kMinLengthFixedItem};
    QStringList names;
    for (const char* name : expected) names.append(QString::fromLatin1(name));
    // Comparing the joined names checks the order in one step and prints both complete walks when
    // they differ.
    EXPECT_EQ(stops.join(u' ').toStdString(), names.join(u' ').toStdString());
}

TEST_F(SettingsDialogTest, NumberBoxRule) {
    // At creation: item 0 in both groups, boxes disabled and grey.
    for (const char* edit : {kMinLengthEdit, kMaxLengthEdit}) {
        EXPECT_FALSE(Find<QLineEdit>(edit)->isEnabled());
        EXPECT_FALSE(InWindowColour(Find<QLineEdit>(edit)));
    }
    struct Case {
        int item;
        bool on;
    };
    // Starting from item 0, the sequence 1, 2, 1, 0 enters item 1 from both sides and leaves it
    // towards both sides, so each change that switches the box on or off is covered.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{1, true}, Case{0, false}}) {
        for (const auto& [g, edit, upDown] : {std::tuple{kMinLengthGroup, kMinLengthEdit, kMinLengthSpin},
                                              std::tuple{kMaxLengthGroup, kMaxLengthEdit, kMaxLengthSpin}}) {
            // click() goes the way of a user's click and emits clicked as well as toggled, which
            // setChecked() would not.
            RadioItem(dialog, g, c.item)->click();
            EXPECT_EQ(Find<QLineEdit>(edit)->isEnabled(), c.on) << g << " item " << c.item;
            EXPECT_EQ(InWindowColour(Find<QLineEdit>(edit)), c.on) << g << " item " << c.item;
            EXPECT_EQ(Find<QWidget>(upDown)->isEnabled(), c.on) << g << " item " << c.item;
        }
    }
}

TEST_F(SettingsDialogTest, SpinRangesKeysAndTypedNumbers) {
    AppSettings settings;
    settings.MinIndex = kLengthFixed;
    settings.MaxIndex = kLengthFixed;
    dialog.Fill(settings, 0, 0, Fonts());
    auto* edit1 = Find<QLineEdit>(kMinLengthEdit);
    // The settings above leave the positions alone, so this 3 is the default of AppSettings.
    EXPECT_EQ(edit1->text(), QStringLiteral("3"));
    // Steps stop at the ends of the range, without wrapping around.
    for (int i = 0; i < 10; ++i) QTest::keyClick(edit1, Qt::Key_Up);
    // Ten steps up from 3 would give 13; the upper end of this range holds the position at 8.
    EXPECT_EQ(dialog.MinSpin()->Position(), 8);
    // Ten steps down from 8 would give -2; the lower end holds it at 2.
    for (int i = 0; i < 10; ++i) dialog.MinSpin()->Step(-1);
    EXPECT_EQ(edit1->text(), QStringLiteral("2"));
    // A single step that is too large is cut to the end of the range and not refused: 3 + 40
    // becomes 32.
    dialog.MaxSpin()->Step(40);
    EXPECT_EQ(Find<QLineEdit>(kMaxLengthEdit)->text(), QStringLiteral("32"));
    QTest::keyClick(Find<QLineEdit>(kMaxLengthEdit), Qt::Key_Down);
    EXPECT_EQ(dialog.MaxSpin()->Position(), 31);

    // Typed text, each time over the position 3 that the dialog was filled with.
    struct Typed {
        const char* text;
        int position;
    };
    // With a range of 2 to 8, the 9 and the 1 are outside, while x, 2.5 and the empty text are not
    // whole numbers; all of these fall back to 3. A leading space is tolerated. The 2.5 passes
    // through a valid 2 while it is typed and still ends at 3, so the finished text counts and not
    // its last valid beginning.
    const Typed typed[] = {{"5", 5}, {"8", 8}, {"9", 3}, {"1", 3}, {"x", 3}, {"2.5", 3}, {"", 3}, {" 2", 2}};
    for (const auto& t : typed) {
        // Filling again puts the position back to 3. Without it a rejected text would fall back to
        // the number of the case before.
        dialog.Fill(settings, 0, 0, Fonts());
        edit1->selectAll();
        // The box is emptied by a key of its own, because the case with the empty text types
        // nothing at all.
        QTest::keyClick(edit1, Qt::Key_Delete);
        QTest::keyClicks(edit1, QString::fromLatin1(t.text));
        EXPECT_EQ(dialog.MinSpin()->Position(), t.position) << t.text;
        QTest::keyClick(edit1, Qt::Key_Up);
        // The step starts from the position and not from the visible text: after the rejected 9 it
        // goes from 3 to 4, and after 8 it stays at 8.
        EXPECT_EQ(edit1->text(), QString::number(std::min(t.position + 1, 8))) << t.text;
    }
}

// The two groups get different indexes and positions, so a mix-up between the fields of the
// shortest and the longest length would show.
TEST_F(SettingsDialogTest, FillAndStoreIntoCarryEveryField) {
    AppSettings settings;
    settings.MinIndex = kLengthFixed;
    settings.MaxIndex = kLengthNoLimit;
    settings.MinPosition = 8;
    settings.MaxPosition = 3;
    settings.InputSort = true;
    settings.CloseQuery = true;
    // The 4 and the 9 are the estimated lengths; they appear in the caption of item 0 of the first
    // and the second group.
    dialog.Fill(settings, 4, 9, Fonts());
    EXPECT_EQ(RadioItem(dialog, kMinLengthGroup, 0)->text(), QStringLiteral("抽出語から推定(4)"));
    EXPECT_EQ(AccessibleText(RadioItem(dialog, kMaxLengthGroup, 0)), QStringLiteral("抽出語から推定(9)"));
    EXPECT_EQ(AccessibleText(Find<QLineEdit>(kMinLengthEdit), QAccessible::Value), QStringLiteral("8"));
    EXPECT_TRUE(Find<QLineEdit>(kMinLengthEdit)->isEnabled());
    // Without a limit the second box is disabled, but its position 3 is still carried through and
    // stored below.
    EXPECT_FALSE(Find<QLineEdit>(kMaxLengthEdit)->isEnabled());

    // A fresh target with a folder set shows that storing writes the dialog's own fields and
    // leaves the others as they are.
    AppSettings back;
    back.OpenFolder = u"/kept/";
    dialog.StoreInto(back);
    EXPECT_EQ(back.MinIndex, kLengthFixed);
    EXPECT_EQ(back.MaxIndex, kLengthNoLimit);
    // The shortest length 8 is above the longest length 3; the dialog stores both and does not set
    // one against the other.
    EXPECT_EQ(back.MinPosition, 8);
    EXPECT_EQ(back.MaxPosition, 3);
    EXPECT_TRUE(back.InputSort);
    EXPECT_FALSE(back.OutputSort);
    EXPECT_FALSE(back.SaveStatus);
    EXPECT_TRUE(back.CloseQuery);
    EXPECT_EQ(back.OpenFolder, u"/kept/");

    // A hand-edited index outside 0–2 selects nothing and is kept; positions outside the range are clamped.
    settings.MinIndex = 7;
    settings.MaxPosition = 99;
    dialog.Fill(settings, 0, 0, Fonts());
    // The target already holds the 7, so this shows that storing does not replace it. The 99 comes
    // back as 32, the upper end of the second range.
    dialog.StoreInto(settings);
    EXPECT_EQ(settings.MinIndex, 7);
    EXPECT_EQ(settings.MaxPosition, 32);
}

// Clicks the button of the word pane, whose font has index 1, and checks that the fonts at 0 and 2
// stay as they were.
TEST_F(SettingsDialogTest, FontButtonsChangeOnlyTheirSample) {
    std::array<PaneFontChoice, 3> fonts = Fonts();
    dialog.Fill(AppSettings{}, 0, 0, fonts);
    // Differs from the starting font in face, size unit and weight, so a sample that took over
    // just part of the choice would fail the comparison.
    QFont chosen(QStringLiteral("IPAPGothic"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    std::vector<QString> startFaces;
    testing::ScriptedDialogs dialogs;
    dialog.SetDialogs(&dialogs);
    // Answers in place of the chooser and notes the face it was started from, so the test also
    // sees that the chooser opens on the font of the sample.
    dialogs.onChooseFont = [&](const PaneFontChoice& start) -> std::optional<PaneFontChoice> {
        startFaces.push_back(start.font.family());
        return PaneFontChoice{chosen, PlainColour(255, 0, 0)};
    };
    Find<QPushButton>(kWordFontButton)->click();
    // One entry means that one click opened the chooser exactly once.
    EXPECT_EQ(startFaces, std::vector<QString>{QStringLiteral("ＭＳ ゴシック")});
    EXPECT_EQ(dialog.ChosenFonts()[1].font, chosen);
    EXPECT_EQ(dialog.ChosenFonts()[1].colour, PlainColour(255, 0, 0));
    EXPECT_EQ(Find<QLabel>(kWordFontSample)->font(), chosen);
    // The dialog is not shown in this test, so the label is polished by hand; until then its
    // palette need not hold the final colour.
    Find<QLabel>(kWordFontSample)->ensurePolished();
    EXPECT_EQ(Find<QLabel>(kWordFontSample)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(dialog.ChosenFonts()[0].font, fonts[0].font);
    EXPECT_EQ(dialog.ChosenFonts()[2].font, fonts[2].font);
    // Cancelled: the sample stays.
    dialogs.onChooseFont = nullptr;
    Find<QPushButton>(kWordFontButton)->click();
    EXPECT_EQ(dialog.ChosenFonts()[1].font, chosen);
}

// Tests the font chooser without the settings dialog around it. The chooser is built once per test
// and may be started several times in it.
class FontColourDialogTest : public ::testing::Test {
protected:
    // The pane font as designed: a Windows face that is not installed here, 12 pixels, in the
    // window-text colour; bold, so that a style is there to keep.
    static PaneFontChoice DesignFont() {
        QFont font(QStringLiteral("ＭＳ ゴシック"));
        font.setPixelSize(12);
        font.setBold(true);
        return {font, kColourWindowText};
    }
    // Selecting everything first makes the typed text replace the old one. An empty text would
    // type nothing and leave the field unchanged, so emptying a field needs the Delete key
    // instead.
    static void Retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The row is scrolled into view first, because visualItemRect() is in viewport coordinates and
    // a row out of sight would put the click outside the list. The click goes to the viewport,
    // which is the widget that gets mouse events in an item view. The tests show the chooser
    // before they call this.
    static void ClickRow(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Gives -1 for a face that is not in the list, so a test can stop before it clicks on an item
    // that does not exist.
    static int Row(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.front());
    }

    FontColourDialog chooser;
};

TEST_F(FontColourDialogTest, ShowsTheStartFontAsTheFileNamesIt) {
    chooser.Start(DesignFont());
    chooser.show();
    EXPECT_EQ(chooser.FaceField()->text(), QStringLiteral("ＭＳ ゴシック"));
    ASSERT_NE(chooser.FaceList()->currentItem(), nullptr);  // in the list though not installed
    EXPECT_EQ(chooser.FaceList()->currentItem()->text(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(chooser.StyleList()->currentItem()->text(), QStringLiteral("太字"));
    // The field shows points while the font is set in pixels: 12 pixels at 96 dots per inch are 12
    // × 72 / 96 = 9 points.
    EXPECT_EQ(chooser.SizeField()->text(), QStringLiteral("9"));
    EXPECT_EQ(chooser.SizeList()->currentItem()->text(), QStringLiteral("9"));
    // The styles the file can hold, in Japanese, each once; a Japanese sample.
    QStringList styles;
    for (int i = 0; i < chooser.StyleList()->count(); ++i) styles.append(chooser.StyleList()->item(i)->text());
    EXPECT_EQ(styles, (QStringList{QStringLiteral("標準"), QStringLiteral("斜体"), QStringLiteral("太字"),
                                   QStringLiteral("太字 斜体")}));
    EXPECT_EQ(chooser.Sample()->text(), QStringLiteral("あア亜Aa"));
    EXPECT_EQ(chooser.Sample()->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(chooser.Sample()->font().bold());
    // Untouched, everything comes back as it went in: the face's name, the pixels, the reference colour.
    const PaneFontChoice back = chooser.Result();
    EXPECT_EQ(back.font, DesignFont().font);
    // QFont keeps its size either in pixels or in points, and pixelSize() is -1 for a size in
    // points. The 9 that is displayed must therefore not be written back into an untouched font.
    EXPECT_EQ(back.font.pixelSize(), 12);
    EXPECT_EQ(back.colour, kColourWindowText);
}

// Each block starts the same chooser again from the same font, so whatever an earlier block
// changed has to be gone after Start().
TEST_F(FontColourDialogTest, OneChangeChangesOneThing) {
    chooser.show();
    {
        SCOPED_TRACE("size");
        chooser.Start(DesignFont());
        Retype(chooser.SizeField(), QStringLiteral("14"));
        const QFont font = chooser.Result().font;
        EXPECT_EQ(font.family(), QStringLiteral("ＭＳ ゴシック"));
        // A typed size is taken as points, so this change also moves the font from pixels to
        // points.
        EXPECT_EQ(font.pointSize(), 14);
        EXPECT_TRUE(font.bold());
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
        EXPECT_EQ(chooser.Result().colour, kColourWindowText);
    }
    {
        SCOPED_TRACE("style");
        chooser.Start(DesignFont());
        // The rows are plain, italic, bold, and bold with italic. Row 1 is italic alone, so the
        // bold of the starting font has to go.
        ClickRow(chooser.StyleList(), 1);
        const QFont font = chooser.Result().font;
        EXPECT_TRUE(font.italic());
        EXPECT_FALSE(font.bold());
        EXPECT_EQ(font.family(), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(font.pixelSize(), 12);
        ClickRow(chooser.StyleList(), 3);
        EXPECT_TRUE(chooser.Result().font.italic() && chooser.Result().font.bold());
    }
    {
        SCOPED_TRACE("face from the list");
        chooser.Start(DesignFont());
        const int row = Row(chooser.FaceList(), QStringLiteral("DejaVu Sans"));
        // Needs DejaVu Sans on the machine that runs the test; without it the row is -1 and there
        // is nothing to click.
        ASSERT_GE(row, 0);
        ClickRow(chooser.FaceList(), row);
        EXPECT_EQ(chooser.FaceField()->text(), QStringLiteral("DejaVu Sans"));
        const QFont font = chooser.Result().font;
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(font.pixelSize(), 12);
    }
    {
        SCOPED_TRACE("face typed");
        chooser.Start(DesignFont());
        // An unfinished name in lower case is enough: the final m rules out DejaVu Sans and leads
        // on to DejaVu Sans Mono.
        Retype(chooser.FaceField(), QStringLiteral("dejavu sans m"));
        EXPECT_EQ(chooser.FaceList()->currentItem()->text(), QStringLiteral("DejaVu Sans Mono"));  // follows the typing
    }
    {
        SCOPED_TRACE("effects");
        chooser.Start(DesignFont());
        // The starting font has neither effect, so one click on each box switches it on.
        chooser.UnderlineBox()->click();
        chooser.StrikeOutBox()->click();
        const QFont font = chooser.Result().font;
        EXPECT_TRUE(font.underline() && font.strikeOut() && font.bold());
        EXPECT_EQ(font.family(), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_TRUE(chooser.Sample()->font().underline());
    }
}

TEST_F(FontColourDialogTest, TheColourChangesOnlyWhenTheUserPicksOne) {
    chooser.Start(DesignFont());
    QListWidget* colours = chooser.ColourList();
    chooser.show();
    // One row for each classic colour and no extra row for the window-text colour the chooser
    // starts with.
    ASSERT_EQ(colours->count(), kClassicColourCount);
    // Tabbing into the list makes a row current but picks nothing.
    QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent straight to the list, so the check does not depend on whether the test window is really
    // active.
    QApplication::sendEvent(colours, &tabIn);
    EXPECT_EQ(chooser.Result().colour, kColourWindowText);

    ClickRow(colours, 9);
    EXPECT_EQ(colours->item(9)->text(), QStringLiteral("赤"));
    EXPECT_EQ(chooser.Result().colour, PlainColour(255, 0, 0));
    EXPECT_EQ(chooser.Sample()->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // A new start forgets the pick; a classic colour to start from is shown selected.
    chooser.Start({DesignFont().font, PlainColour(0, 0, 0x80)});
    // The starting colour is found by its value, 0, 0, 0x80, which is row 4; the red picked before
    // no longer counts.
    EXPECT_EQ(colours->currentRow(), 4);
    EXPECT_EQ(chooser.Result().colour, PlainColour(0, 0, 0x80));

    // White has an edge that shows on a white list.
    const QImage white = colours->item(15)->icon().pixmap(16, 12).toImage();
    EXPECT_EQ(colours->item(15)->text(), QStringLiteral("白"));
    // In the 16 × 12 icon, (0, 0) is a corner on the edge and (8, 6) is in the middle, so the edge
    // must differ from white while the inside stays white.
    EXPECT_NE(white.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(white.pixelColor(8, 6), QColor(Qt::white));
}

// Each case spoils one field and leaves the other at its valid starting value, so the hint can be
// traced to that field.
TEST_F(FontColourDialogTest, OkRefusesAFaceOrSizeItCannotUseAndSaysWhy) {
    struct Case {
        const char* field;
        QString typed;
        QString hint;
    };
    const Case cases[] = {
        {"face", QStringLiteral("NoSuchFaceAnywhere"), QStringLiteral("一覧にあるフォント名を指定してください。")},
        {"face", QString(), QStringLiteral("一覧にあるフォント名を指定してください。")},
        {"size", QString(), QStringLiteral("サイズは 1 から 1638 までの整数で指定してください。")},
        {"size", QStringLiteral("0"), QStringLiteral("サイズは 1 から 1638 までの整数で指定してください。")},
    };
    chooser.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        chooser.Start(DesignFont());
        // Going through std::string compares the characters; == on two const char pointers would
        // compare addresses.
        QLineEdit* field = std::string(c.field) == "face" ? chooser.FaceField() : chooser.SizeField();
        field->setFocus();
        field->selectAll();
        if (c.typed.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, c.typed);
        // -1 is neither Accepted nor Rejected. If it is still there after Return, the chooser was
        // not closed with either answer.
        chooser.setResult(-1);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(chooser.result(), -1);
        EXPECT_TRUE(chooser.Hint()->isVisible());
        EXPECT_EQ(chooser.Hint()->text(), c.hint);
        // The focus must be in the field at fault, so the user can correct it at once.
        EXPECT_EQ(chooser.focusWidget(), field);
        // Typing again takes the hint away.
        QTest::keyClicks(field, QStringLiteral("1"));
        // NoSuchFaceAnywhere does not become a valid face by typing 1, so the hint goes with the
        // next key and does not wait for a valid value.
        EXPECT_FALSE(chooser.Hint()->isVisible());
    }
}

TEST_F(FontColourDialogTest, OneEscapeClosesTheWholeChooserAsCancel) {
    chooser.Start(DesignFont());
    chooser.show();
    // Something is typed first, so the single Escape has to close the chooser even in the middle
    // of an entry.
    QTest::keyClicks(chooser.FaceField(), QStringLiteral("IPA"));
    QTest::keyClick(chooser.FaceField(), Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
    // isVisible() is false for every child of a closed window. isHidden() is true just for a
    // widget that was hidden itself, so it tells whether Escape was spent on a part of the
    // chooser. The casts give both pointers the common type the list needs.
    for (QWidget* part : {static_cast<QWidget*>(chooser.FaceField()), static_cast<QWidget*>(chooser.FaceList())}) {
        EXPECT_FALSE(part->isHidden());  // nothing inside was hidden on its own
    }
}

TEST_F(FontColourDialogTest, EveryControlHasAJapaneseName) {
    chooser.Start(DesignFont());
    chooser.show();
    for (QWidget* w : chooser.findChildren<QWidget*>()) {
        // Leaves out what cannot take the focus, and the inner parts of scroll areas such as the
        // viewport; the list around them is checked itself.
        if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractScrollArea*>(w->parentWidget()) != nullptr)
            continue;
        EXPECT_FALSE(AccessibleText(w).isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    EXPECT_EQ(AccessibleText(chooser.FaceField()), QStringLiteral("フォント名"));
    EXPECT_EQ(AccessibleText(chooser.SizeField()), QStringLiteral("サイズ"));
    // The buttons say in Japanese what they do, on the screen and to a screen reader alike.
    QStringList captions;
    for (QPushButton* button : chooser.findChildren<QPushButton*>()) {
        captions << button->text() + QStringLiteral("/") + AccessibleText(button);
    }
    // Sorting makes the comparison independent of the order in which the buttons were created. The
    // exact list also shows that there are two buttons and no more.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("OK/OK"), QStringLiteral("キャンセル/キャンセル")}));
}

}  // namespace
}  // namespace nanakamado::ui
