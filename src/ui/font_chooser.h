// The font chooser of a pane: Qt's font chooser with its effects (underline, strike-through)
// beside a list of the sixteen classic colours. The colour of the result changes only when the
// user picks one, so a system colour such as the window-text colour stays a reference.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "ui/pane_font.h"

class QFontDialog;
class QListWidget;

namespace nanakamado::ui {

class FontColourDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontColourDialog(QWidget* parent = nullptr);

    // The font and colour to start from.
    void Start(const PaneFontChoice& start);
    // What OK returns: the face, size and style chosen, and the colour only if the user changed it.
    PaneFontChoice Result() const;

    QFontDialog* FontPart() const { return fontPart_; }
    QListWidget* ColourList() const { return colours_; }

private:
    QFontDialog* fontPart_ = nullptr;
    QListWidget* colours_ = nullptr;
    PaneFontChoice start_;
    bool colourChanged_ = false;
    bool filling_ = false;
};

// Runs the chooser for a start font; nullopt when cancelled. Tests replace it.
using FontChooserRun = std::function<std::optional<PaneFontChoice>(QWidget* parent, const PaneFontChoice& start)>;

// The real chooser, shown modally.
std::optional<PaneFontChoice> RunFontColourDialog(QWidget* parent, const PaneFontChoice& start);

}  // namespace nanakamado::ui
