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
#include "model/typical_names.h"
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
    // What the names of these settings are kept to (model/typical_names.h): bounds from the
    // whole-word chances that the chosen settings, counted on the other folds, give the words of
    // fold 0 (WordLog2Chance; a word they cannot make counts as the least likely), and the lengths
    // of the words used. None when fold 0 has no word among those used, or when its words cannot
    // be made often enough to give a bound.
    std::optional<TypicalNames> typical;
    // The bound over fold 0's words of every length, as --verbose shows it.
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

}  // namespace nanakamado
