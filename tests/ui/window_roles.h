// The controls of the main window and of the settings dialog by what they do, each with the
// objectName it carries: a test step names the role, the lookup uses the name. Written out by
// hand, as the names the controls must carry. The two windows use some of the same names for
// different controls (Panel1, Panel2, Button11, Button31), so each has a namespace of its own.
#pragma once

namespace nanakamado::ui::testing {

namespace window_roles {

// The window and its panes.
inline constexpr const char* kMainWindow = "Form1";
inline constexpr const char* kInputPane = "Memo1";
inline constexpr const char* kWordPane = "Memo2";
inline constexpr const char* kResultPane = "Memo3";
inline constexpr const char* kInputPanel = "Panel1";  // holds the input pane: its height is the split
inline constexpr const char* kWordColumn = "Panel2";  // holds the word pane: its width is the split
inline constexpr const char* kStatusBar = "StatusBar1";
// The status bar's panels, left to right: input lines, words, results, the last command's message.
inline constexpr const char* kStatusPanels[] = {"StatusPanel0", "StatusPanel1", "StatusPanel2", "StatusPanel3"};

// The buttons and the walk-count box.
inline constexpr const char* kExtractButton = "Button1";
inline constexpr const char* kExtractAbort = "Button11";
inline constexpr const char* kGenerateButton = "Button3";
inline constexpr const char* kGenerateAbort = "Button31";
inline constexpr const char* kWalkCountBox = "ComboBox3";

// The menus.
inline constexpr const char* kMenuBar = "MainMenu1";
inline constexpr const char* kFileMenu = "File1";
inline constexpr const char* kShortcutMenu = "S1";
inline constexpr const char* kOptionMenu = "Option1";
inline constexpr const char* kHelpMenu = "Help1";
inline constexpr const char* kOverflowMenu = "OverflowMenu";  // the menu bar's own, for menus that do not fit
inline constexpr const char* kInputPopup = "PopupMenu1";
inline constexpr const char* kWordPopup = "PopupMenu2";
inline constexpr const char* kResultPopup = "PopupMenu3";

// The menu bar's items.
inline constexpr const char* kMenuNew = "New1";
inline constexpr const char* kMenuReadNew = "Read1";
inline constexpr const char* kMenuReadAppend = "OpenTxt1";
inline constexpr const char* kMenuExtract = "Select1";
inline constexpr const char* kMenuSaveWords = "Save2";
inline constexpr const char* kMenuGenerate = "Generate2";
inline constexpr const char* kMenuCopyResults = "Clip3";
inline constexpr const char* kMenuSaveResults = "Save3";
inline constexpr const char* kMenuPrintResults = "Print3";
inline constexpr const char* kRegisterDesktop = "DeskTop";
inline constexpr const char* kRegisterStartup = "StartUp";
inline constexpr const char* kRegisterPrograms = "M1";
inline constexpr const char* kMenuExit = "Exit1";
inline constexpr const char* kSettingsItem = "Setting1";
inline constexpr const char* kShowHelp = "Help2";
inline constexpr const char* kShowAbout = "About1";
inline constexpr const char* kOpenHomePage = "Site1";

// The input pane's context menu.
inline constexpr const char* kPopupNew = "NewP1";
inline constexpr const char* kPopupReadNew = "ReadP1";
inline constexpr const char* kPopupReadAppend = "OpenP1";
inline constexpr const char* kPopupExtract = "SelectP1";
inline constexpr const char* kInputCut = "CutP1";
inline constexpr const char* kInputCopy = "CopyP1";
inline constexpr const char* kInputPaste = "PasteP1";
inline constexpr const char* kInputSelectAll = "SelectAllP1";
inline constexpr const char* kInputFont = "Font1";

// The word pane's context menu.
inline constexpr const char* kSortWords = "InputSort3";
inline constexpr const char* kPopupSaveWords = "SaveP2";
inline constexpr const char* kClearWords = "Clear2";
inline constexpr const char* kPopupGenerate = "GenerateP2";
inline constexpr const char* kWordCut = "CutP2";
inline constexpr const char* kWordCopy = "CopyP2";
inline constexpr const char* kWordPaste = "PasteP2";
inline constexpr const char* kWordSelectAll = "SelectAllP2";
inline constexpr const char* kWordFont = "Font2";

// The result pane's context menu.
inline constexpr const char* kSortResults = "OutputSort3";
inline constexpr const char* kPopupCopyResults = "ClipP3";
inline constexpr const char* kPopupSaveResults = "SaveP3";
inline constexpr const char* kPopupPrintResults = "PrintP3";
inline constexpr const char* kClearResults = "Clear3";
inline constexpr const char* kResultCut = "Cut1";
inline constexpr const char* kResultCopy = "Copy1";
inline constexpr const char* kResultPaste = "Paste1";
inline constexpr const char* kResultSelectAll = "A1";
inline constexpr const char* kResultFont = "Font3";

// The separators, named after the item they stand above.
inline constexpr const char* kSeparatorAboveExtract = "N8";
inline constexpr const char* kSeparatorAboveCopyResults = "N3";
inline constexpr const char* kSeparatorAboveShortcuts = "N1";
inline constexpr const char* kSeparatorAboveHomePage = "N2";
inline constexpr const char* kSeparatorAbovePopupExtract = "N5";
inline constexpr const char* kSeparatorAboveInputCut = "N7";
inline constexpr const char* kSeparatorAboveInputFont = "N9";
inline constexpr const char* kSeparatorAbovePopupGenerate = "N4";
inline constexpr const char* kSeparatorAboveWordCut = "N10";
inline constexpr const char* kSeparatorAboveWordFont = "N11";
inline constexpr const char* kSeparatorAboveResultCut = "N6";
inline constexpr const char* kSeparatorAboveResultFont = "N12";

}  // namespace window_roles

namespace dialog_roles {

inline constexpr const char* kSettingsDialog = "Form2";
inline constexpr const char* kPages = "PageControl1";
inline constexpr const char* kPageTabs = "PageTabs";
inline constexpr const char* kButtonStrip = "Panel0";
inline constexpr const char* kOkButton = "BitBtn1";
inline constexpr const char* kCancelButton = "BitBtn2";

// The settings page: the shortest and the longest length, each a radio group with a number box
// and its spin buttons.
inline constexpr const char* kMinLengthChoice = "RadioGroup1";
inline constexpr const char* kMinLengthEdit = "Edit1";
inline constexpr const char* kMinLengthSpin = "UpDown1";
inline constexpr const char* kMinLengthFixedItem = "RadioGroup1Item1";
inline constexpr const char* kMaxLengthChoice = "RadioGroup2";
inline constexpr const char* kMaxLengthEdit = "Edit2";
inline constexpr const char* kMaxLengthSpin = "UpDown2";
inline constexpr const char* kMaxLengthFixedItem = "RadioGroup2Item1";
// The radio groups' numbers, for RadioItem.
inline constexpr int kMinLengthGroup = 1;
inline constexpr int kMaxLengthGroup = 2;
// The sort and close check boxes, each pair in its group box.
inline constexpr const char* kSortGroup = "GroupBox2";
inline constexpr const char* kInputSortBox = "InputSort2";
inline constexpr const char* kOutputSortBox = "OutputSort2";
inline constexpr const char* kCloseGroup = "GroupBox1";
inline constexpr const char* kCloseQueryBox = "CloseQuery2";
inline constexpr const char* kSaveStatusBox = "SaveStatus2";

// The font page: for each pane a group box with a sample and a button.
inline constexpr const char* kInputFontGroup = "GroupBox11";
inline constexpr const char* kInputFontSample = "Panel1";
inline constexpr const char* kInputFontButton = "Button11";
inline constexpr const char* kWordFontGroup = "GroupBox12";
inline constexpr const char* kWordFontSample = "Panel2";
inline constexpr const char* kWordFontButton = "Button21";
inline constexpr const char* kResultFontGroup = "GroupBox13";
inline constexpr const char* kResultFontSample = "Panel3";
inline constexpr const char* kResultFontButton = "Button31";

}  // namespace dialog_roles

// Window tests name the main window's roles without their namespace, the dialog's with it.
using namespace window_roles;

}  // namespace nanakamado::ui::testing
