#include "ui/pane_font.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace nanakamado::ui {
namespace {

constexpr char kColourProperty[] = "paneFontColour";

// The palette role that stands for each system colour index; indices without one are text.
QPalette::ColorRole RoleOf(int index) {
    // Several indices share a role, so an index cannot be recovered from its role. 25 has no case
    // and, like anything outside 0 to 30, ends as Text.
    switch (index) {
        case 0: return QPalette::Button;           // scroll bar
        case 1: return QPalette::Window;           // desktop
        case 2: return QPalette::Highlight;        // active caption
        case 3: return QPalette::Mid;              // inactive caption
        case 4: return QPalette::Window;           // menu
        case 5: return QPalette::Base;             // window
        case 6: return QPalette::Shadow;           // window frame
        case 7: return QPalette::WindowText;       // menu text
        case 8: return QPalette::Text;             // window text
        case 9: return QPalette::HighlightedText;  // caption text
        case 10: return QPalette::Window;          // active border
        case 11: return QPalette::Window;          // inactive border
        case 12: return QPalette::Mid;             // application workspace
        case 13: return QPalette::Highlight;
        case 14: return QPalette::HighlightedText;
        case 15: return QPalette::Button;           // button face
        case 16: return QPalette::Dark;             // button shadow
        case 17: return QPalette::PlaceholderText;  // grey text
        case 18: return QPalette::ButtonText;
        case 19: return QPalette::WindowText;   // inactive caption text
        case 20: return QPalette::Light;        // button highlight
        case 21: return QPalette::Shadow;       // 3D dark shadow
        case 22: return QPalette::Midlight;     // 3D light
        case 23: return QPalette::ToolTipText;  // info text
        case 24: return QPalette::ToolTipBase;  // info background
        case 26: return QPalette::Link;         // hot light
        case 27: return QPalette::Highlight;    // gradient active caption
        case 28: return QPalette::Mid;          // gradient inactive caption
        case 29: return QPalette::Highlight;    // menu highlight
        case 30: return QPalette::Window;       // menu bar
        default: return QPalette::Text;
    }
}

}  // namespace

QColor ResolveColour(std::uint32_t colour, const QPalette& palette) {
    // Tested first, so that neither the special values nor the range check below can turn a system
    // colour into the plain text colour.
    if (IsSystemColour(colour)) return palette.color(QPalette::Active, RoleOf(SystemColourIndex(colour)));
    if (colour == kColourNone || colour == kColourDefault || colour > 0x00FFFFFFu) {
        return palette.color(QPalette::Active, QPalette::Text);
    }
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

PaneFontChoice FontOf(const QWidget* pane) {
    // Read from the property and not from the palette, which holds only the resolved colour and
    // cannot tell a system colour from a fixed one.
    const QVariant colour = pane->property(kColourProperty);
    return {pane->font(), colour.isValid() ? colour.value<std::uint32_t>() : kColourWindowText};
}

void SetFontOf(QWidget* pane, const PaneFontChoice& choice) {
    pane->setFont(choice.font);
    pane->setProperty(kColourProperty, QVariant::fromValue(choice.colour));
    QPalette palette = pane->palette();
    const QColor shown = ResolveColour(choice.colour, QApplication::palette());
    // The text's role alone: the scroll bars take the pane's palette too, and draw their arrows
    // in the window-text colour.
    for (auto group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, QPalette::Text, shown);
    pane->setPalette(palette);
}

PaneFontChoice ChoiceFromStored(const PaneFont& stored, const QFont& from) {
    QFont font = from;
    font.setFamily(QString::fromStdU16String(stored.Name));
    // A stored size of zero or less keeps the size of from; a positive one replaces it, even where
    // from was set in pixels.
    if (stored.Size > 0) font.setPointSize(stored.Size);
    font.setBold((stored.Style & kStyleBold) != 0);
    font.setItalic((stored.Style & kStyleItalic) != 0);
    font.setUnderline((stored.Style & kStyleUnderline) != 0);
    font.setStrikeOut((stored.Style & kStyleStrikeOut) != 0);
    return {font, stored.Color};
}

int PointSizeOf(const QFont& font) {
    // pointSize() is -1 for a font set in pixels. 12 pixels give 12 * 72 / 96 = 9 points; 10
    // pixels give 7.5, rounded to 8.
    return font.pointSize() > 0 ? font.pointSize() : static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
}

PaneFont StoredFromChoice(const PaneFontChoice& choice) {
    const QFont& font = choice.font;
    PaneFont stored;
    stored.Name = font.family().toStdU16String();
    stored.Size = PointSizeOf(font);
    // The record has one flag for weight, so anything above Normal counts as bold: a DemiBold font
    // comes back from ChoiceFromStored() as Bold.
    stored.Style = (font.weight() > QFont::Normal ? kStyleBold : 0) | (font.italic() ? kStyleItalic : 0) |
                   (font.underline() ? kStyleUnderline : 0) | (font.strikeOut() ? kStyleStrikeOut : 0);
    stored.Color = choice.colour;
    return stored;
}

}  // namespace nanakamado::ui
