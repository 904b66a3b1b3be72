// nanakamado-bench-realism: what the realism benchmark (bench/realism.py) needs of the core itself.
//
//   nanakamado-bench-realism score TRAIN WORDS SETTING
//       for each line of WORDS, the natural log of the chance that a walk of the model learnt on
//       TRAIN (one word a line, UTF-8) spells the line's symbols and ends (-inf where it cannot).
//       SETTING: backoff:ORDER[:PRIOR], kn:ORDER, or auto (chosen on TRAIN as --auto chooses)
//   nanakamado-bench-realism choose LIST [RUNS]
//       the automatic choice on LIST with its typicality bound (a whole-word natural log), and the
//       time it takes (best of RUNS, default 5)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "documents/text_reader.h"
#include "model/context_model.h"
#include "model/fixed_log.h"
#include "model/model_choice.h"
#include "model/name_model.h"
#include "model/word_symbol_list.h"
#include "text/word_symbols.h"

namespace nanakamado::bench {
namespace {

std::vector<std::u16string> ReadWords(const char* path) {
    std::vector<std::u16string> words;
    for (std::u16string& line : ReadTextFile(path).lines) {
        if (!line.empty()) words.push_back(std::move(line));
    }
    return words;
}

std::string Describe(const ModelSettings& settings) {
    if (settings.smoothing == Smoothing::KneserNey) return "kn:" + std::to_string(settings.order);
    // The prior as --prior takes it: up to six decimals.
    std::string fraction = std::to_string(settings.priorMillionths % kPriorScale);
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return "backoff:" + std::to_string(settings.order) + ":" + std::to_string(settings.priorMillionths / kPriorScale) +
           (fraction.empty() ? "" : "." + fraction);
}

class Training {
public:
    explicit Training(const std::vector<std::u16string>& words) : bigrams_(std::make_shared<NameModel>()) {
        NameModelBuilder builder;
        for (const auto& word : words) {
            builder.AddLine(word);
            symbols_.AddLine(word);
        }
        builder.Finish(LengthLimits{}, *bigrams_);
    }
    std::shared_ptr<const WalkModel> Model(const ModelSettings& settings) const {
        ContextCounter counter(settings.order);
        for (std::size_t i = 0; i < symbols_.Size(); ++i) counter.AddSymbols(symbols_[i]);
        return MakeWalkModel(bigrams_, counter, settings);
    }
    const WordSymbolList& Symbols() const { return symbols_; }

private:
    std::shared_ptr<NameModel> bigrams_;
    WordSymbolList symbols_;
};

// The natural log of the chance that a walk of model spells symbols and ends; -inf where it cannot.
double WordLogChance(const WalkModel& model, std::span<const std::uint8_t> symbols) {
    SymbolHistory history;
    double sum = 0;
    const auto step = [&](int symbol) {
        sum += std::log(model.Chance(history, symbol));
        history.Push(symbol);
    };
    for (const std::uint8_t symbol : symbols) step(symbol);
    step(kBoundarySymbol);
    return sum;
}

ModelSettings ParseSetting(const std::string& text) {
    ModelSettings settings;
    const std::size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : text.substr(colon + 1);
    const std::size_t second = rest.find(':');
    settings.order = std::stoi(rest.substr(0, second));
    if (kind == "kn") {
        settings.smoothing = Smoothing::KneserNey;
    } else if (kind == "backoff") {
        if (second != std::string::npos) {
            settings.priorMillionths =
                static_cast<std::uint64_t>(std::llround(std::stod(rest.substr(second + 1)) * 1e6));
        }
    } else {
        throw std::runtime_error("unknown setting " + text);
    }
    return settings;
}

int Score(const char* trainPath, const char* wordsPath, const std::string& setting) {
    const Training training(ReadWords(trainPath));
    const ModelSettings settings =
        setting == "auto" ? ChooseModel(training.Symbols(), ChoiceRequest{}).settings : ParseSetting(setting);
    const std::shared_ptr<const WalkModel> model = training.Model(settings);
    for (const auto& word : ReadWords(wordsPath)) {
        const double log = WordLogChance(*model, WordSymbols(word));
        if (std::isinf(log)) {
            std::printf("-inf\n");
        } else {
            std::printf("%.17g\n", log);
        }
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int Choose(const char* list, int runs) {
    const Training training(ReadWords(list));
    double best = 1e9;
    ModelChoice choice;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        choice = ChooseModel(training.Symbols(), ChoiceRequest{});
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const std::optional<std::int64_t> bound = choice.typicalLog2;
    std::printf("words %zu (used %zu)  chose %s  held-out %.4f  bound %.4f  best of %d: %.1f ms\n",
                training.Symbols().Size(), choice.wordsUsed, Describe(choice.settings).c_str(),
                static_cast<double>(choice.figure.MeanLogChance()) / 4294967296.0,
                bound ? static_cast<double>(FixedNaturalFromLog2(*bound)) / 4294967296.0 : 0.0, runs, best * 1000);
    return 0;
}

}  // namespace
}  // namespace nanakamado::bench

int main(int argc, char** argv) {
    using namespace nanakamado::bench;
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "score" && argc == 5) return Score(argv[2], argv[3], argv[4]);
        if (command == "choose" && (argc == 3 || argc == 4)) return Choose(argv[2], argc == 4 ? std::stoi(argv[3]) : 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nanakamado-bench-realism: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: nanakamado-bench-realism score TRAIN WORDS SETTING\n"
                 "       nanakamado-bench-realism choose LIST [RUNS]\n");
    return 2;
}
