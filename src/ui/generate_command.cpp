#include "ui/generate_command.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "model/name_generator.h"
#include "ui/Unit1.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

QString WithSource(const AppState& state, const QString& plain, const QString& fromFile) {
    const QString source = SourceDisplayName(state);
    return source.isEmpty() ? plain : source + fromFile;
}

// Counts the word pane into a new model. False when a newer command superseded the run.
bool Analyse(TForm1& form, const OperationScope& scope) {
    FormWidgets& w = form.Widgets();
    AppState& state = form.State();
    form.EnableInputPane(false);
    form.EnableWordPane(false);
    form.EnableGenerateControls(false);
    form.EnableResultPane(false);
    state.AbortRequested = false;
    form.Novelty().ClearResults();
    form.SetPanel(1, QString());
    form.SetPanel(2, QString());
    form.SetPanel(3, WithSource(state, QStringLiteral("分析中..."), QStringLiteral(" から分析中...")));

    // The word pane is off while it is read, so it cannot change under the loop; the novelty
    // index of the walks is built in the same pass.
    NameModelBuilder builder;
    FoldedLineSet index;
    EventPump pump({}, [&] { return !scope.Superseded() && !state.AbortRequested; });
    bool whole = true;
    for (QTextBlock block = w.Memo2->document()->begin(); block.isValid() && !IsFinalEmptyBlock(block);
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
    if (whole) form.Novelty().SetWordIndex(std::move(index));
    // Lines are counted whole, so a stopped count still leaves every reachable row a way out.
    auto model = std::make_shared<NameModel>();
    builder.Finish(state.Settings, *model);
    state.Model = std::move(model);
    form.SetPanel(1, QStringLiteral("%1個").arg(PaneLineCount(w.Memo2)));
    state.ModelCurrent = true;
    return true;
}

void EndGeneration(TForm1& form, const QString& message) {
    FormWidgets& w = form.Widgets();
    form.EnableInputPane(true);
    form.EnableWordPane(true);
    form.EnableGenerateControls(true);
    form.EnableResultPane(true);
    w.Button31->setEnabled(false);
    w.Button31->hide();
    form.SetPanel(3, message);
    form.State().AbortRequested = false;
}

}  // namespace

void RunGenerate(TForm1& form) {
    FormWidgets& w = form.Widgets();
    AppState& state = form.State();
    const OperationScope scope = form.BeginOperation();

    if (!state.ModelCurrent && !Analyse(form, scope)) return;
    const std::shared_ptr<const NameModel> model = state.Model;
    if (model->Empty()) {
        form.Novelty().ClearResults();
        form.SetPanel(2, QString());
        EndGeneration(form, QStringLiteral("抽出語がないため、生成できません。"));
        return;
    }

    w.Button31->setEnabled(true);
    w.Button31->show();
    w.Button31->raise();
    form.Novelty().ClearResults();
    form.SetPanel(2, QString());
    form.SetPanel(3, WithSource(state, QStringLiteral("生成中..."), QStringLiteral(" から生成中...")));

    EventPump pump([&] { form.FlushResults(); }, [&] { return !scope.Superseded() && !state.AbortRequested; });
    GenerateNames(
        model, static_cast<std::uint64_t>(state.GenerationCount), state.Random,
        [&](std::u16string_view candidate) { return form.Novelty().Taken(candidate); },
        [&](std::u16string name) {
            // The last walk of a superseded run still ends; its name belongs to no pane any more.
            if (!scope.Superseded()) form.Novelty().Note(QString::fromStdU16String(name));
        },
        [&](std::uint64_t, std::uint64_t) { return pump(); });
    if (scope.Superseded()) {
        w.Button31->hide();
        return;
    }

    form.FlushResults();
    if (state.Settings.OutputSort) form.OutputSort3Click();
    EndGeneration(form, WithSource(state, QStringLiteral("生成しました。"), QStringLiteral(" から生成しました。")));
}

}  // namespace nanakamado::ui
