// A model's settings (smoothing, order, prior), and choosing them for a word list by held-out
// likelihood: the words are dealt into five folds by their spelling (a word and its repeats
// always in one), each fold in turn is held out and scored by models counted on the other four,
// and the settings whose models gave the held-out words the higher chance win. Every candidate is
// scored in the same pass over steps counted once, so trying all orders costs little more than
// trying one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/progress.h"
#include "model/context_counter.h"
#include "model/name_model.h"
#include "model/step_counts.h"
#include "model/walk_model.h"
#include "model/word_symbol_list.h"

namespace nanakamado {

// The walk model of the settings, for the lines counted into bigrams and counter (whose order
// is the settings').
std::shared_ptr<const WalkModel> MakeWalkModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                                               const ModelSettings& settings);

inline constexpr int kChoiceFolds = 5;
// Of a list with more steps than this (a word of n symbols has n + 1), the choice takes as many
// words as fit, picked by spelling, so that it stays within about a second and bounded memory;
// the model is still counted on every word.
inline constexpr std::size_t kChoiceStepLimit = 1'500'000;

// What to choose: a setting left empty is chosen, one given is kept.
struct ChoiceRequest {
    std::optional<Smoothing> smoothing;
    std::optional<int> order;
    std::optional<std::uint64_t> priorMillionths;  // backoff only
    std::size_t stepLimit = kChoiceStepLimit;
};

// How the held-out words fared under one candidate.
struct HeldOutFigure {
    ModelSettings settings;
    std::uint64_t symbols = 0;     // held-out symbols scored (the end of each word among them)
    std::uint64_t impossible = 0;  // of those, the ones this candidate gives no chance at all
    std::int64_t log2Sum = 0;      // of the others' chances, fixed point (model/fixed_log.h)

    // The mean natural-log chance per symbol of the possible ones, fixed point.
    std::int64_t MeanLogChance() const;
    // Better: fewer impossible symbols, then the higher likelihood.
    bool BetterThan(const HeldOutFigure& other) const;
};

struct ModelChoice {
    ModelSettings settings;
    HeldOutFigure figure;                   // the chosen candidate's
    std::vector<HeldOutFigure> candidates;  // every candidate, in the order tried
    std::size_t wordsUsed = 0;
    // Distinct steps of each context length among the words used (room to count the model in).
    std::array<std::size_t, kMaxContextOrder + 1> distinctSteps{};
    // The typicality bound: the median (the lower of two middles) of the whole-word chances that
    // the chosen settings, counted on the other folds, give the words of fold 0 (WordLog2Chance);
    // a word they cannot make counts as the least likely. None when fold 0 has no word among those
    // used, or when its median word cannot be made.
    std::optional<std::int64_t> typicalLog2;
};

// The prior values tried when the prior is chosen (millionths): 0, then from 0.0001 to 10 in
// steps of a factor of about √10.
const std::vector<std::uint64_t>& ChoicePriors();

// The fold a word is held out in (0 … kChoiceFolds − 1), from its symbols alone.
int ChoiceFold(std::span<const std::uint8_t> word);

// Chooses the settings the request leaves open, for words (with none, or none within the step
// limit, the first candidate stands unscored). Ties keep the candidate tried first: Kneser–Ney
// before backoff, lower orders and priors first.
// progress: once for each fold (display only).
ModelChoice ChooseModel(const WordSymbolList& words, const ChoiceRequest& request, const ProgressFn& progress = {});

// The typicality bound of automatic settings: a new name is kept only when the model gives it, as a
// whole word, at least the chance that half the list's real words get from a model that never saw
// them. Walks find the likeliest strings first, but many of those are not words of the list's kind;
// a whole-word bound keeps the names a real word would be.

// A word's whole chance under model (each symbol's and the end's), as a base-2 logarithm in fixed
// point (model/fixed_log.h); nullopt when the model cannot make it.
std::optional<std::int64_t> WordLog2Chance(const WalkModel& model, std::span<const std::uint8_t> symbols);

// Keeps names at least as likely as a bound. The names that can meet it are finitely many: once
// kTypicalityPatience names in a row fall short, the bound is lifted for the rest of the run, so
// that a small list still makes the names asked for.
inline constexpr int kTypicalityPatience = 100;

class TypicalityFilter {
public:
    TypicalityFilter(const WalkModel& model, std::int64_t boundLog2) : model_(model), bound_(boundLog2) {}
    // Whether a new name (as its symbols) is kept.
    bool Keep(std::span<const std::uint8_t> symbols);
    bool Lifted() const { return lifted_; }

private:
    const WalkModel& model_;
    std::int64_t bound_;
    int shortInRow_ = 0;
    bool lifted_ = false;
};

}  // namespace nanakamado
