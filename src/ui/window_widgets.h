// The main window's controls, built with their design sizes, captions and accessible names.
#pragma once

#include <QString>
#include <array>

class QAbstractScrollArea;
class QComboBox;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace nanakamado::ui {

class StatusLabel;

struct WindowWidgets {
    QWidget* inputPanel = nullptr;  // holds the input pane; height set by OnResized
    QWidget* columns = nullptr;     // the word and result columns below the input pane
    QWidget* wordColumn = nullptr;  // width set by OnResized
    QWidget* wordStrip = nullptr;   // the word column's button strip
    QWidget* resultColumn = nullptr;
    QWidget* resultStrip = nullptr;  // the result column's button strip
    QPlainTextEdit* inputPane = nullptr;
    QPlainTextEdit* wordPane = nullptr;
    QPlainTextEdit* resultPane = nullptr;
    QPushButton* extractButton = nullptr;
    QPushButton* abortExtractButton = nullptr;
    QPushButton* generateButton = nullptr;
    QPushButton* abortGenerateButton = nullptr;
    QComboBox* walkCountBox = nullptr;
    QStatusBar* statusBar = nullptr;
    std::array<StatusLabel*, 4> statusPanels{};
};

// Design values of the layout.
inline constexpr int kDesignClientWidth = 511;
inline constexpr int kDesignClientHeight = 492;
inline constexpr int kStripHeight = 35;  // the word column's button strip
inline constexpr int kStatusBarHeight = 21;
inline constexpr int kStatusPanelWidth = 80;

// Builds the controls into window (as its central widget and status bar). The panels are
// placed by PlacePanels, which the window calls from OnResized.
WindowWidgets BuildWindowWidgets(QMainWindow* window);

// Input pane on top, word column (wordWidth) and result column below, inside a 1-pixel border.
void PlacePanels(const WindowWidgets& w, QWidget* client, int inputHeight, int wordWidth);

// The style sheet of framed groups, for the dialogs: each group's title stands on its frame line,
// so that the controls at their places inside stay clear of both (a style that puts the title
// above the line would run the line through them).
QString FramedGroupBoxStyle();

// Names the area's scroll bars for screen readers after the area: "入力ウィンドウの垂直スクロールバー".
void NameScrollBars(QAbstractScrollArea* area, const QString& areaName);

// Sets a pane's or the box's background: window colour when on, button-face colour when off.
void SetControlColour(QWidget* control, bool windowColour);
// Enables or disables a pane or the box, with its colour.
void SwitchControl(QWidget* control, bool on);

}  // namespace nanakamado::ui
