/*
 * Rebuilds inserted text through AppendLineInBlocks when a line exceeds kMaxBlockLength; other
 * content takes Qt's own path.
 */
#include "ui/input_pane.h"

#include <QMimeData>
#include <algorithm>

#include "ui/pane_loading.h"

namespace nanakamado::ui {

void InputPane::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QString text = source->text();
    // CRLF must be replaced first: turning each CR into a line feed beforehand would make "a\r\nb"
    // three lines instead of two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    const bool longLine =
        std::any_of(lines.begin(), lines.end(), [](QStringView line) { return line.size() > kMaxBlockLength; });
    // Here the untouched source is passed on, since the base class handles line breaks itself.
    if (!longLine) return QPlainTextEdit::insertFromMimeData(source);
    QString held;
    held.reserve(text.size() + text.size() / kMaxBlockLength + 1);
    for (QStringView line : lines) {
        AppendLineInBlocks(held, std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()),
                                                     static_cast<std::size_t>(line.size())));
    }
    held.chop(1);  // the line break after the last line was not pasted
    insertPlainText(held);
}

}  // namespace nanakamado::ui
