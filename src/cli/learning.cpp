#include "cli/learning.h"

#include <new>
#include <optional>
#include <ostream>

#include "cli/model_settings.h"
#include "model/context_model.h"
#include "model/model_choice.h"
#include "model/word_symbol_list.h"

namespace nanakamado::cli {
namespace {

// The contexts of the words held as symbols, counted at the order chosen for them.
std::unique_ptr<ContextCounter> CountChosenOrder(const WordSymbolList& symbols, const ModelChoice& choice) {
    const int order = choice.settings.order;
    auto counter = std::make_unique<ContextCounter>(order);
    std::size_t steps = 0;
    for (int length = 2; length <= order; ++length) steps += choice.distinctSteps[static_cast<std::size_t>(length)];
    counter->Reserve(steps);
    for (std::size_t i = 0; i < symbols.Size(); ++i) counter->AddSymbols(symbols[i]);
    return counter;
}

}  // namespace

void ReserveKnownWords(FoldedLineSet& known, const std::vector<Input>& inputs) {
    std::size_t units = 0;
    for (const Input& input : inputs) units += input.bytes.View().size();
    try {
        known.Reserve(0, units);
    } catch (const std::bad_alloc&) {
    }
}

LearntModel Learn(const CliOptions& options, std::vector<Input> inputs, FoldedLineSet* known, bool wantContexts,
                  TerminalProgress& progress, std::ostream& err) {
    NameModelBuilder builder;
    // Settings left to choose need the words again: they are held as their symbols, and counted
    // for the model once its order is known.
    const std::optional<ChoiceRequest> request = ChoiceRequestOf(options);
    auto counter = std::make_unique<ContextCounter>(request ? 1 : options.order);
    WordSymbolList symbols;
    const bool countContexts = counter->Order() > 1;
    const auto addLine = [&](std::u16string_view line) {
        builder.AddLine(line);
        if (countContexts) counter->AddLine(line);
        if (request) symbols.AddLine(line);
        if (known != nullptr) known->Add(line);
    };
    ForEachWordLine(inputs, WordReading{options.words, options.from}, progress, addLine);
    inputs.clear();
    auto bigrams = std::make_shared<NameModel>();
    builder.Finish(options.limits, *bigrams);
    LearntModel learnt;
    learnt.bigrams = bigrams;
    ModelReport& report = learnt.report;
    report.settings = GivenSettings(options);
    if (request) {
        report.choice = ChooseModel(symbols, *request, progress.For("選択中..."));
        report.settings = report.choice->settings;
        counter = CountChosenOrder(symbols, *report.choice);
        symbols = WordSymbolList();
    }
    const ModelSettings& settings = report.settings;
    learnt.contextWalks =
        settings.smoothing == Smoothing::KneserNey || settings.order > 1 || settings.priorMillionths > 0;
    // Automatic settings keep only names as likely as a typical real word of the list, which needs
    // the chances the context model gives.
    if (learnt.contextWalks || wantContexts || report.choice) {
        learnt.contexts = MakeWalkModel(bigrams, *counter, settings);
    }
    if (options.verbose) {
        progress.Clear();
        err << VerboseText(settings, report.Choice(), learnt.contexts.get()) << std::flush;
    }
    return learnt;
}

}  // namespace nanakamado::cli
