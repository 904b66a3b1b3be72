// A pane's font as the user chooses it: the face, size and style in a QFont, and the colour as the
// settings file stores it, so that a system colour stays a reference to the palette.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

#include "settings/settings_file.h"

class QPalette;
class QWidget;

namespace nanakamado::ui {

struct PaneFontChoice {
    QFont font;
    std::uint32_t colour = kColourWindowText;
};

// The colour shown for a stored colour: a system colour is looked up in palette.
QColor ResolveColour(std::uint32_t colour, const QPalette& palette);

// The pane's font and colour (the window-text colour until one is set).
PaneFontChoice FontOf(const QWidget* pane);
// Sets the pane's font and text colour; the pane keeps the colour's stored form.
void SetFontOf(QWidget* pane, const PaneFontChoice& choice);

// The font's size in points; a font set in pixels (the design's 12) counts 96 pixels to the inch.
int PointSizeOf(const QFont& font);

// Between the stored form and a font; from keeps what the file does not hold (the style strategy).
PaneFontChoice ChoiceFromStored(const PaneFont& stored, const QFont& from);
PaneFont StoredFromChoice(const PaneFontChoice& choice);

}  // namespace nanakamado::ui
