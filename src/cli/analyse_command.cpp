/*
 * Learns a model from the inputs and writes what it found as named figures. Learn does the work
 * and hands back the bigram model, a report and perhaps a context model; Analysis turns these into
 * pairs of name and text, which FigureLines lays out in the chosen format. The report goes to the
 * caller before any output is written.
 */
#include <cstdint>
#include <utility>

#include "cli/commands.h"
#include "cli/learning.h"
#include "cli/model_settings.h"
#include "cli/name_rows.h"
#include "cli/output.h"

namespace nanakamado::cli {
namespace {

// contexts may be null: then only the bigram model's figures are listed, and report is not read.
std::vector<std::pair<std::string, std::string>> Analysis(const NameModel& model, const WalkModel* contexts,
                                                          const CliOptions& options, const ModelReport& report) {
    std::int64_t transitions = 0;
    // The rows are cumulative, so the last column already holds each row's total: counts 2, 0, 3
    // accumulate to 2, 2, 5, and 5 is added here.
    for (const auto& row : model.CumulativeCounts) transitions += row[kMatrixSize - 1];
    const std::pair<const char*, std::int64_t> values[] = {
        {"Words", model.Words},
        {"Parts", model.Parts},
        {"Transitions", transitions},
        {"EstimatedMinLength", model.EstimatedMinLength},
        {"EstimatedMaxLength", model.EstimatedMaxLength},
        {"MinLength", model.MinLength},
        {"MaxLength", model.MaxLength},
        {"MaxSeparators", model.MaxSeparators},
    };
    std::vector<std::pair<std::string, std::string>> figures;
    for (const auto& [key, value] : values) figures.emplace_back(key, std::to_string(value));
    if (contexts != nullptr) {
        figures.emplace_back("Order", std::to_string(report.settings.order));
        figures.emplace_back("Prior", MillionthsDecimal(report.settings.priorMillionths));
        figures.emplace_back("Contexts", std::to_string(contexts->ContextCount()));
        figures.emplace_back("Symbols", std::to_string(contexts->AlphabetSize()));
        AddChoiceFigures(figures, options, report.settings, report.Choice());
    }
    return figures;
}

}  // namespace

RunEnd Analyse(const CliOptions& options, std::vector<Input> inputs, TerminalProgress& progress, std::ostream& err,
               std::ostream& out, std::optional<ModelReport>& model) {
    // The model options given: the figures show the context model's too.
    LearntModel learnt = Learn(options, std::move(inputs), nullptr, options.contextOptions, progress, err);
    model = learnt.report;
    progress.Clear();  // the output may go to the same terminal
    WriteLines(out, FigureLines(Analysis(*learnt.bigrams, learnt.contexts.get(), options, *model), options.format),
               options.encoding);
    // Status 0 with no message. Output that could not be written is found by the caller, in
    // FinishOutput.
    return {};
}

}  // namespace nanakamado::cli
