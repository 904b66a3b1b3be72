#include "ui/extract_command.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "extract/katakana_extractor.h"
#include "ui/main_window.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {

void RunExtract(MainWindow& window) {
    WindowWidgets& w = window.Widgets();
    AppState& state = window.State();
    const OperationScope scope = window.BeginOperation();

    window.EnableInputPane(false);
    window.EnableWordPane(false);
    window.EnableGenerateControls(false);
    window.EnableResultPane(false);
    ClearPane(w.wordPane);
    window.Novelty().ClearResults();
    for (int i = 1; i < 4; ++i) window.SetPanel(i, QString());
    if (PaneLineCount(w.inputPane) == 0) {
        window.EnableInputPane(true);
        return;
    }

    w.abortExtractButton->setEnabled(true);
    w.abortExtractButton->show();
    w.abortExtractButton->raise();
    state.AbortRequested = false;
    const QString source = SourceDisplayName(state);
    window.SetPanel(3, source.isEmpty() ? QStringLiteral("抽出中...") : source + QStringLiteral(" から抽出中..."));

    KatakanaExtractor extractor;
    std::vector<std::u16string> found;
    const auto flush = [&] {
        if (found.empty()) return;
        QStringList batch;
        batch.reserve(static_cast<qsizetype>(found.size()));
        for (const auto& word : found) batch.append(QString::fromStdU16String(word));
        found.clear();
        AppendPaneLines(w.wordPane, batch);
    };
    EventPump pump(flush, [&] { return !scope.Superseded() && !state.AbortRequested; });

    DisplayedLines lines(w.inputPane, window.InputBreaks());
    QString line;
    // Adding words to the pane costs more than finding them: a slice also ends after a batch's worth.
    constexpr std::size_t kWordsPerSlice = 1500;
    while (lines.Next(line)) {
        extractor.AddLine(line.toStdU16String(), found);
        if (!(found.size() >= kWordsPerSlice ? pump.Pump() : pump())) break;
    }
    if (scope.Superseded()) {
        // A newer command has taken the panes over; only this run's abort button is left to tidy.
        w.abortExtractButton->hide();
        return;
    }

    extractor.Finish(found);
    flush();
    if (state.Settings.InputSort) SortPaneLines(w.wordPane);
    window.SetPanel(1, QStringLiteral("%1個").arg(PaneLineCount(w.wordPane)));
    window.SetPanel(
        3, source.isEmpty() ? QStringLiteral("抽出しました。") : source + QStringLiteral(" から抽出しました。"));
    window.EnableInputPane(true);
    window.EnableWordPane(true);
    window.EnableGenerateControls(true);
    window.EnableResultPane(false);
    w.abortExtractButton->setEnabled(false);
    w.abortExtractButton->hide();
    state.ModelCurrent = false;
}

}  // namespace nanakamado::ui
