#include "ui/generate_command.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "model/name_generator.h"
#include "ui/main_window.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

QString WithSource(const AppState& state, const QString& plain, const QString& fromFile) {
    const QString source = SourceDisplayName(state);
    return source.isEmpty() ? plain : source + fromFile;
}

// Counts the word pane into a new model. False when a newer command superseded the run.
bool Analyse(MainWindow& window, const OperationScope& scope) {
    WindowWidgets& w = window.Widgets();
    AppState& state = window.State();
    window.EnableInputPane(false);
    window.EnableWordPane(false);
    window.EnableGenerateControls(false);
    window.EnableResultPane(false);
    state.AbortRequested = false;
    window.Novelty().ClearResults();
    window.SetPanel(1, QString());
    window.SetPanel(2, QString());
    window.SetPanel(3, WithSource(state, QStringLiteral("分析中..."), QStringLiteral(" から分析中...")));

    // The word pane is off while it is read, so it cannot change under the loop; the novelty
    // index of the walks is built in the same pass.
    NameModelBuilder builder;
    FoldedLineSet index;
    EventPump pump({}, [&] { return !scope.Superseded() && !state.AbortRequested; });
    bool whole = true;
    for (QTextBlock block = w.wordPane->document()->begin(); block.isValid() && !IsFinalEmptyBlock(block);
         block = block.next()) {
        const std::u16string line = block.text().toStdU16String();
        builder.AddLine(line);
        index.Add(line);
        if (!pump()) {
            whole = false;
            break;
        }
    }
    if (scope.Superseded()) return false;
    if (whole) window.Novelty().SetWordIndex(std::move(index));
    // Lines are counted whole, so a stopped count still leaves every reachable row a way out.
    auto model = std::make_shared<NameModel>();
    builder.Finish(state.Settings, *model);
    state.Model = std::move(model);
    window.SetPanel(1, QStringLiteral("%1個").arg(PaneLineCount(w.wordPane)));
    state.ModelCurrent = true;
    return true;
}

void EndGeneration(MainWindow& window, const QString& message) {
    WindowWidgets& w = window.Widgets();
    window.EnableInputPane(true);
    window.EnableWordPane(true);
    window.EnableGenerateControls(true);
    window.EnableResultPane(true);
    w.abortGenerateButton->setEnabled(false);
    w.abortGenerateButton->hide();
    window.SetPanel(3, message);
    window.State().AbortRequested = false;
}

}  // namespace

void RunGenerate(MainWindow& window) {
    WindowWidgets& w = window.Widgets();
    AppState& state = window.State();
    const OperationScope scope = window.BeginOperation();

    if (!state.ModelCurrent && !Analyse(window, scope)) return;
    const std::shared_ptr<const NameModel> model = state.Model;
    if (model->Empty()) {
        window.Novelty().ClearResults();
        window.SetPanel(2, QString());
        EndGeneration(window, QStringLiteral("抽出語がないため、生成できません。"));
        return;
    }

    w.abortGenerateButton->setEnabled(true);
    w.abortGenerateButton->show();
    w.abortGenerateButton->raise();
    window.Novelty().ClearResults();
    window.SetPanel(2, QString());
    window.SetPanel(3, WithSource(state, QStringLiteral("生成中..."), QStringLiteral(" から生成中...")));

    EventPump pump([&] { window.FlushResults(); }, [&] { return !scope.Superseded() && !state.AbortRequested; });
    GenerateNames(
        model, static_cast<std::uint64_t>(state.GenerationCount), state.Random,
        [&](std::u16string_view candidate) { return window.Novelty().Taken(candidate); },
        [&](std::u16string name) {
            // The last walk of a superseded run still ends; its name belongs to no pane any more.
            if (!scope.Superseded()) window.Novelty().Note(QString::fromStdU16String(name));
        },
        [&](std::uint64_t, std::uint64_t) { return pump(); });
    if (scope.Superseded()) {
        w.abortGenerateButton->hide();
        return;
    }

    window.FlushResults();
    if (state.Settings.OutputSort) window.SortResults();
    EndGeneration(window, WithSource(state, QStringLiteral("生成しました。"), QStringLiteral(" から生成しました。")));
}

}  // namespace nanakamado::ui
