// nanakamado-bench-realism: the figures of the realism benchmark (bench/realism.sh) that need the
// core itself.
//
//   nanakamado-bench-realism split LIST TRAIN HELDOUT
//       deals LIST's words (one a line, UTF-8) into two halves at random, always alike (a fixed
//       seed), and writes them to TRAIN and HELDOUT
//   nanakamado-bench-realism heldout TRAIN HELDOUT SETTING...
//       for each SETTING, the mean natural-log chance per symbol (the end of each word counted) of
//       HELDOUT's words under the model counted on TRAIN, and the share of symbols it cannot make.
//       SETTING: backoff:ORDER[:PRIOR], kn:ORDER, auto (chosen on TRAIN as --auto chooses), or
//       best-backoff (the best backoff order and prior judged on HELDOUT itself: orders 1–6 and
//       the priors --prior auto tries, and 0.01)
//   nanakamado-bench-realism choose LIST [RUNS]
//       the automatic choice on LIST with its typicality bound (a whole-word natural log), and the
//       time it takes (best of RUNS, default 5)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/text_reader.h"
#include "model/context_model.h"
#include "model/fixed_log.h"
#include "model/model_choice.h"
#include "model/name_model.h"
#include "model/random_source.h"
#include "model/word_symbol_list.h"
#include "text/codepage.h"

namespace nanakamado::bench {
namespace {

std::vector<std::u16string> ReadWords(const char* path) {
    std::vector<std::u16string> words;
    for (std::u16string& line : ReadTextFile(path).lines) {
        // Empty lines are dropped here, so the sizes of the halves and the word counts rest on
        // lines that hold text.
        if (!line.empty()) words.push_back(std::move(line));
    }
    return words;
}

void WriteWords(const char* path, const std::vector<std::u16string>& words) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& word : words) out << EncodeUtf8(word) << '\n';
    if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

int Split(const char* list, const char* train, const char* heldout) {
    std::vector<std::u16string> words = ReadWords(list);
    RandomSource random(27);
    // Shuffles from the back: each pass settles place i - 1 with a word drawn from the first i,
    // which may be the word already there. The seed and the order of draws together fix the deal,
    // so changing either changes both halves and makes earlier figures incomparable.
    for (std::size_t i = words.size(); i > 1; --i) std::swap(words[i - 1], words[random.Below(i)]);
    // Integer division gives the odd word to the held-out half: 5 words deal as 2 and 3.
    const auto half = static_cast<std::ptrdiff_t>(words.size() / 2);
    WriteWords(train, std::vector<std::u16string>(words.begin(), words.begin() + half));
    WriteWords(heldout, std::vector<std::u16string>(words.begin() + half, words.end()));
    return 0;
}

// Writes settings in the form ParseSetting reads, so a choice printed in the last column can be
// given back as a SETTING.
std::string Describe(const ModelSettings& settings) {
    if (settings.smoothing == Smoothing::KneserNey) return "kn:" + std::to_string(settings.order);
    // The prior as --prior takes it: up to six decimals.
    std::string fraction = std::to_string(settings.priorMillionths % kPriorScale);
    // The leading zeros carry the decimal place. A prior of 10000 millionths gives "10000", padded
    // to "010000" and trimmed to "01", so 0.01 is printed; unpadded it would read as 0.1. A whole
    // prior loses all its zeros, and the point with them.
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return "backoff:" + std::to_string(settings.order) + ":" + std::to_string(settings.priorMillionths / kPriorScale) +
           (fraction.empty() ? "" : "." + fraction);
}

// Holds the training words as a finished bigram model and as symbol lists. The bigrams serve every
// setting, while the contexts depend on the order and are counted again from the symbols, so the
// list is read only once.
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
    // Each call makes a full pass over the training symbols, because a counter is built for one
    // order. Trying many settings costs one such pass for each.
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

struct Figure {
    double meanLog = 0;          // over the symbols the model can make
    double impossibleShare = 0;  // of all symbols
    // The share of impossible symbols decides first, because meanLog leaves those symbols out: a
    // model could raise its mean just by failing on the hard ones. A share of 0.01 with mean -2.5
    // therefore beats 0.02 with mean -2.0. Testing the shares for exact equality works because
    // figures over the same held-out words divide by the same total.
    bool BetterThan(const Figure& other) const {
        if (impossibleShare != other.impossibleShare) return impossibleShare < other.impossibleShare;
        return meanLog > other.meanLog;
    }
};

Figure HeldOut(const WalkModel& model, const WordSymbolList& heldout) {
    double sum = 0;
    std::uint64_t possible = 0, impossible = 0;
    for (std::size_t i = 0; i < heldout.Size(); ++i) {
        // A fresh history for each word keeps one word's ending from serving as context for the
        // next.
        SymbolHistory history;
        const auto step = [&](int symbol) {
            const double chance = model.Chance(history, symbol);
            // The logarithm of zero is minus infinity and would swamp the sum, so such symbols are
            // only counted.
            if (chance > 0) {
                sum += std::log(chance);
                ++possible;
            } else {
                ++impossible;
            }
            // The real symbol is pushed even when the model could not make it, so the next one is
            // judged after the word's true beginning. This must follow the Chance call, or the
            // symbol would be part of its own context.
            history.Push(symbol);
        };
        for (const std::uint8_t symbol : heldout[i]) step(symbol);
        // The end is a step of its own: a word of three symbols adds four to the counts.
        step(kBoundarySymbol);
    }
    // With nothing possible the mean is 0, which looks better than any real mean, but the share is
    // then 1 and BetterThan weighs that first.
    return {possible == 0 ? 0 : sum / static_cast<double>(possible),
            static_cast<double>(impossible) / static_cast<double>(possible + impossible)};
}

// Splits at the first two colons: "backoff:3:0.01" gives order 3 and a prior of 10000 millionths.
// Without a second colon the whole rest is the order and the prior keeps its default. Without any
// colon the rest is empty and std::stoi throws.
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

void Print(const std::string& label, const Figure& figure, const std::string& note) {
    std::printf("%s\t%.4f\t%.2f\t%s\n", label.c_str(), figure.meanLog, 100 * figure.impossibleShare, note.c_str());
}

int HeldOutFigures(const char* trainPath, const char* heldoutPath, const std::vector<std::string>& settings) {
    const Training training(ReadWords(trainPath));
    WordSymbolList heldout;
    for (const auto& word : ReadWords(heldoutPath)) heldout.AddLine(word);
    for (const std::string& setting : settings) {
        if (setting == "auto") {
            // The choice sees the training symbols alone, so the held-out figure stays a test on
            // words that had no part in it.
            const ModelChoice choice = ChooseModel(training.Symbols(), ChoiceRequest{});
            Print(setting, HeldOut(*training.Model(choice.settings), heldout), Describe(choice.settings));
        } else if (setting == "best-backoff") {
            std::vector<std::uint64_t> priors = ChoicePriors();
            priors.push_back(10'000);
            // A measured share is at most 1, so starting at 2 lets the first measured figure win
            // and fill bestSettings.
            Figure best{0, 2};
            ModelSettings bestSettings;
            for (int order = 1; order <= kMaxContextOrder; ++order) {
                for (const std::uint64_t prior : priors) {
                    const ModelSettings each{Smoothing::Backoff, order, prior};
                    const Figure figure = HeldOut(*training.Model(each), heldout);
                    // Only a strictly better figure replaces the best, so a tie keeps the lower
                    // order, then the prior listed earlier.
                    if (figure.BetterThan(best)) {
                        best = figure;
                        bestSettings = each;
                    }
                }
            }
            Print(setting, best, Describe(bestSettings));
        } else {
            Print(setting, HeldOut(*training.Model(ParseSetting(setting)), heldout), "");
        }
    }
    return 0;
}

int Choose(const char* list, int runs) {
    const Training training(ReadWords(list));
    double best = 1e9;
    ModelChoice choice;
    for (int run = 0; run < runs; ++run) {
        // Reading the list and building the training data stay outside the clock; the shortest run
        // is kept because other load on the machine can only lengthen one.
        const auto start = std::chrono::steady_clock::now();
        choice = ChooseModel(training.Symbols(), ChoiceRequest{});
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const std::optional<std::int64_t> bound = choice.typicalLog2;
    // The logs are fixed-point numbers with 32 fractional bits, so dividing by 2^32 gives the
    // plain value: -8589934592 prints as -2.0000. A bound of 0.0000 is also what a choice without
    // a bound prints.
    std::printf("words %zu (used %zu)  chose %s  held-out %.4f  bound %.4f  best of %d: %.1f ms\n",
                training.Symbols().Size(), choice.wordsUsed, Describe(choice.settings).c_str(),
                static_cast<double>(choice.figure.MeanLogChance()) / 4294967296.0,
                bound ? static_cast<double>(FixedNaturalFromLog2(*bound)) / 4294967296.0 : 0.0, runs, best * 1000);
    return 0;
}

}  // namespace
}  // namespace nanakamado::bench

// Returns 0 when a command finishes, 1 when it throws, and 2 with the usage text when the command
// or its number of arguments does not fit.
int main(int argc, char** argv) {
    using namespace nanakamado::bench;
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "split" && argc == 5) return Split(argv[2], argv[3], argv[4]);
        if (command == "heldout" && argc >= 5) {
            return HeldOutFigures(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
        }
        if (command == "choose" && (argc == 3 || argc == 4)) return Choose(argv[2], argc == 4 ? std::stoi(argv[3]) : 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nanakamado-bench-realism: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: nanakamado-bench-realism split LIST TRAIN HELDOUT\n"
                 "       nanakamado-bench-realism heldout TRAIN HELDOUT SETTING...\n"
                 "       nanakamado-bench-realism choose LIST [RUNS]\n");
    return 2;
}
