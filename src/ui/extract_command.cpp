/*
 * Runs one extraction from the input pane to the word pane: displayed lines go through the
 * extractor into a buffer, which is appended to the pane in batches as the pump allows. A run ends
 * finished, aborted or superseded, and only a superseded one leaves the pane states alone.
 */
#include "ui/extract_command.h"

#include <QPlainTextEdit>

#include "extract/katakana_extractor.h"
#include "ui/command_host.h"
#include "ui/name_novelty.h"
#include "ui/pane_commands.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {

void RunExtract(CommandHost& host) {
    AppState& state = host.State();
    const OperationScope scope = host.BeginOperation();

    host.ApplyPaneState(PaneState::Busy);
    EmptyWordAndResultPanes(host);
    host.SetStatus(StatusPanel::Message, QString());
    if (PaneIsEmpty(host.InputPane())) {
        host.ApplyPaneState(PaneState::InputOnly);
        return;
    }

    host.ShowAbortButton(AbortButton::Extract, true);
    // Cleared before the loop, or a request left from an earlier run would stop this one.
    state.AbortRequested = false;
    SetMessageAboutSource(host, QStringLiteral("抽出中..."), QStringLiteral(" から抽出中..."));

    KatakanaExtractor extractor;
    std::vector<std::u16string> found;
    const auto flush = [&] {
        if (found.empty()) return;
        QStringList batch;
        batch.reserve(static_cast<qsizetype>(found.size()));
        for (const auto& word : found) batch.append(QString::fromStdU16String(word));
        found.clear();
        AppendPaneLines(host.WordPane(), batch);
    };
    EventPump pump(flush, [&] { return !scope.Superseded() && !state.AbortRequested; });

    DisplayedLines lines = host.InputDisplayedLines();
    QString line;
    // Adding words to the pane costs more than finding them: a slice also ends after a batch's worth.
    constexpr std::size_t kWordsPerSlice = 1500;
    while (lines.Next(line)) {
        extractor.AddLine(line.toStdU16String(), found);
        // With 1499 words waiting the pump decides whether a pause is due; at 1500 it must pump.
        // False from either ends the loop.
        if (!(found.size() >= kWordsPerSlice ? pump.PumpNow() : pump.PumpWhenDue())) break;
    }
    if (scope.Superseded()) {
        // A newer command has taken the panes over; only this run's abort button is left to tidy.
        host.ShowAbortButton(AbortButton::Extract, false);
        return;
    }

    // An abort also arrives here, so the words found so far are kept, counted and reported as a
    // full run's are.
    extractor.Finish(found);
    flush();
    if (state.Options.InputSort) SortPaneLines(host.WordPane());
    host.SetStatus(StatusPanel::Words, CountText(PaneLineCount(host.WordPane()), CountUnit::Items));
    SetMessageAboutSource(host, QStringLiteral("抽出しました。"), QStringLiteral(" から抽出しました。"));
    host.ApplyPaneState(PaneState::WordsReady);
    host.ShowAbortButton(AbortButton::Extract, false);
    // The word list has changed, so a model analysed earlier no longer matches it.
    state.ModelCurrent = false;
}

}  // namespace nanakamado::ui
