// The main window's controls by what they do, each with the objectName the window gives it: a
// test step names the role, the lookup uses the name. Written out by hand, as the names the
// window must carry.
#pragma once

namespace nanakamado::ui::testing {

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
inline constexpr const char* kWordFont = "Font2";

// The result pane's context menu.
inline constexpr const char* kSortResults = "OutputSort3";
inline constexpr const char* kPopupCopyResults = "ClipP3";
inline constexpr const char* kPopupSaveResults = "SaveP3";
inline constexpr const char* kPopupPrintResults = "PrintP3";
inline constexpr const char* kClearResults = "Clear3";
inline constexpr const char* kResultFont = "Font3";

// The settings dialog's controls that the window tests reach.
inline constexpr const char* kMinLengthEdit = "Edit1";
inline constexpr const char* kInputSortBox = "InputSort2";
inline constexpr const char* kOutputSortBox = "OutputSort2";
inline constexpr const char* kCloseQueryBox = "CloseQuery2";
inline constexpr const char* kSaveStatusBox = "SaveStatus2";
inline constexpr const char* kWordFontButton = "Button21";
inline constexpr const char* kResultFontSample = "Panel3";
// The radio groups of the shortest and the longest length, for RadioItem.
inline constexpr int kMinLengthGroup = 1;
inline constexpr int kMaxLengthGroup = 2;

}  // namespace nanakamado::ui::testing
