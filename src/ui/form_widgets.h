// The main window's controls, built with their design sizes, captions and accessible names.
#pragma once

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace nanakamado::ui {

struct FormWidgets {
    QWidget* Panel1 = nullptr;    // input pane's panel; height set by FormResize
    QWidget* Panel2 = nullptr;    // word column; width set by FormResize
    QWidget* Panel23 = nullptr;   // the two columns below the input pane
    QWidget* Panel3 = nullptr;    // result column
    QWidget* Panel13 = nullptr;   // word column's button strip
    QWidget* Panel4 = nullptr;    // result column's button strip
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button31 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 4> Panels{};  // status panels 0–3
};

// Design values of the layout.
inline constexpr int kDesignClientWidth = 511;
inline constexpr int kDesignClientHeight = 492;
inline constexpr int kStripHeight = 35;      // Panel13
inline constexpr int kStatusBarHeight = 21;
inline constexpr int kStatusPanelWidth = 80;

// Builds the controls into window (as its central widget and status bar). The panels are
// placed by PlacePanels, which the window calls from FormResize.
FormWidgets BuildFormWidgets(QMainWindow* window);

// Input pane on top, word column (wordWidth) and result column below, inside a 1-pixel border.
void PlacePanels(const FormWidgets& w, QWidget* client, int inputHeight, int wordWidth);

// Sets a pane's or the box's background: window colour when on, button-face colour when off.
void SetControlColour(QWidget* control, bool windowColour);
// Enables or disables a pane or the box, with its colour.
void SwitchControl(QWidget* control, bool on);

// The pane font and the window's own font, with the substitutes this platform has.
void InstallFontSubstitutions();

}  // namespace nanakamado::ui
