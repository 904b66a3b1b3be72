// nanakamado-bench-realism: the time the automatic choice of settings (--auto) takes.
//
//   nanakamado-bench-realism choose LIST [RUNS]
//       the automatic choice on LIST with its typicality bound (a whole-word natural log), and the
//       time it takes (best of RUNS, default 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "documents/text_reader.h"
#include "model/fixed_log.h"
#include "model/model_choice.h"
#include "model/word_symbol_list.h"

namespace nanakamado::bench {
namespace {

// Blank lines are dropped here, so they never reach the word list or its printed size.
std::vector<std::u16string> ReadWords(const char* path) {
    std::vector<std::u16string> words;
    for (std::u16string& line : ReadTextFile(path).lines) {
        if (!line.empty()) words.push_back(std::move(line));
    }
    return words;
}

// Kneser-Ney settings give only the order, as "kn:3"; the other form adds the prior, as
// "backoff:3:1.05".
std::string Describe(const ModelSettings& settings) {
    if (settings.smoothing == Smoothing::KneserNey) return "kn:" + std::to_string(settings.order);
    // The prior as --prior takes it: up to six decimals.
    std::string fraction = std::to_string(settings.priorMillionths % kPriorScale);
    // Zeros lost by to_string must come back before the trailing ones go: a remainder of 50000
    // becomes "050000", then "05", where trimming alone would give "5". The remainder must have at
    // most six digits, or the unsigned subtraction wraps.
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // A whole prior has had every fraction digit trimmed, so the point is left out too.
    return "backoff:" + std::to_string(settings.order) + ":" + std::to_string(settings.priorMillionths / kPriorScale) +
           (fraction.empty() ? "" : "." + fraction);
}

// The list is read and added once, before any clock starts, so the time covers ChooseModel alone.
// The settings printed are those of the last run.
int Choose(const char* list, int runs) {
    WordSymbolList words;
    for (const auto& word : ReadWords(list)) words.AddLine(word);
    double best = 1e9;
    ModelChoice choice;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        choice = ChooseModel(words, ChoiceRequest{});
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Without a bound the line prints 0.0000, the same as a bound of zero.
    const std::optional<std::int64_t> bound = choice.typicalLog2;
    std::printf("words %zu (used %zu)  chose %s  held-out %.4f  bound %.4f  best of %d: %.1f ms\n", words.Size(),
                choice.wordsUsed, Describe(choice.settings).c_str(),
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
        // A RUNS that is not a number makes stoi throw, which ends in exit code 1; a wrong command
        // or argument count falls through to the usage text and 2.
        if (command == "choose" && (argc == 3 || argc == 4)) return Choose(argv[2], argc == 4 ? std::stoi(argv[3]) : 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nanakamado-bench-realism: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: nanakamado-bench-realism choose LIST [RUNS]\n");
    return 2;
}
