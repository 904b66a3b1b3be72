#include "ui/extract_command.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "extract/katakana_extractor.h"
#include "ui/Unit1.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {

void RunExtract(TForm1& form) {
    FormWidgets& w = form.Widgets();
    AppState& state = form.State();
    const OperationScope scope = form.BeginOperation();

    form.EnableInputPane(false);
    form.EnableWordPane(false);
    form.EnableGenerateControls(false);
    form.EnableResultPane(false);
    ClearPane(w.Memo2);
    form.Novelty().ClearResults();
    for (int i = 1; i < 4; ++i) form.SetPanel(i, QString());
    if (PaneLineCount(w.Memo1) == 0) {
        form.EnableInputPane(true);
        return;
    }

    w.Button11->setEnabled(true);
    w.Button11->show();
    w.Button11->raise();
    state.AbortRequested = false;
    const QString source = SourceDisplayName(state);
    form.SetPanel(3, source.isEmpty() ? QStringLiteral("抽出中...") : source + QStringLiteral(" から抽出中..."));

    KatakanaExtractor extractor;
    std::vector<std::u16string> found;
    const auto flush = [&] {
        if (found.empty()) return;
        QStringList batch;
        batch.reserve(static_cast<qsizetype>(found.size()));
        for (const auto& word : found) batch.append(QString::fromStdU16String(word));
        found.clear();
        AppendPaneLines(w.Memo2, batch);
    };
    EventPump pump(flush, [&] { return !scope.Superseded() && !state.AbortRequested; });

    DisplayedLines lines(w.Memo1, form.InputBreaks());
    QString line;
    // Adding words to the pane costs more than finding them: a slice also ends after a batch's worth.
    constexpr std::size_t kWordsPerSlice = 1500;
    while (lines.Next(line)) {
        extractor.AddLine(line.toStdU16String(), found);
        if (!(found.size() >= kWordsPerSlice ? pump.Pump() : pump())) break;
    }
    if (scope.Superseded()) {
        // A newer command has taken the panes over; only this run's abort button is left to tidy.
        w.Button11->hide();
        return;
    }

    extractor.Finish(found);
    flush();
    if (state.Settings.InputSort) SortPaneLines(w.Memo2);
    form.SetPanel(1, QStringLiteral("%1個").arg(PaneLineCount(w.Memo2)));
    form.SetPanel(3, source.isEmpty() ? QStringLiteral("抽出しました。") : source + QStringLiteral(" から抽出しました。"));
    form.EnableInputPane(true);
    form.EnableWordPane(true);
    form.EnableGenerateControls(true);
    form.EnableResultPane(false);
    w.Button11->setEnabled(false);
    w.Button11->hide();
    state.ModelCurrent = false;
}

}  // namespace nanakamado::ui
