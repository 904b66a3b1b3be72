#include "ui/generate_command.h"

#include <QPlainTextEdit>

#include "model/name_generator.h"
#include "ui/command_host.h"
#include "ui/name_novelty.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

// Counts the word pane into a new model. False when a newer command superseded the run.
bool Analyse(CommandHost& host, const OperationScope& scope) {
    AppState& state = host.State();
    host.ApplyPaneState(PaneState::Busy);
    state.AbortRequested = false;
    host.Novelty().ClearResults();
    host.SetStatus(StatusPanel::Words, QString());
    host.SetStatus(StatusPanel::Results, QString());
    SetMessageAboutSource(host, QStringLiteral("分析中..."), QStringLiteral(" から分析中..."));

    // The word pane is off while it is read, so it cannot change under the loop; the novelty
    // index of the walks is built in the same pass.
    NameModelBuilder builder;
    FoldedLineSet index;
    // Panel 1 shows the number of words being counted, at each slice like the other progress.
    const QString wordCount = CountText(PaneLineCount(host.WordPane()), CountUnit::Items);
    EventPump pump([&] { host.SetStatus(StatusPanel::Words, wordCount); },
                   [&] { return !scope.Superseded() && !state.AbortRequested; });
    const bool whole = ForEachPaneLine(host.WordPane(), [&](std::u16string_view line) {
        builder.AddLine(line);
        index.Add(line);
        return pump.PumpWhenDue();
    });
    if (scope.Superseded()) return false;
    if (whole) host.Novelty().SetWordIndex(std::move(index));
    // Lines are counted whole, so a stopped count still leaves every reachable row a way out.
    auto model = std::make_shared<NameModel>();
    builder.Finish(ModelLengthLimits(state.Options), *model);
    state.Model = std::move(model);
    host.SetStatus(StatusPanel::Words, wordCount);
    state.ModelCurrent = true;
    return true;
}

// Everything on again; the caller says how it ended.
void EndGeneration(CommandHost& host) {
    host.ApplyPaneState(PaneState::AllOn);
    host.ShowAbortButton(AbortButton::Generate, false);
    host.State().AbortRequested = false;
}

}  // namespace

void RunGenerate(CommandHost& host) {
    AppState& state = host.State();
    const OperationScope scope = host.BeginOperation();

    if (!state.ModelCurrent && !Analyse(host, scope)) return;
    const std::shared_ptr<const NameModel> model = state.Model;
    if (model->Empty()) {
        host.Novelty().ClearResults();
        host.SetStatus(StatusPanel::Results, QString());
        EndGeneration(host);
        host.SetStatus(StatusPanel::Message, QStringLiteral("抽出語がないため、生成できません。"));
        return;
    }

    host.ShowAbortButton(AbortButton::Generate, true);
    host.Novelty().ClearResults();
    host.SetStatus(StatusPanel::Results, QString());
    SetMessageAboutSource(host, QStringLiteral("生成中..."), QStringLiteral(" から生成中..."));

    EventPump pump([&] { host.FlushResults(); }, [&] { return !scope.Superseded() && !state.AbortRequested; });
    GenerateNames(
        model, static_cast<std::uint64_t>(state.GenerationCount), state.Random,
        [&](std::u16string_view candidate) { return host.Novelty().Taken(candidate); },
        [&](std::u16string name) {
            // The last walk of a superseded run still ends; its name belongs to no pane any more.
            if (!scope.Superseded()) host.Novelty().Note(QString::fromStdU16String(name));
        },
        [&](std::uint64_t, std::uint64_t) { return pump.PumpWhenDue(); });
    if (scope.Superseded()) {
        host.ShowAbortButton(AbortButton::Generate, false);
        return;
    }

    host.FlushResults();
    if (state.Options.OutputSort) SortPaneLines(host.ResultPane());
    EndGeneration(host);
    SetMessageAboutSource(host, QStringLiteral("生成しました。"), QStringLiteral(" から生成しました。"));
}

}  // namespace nanakamado::ui
