// What a run of the tool found, as data: the model's settings and how they were chosen, the
// typicality bound, the names with their columns, the counts, how the run ended. The text the
// tool writes is written from it; a front end may show it as it is.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/message.h"
#include "cli/name_rows.h"
#include "cli/name_search.h"
#include "model/model_choice.h"

namespace nanakamado::cli {

// The model a run learnt.
struct ModelReport {
    ModelSettings settings;             // the settings it was learnt with
    std::optional<ModelChoice> choice;  // how they were chosen, when any was left to choose

    const ModelChoice* Choice() const { return choice ? &*choice : nullptr; }
};

// What generate found.
struct GenerateRecord {
    // The typicality bound the names had to reach (a whole-word log2 chance, fixed point); none
    // when no setting was chosen or the list gave none.
    std::optional<std::int64_t> typicalLog2;
    bool typicalityLifted = false;  // no name reached it many times in a row, so it was lifted
    NameColumns columns;
    std::vector<NameRow> names;                     // in the order asked
    SearchOutcome search;                           // the walks made, and what ended them
    std::optional<std::uint64_t> namesAsked;        // --names
    std::optional<std::chrono::milliseconds> time;  // the run's time bound, if any
    bool timeByDefault = false;                     // the bound is --names's default, not --time-limit
};

// A word that score weighed.
struct WordScore {
    std::u16string word;      // as given, trimmed
    std::uint64_t steps = 0;  // its symbols and its end
    // Its whole chance under the model as a natural log, and that per step (fixed point); none
    // when the model cannot make it.
    std::optional<std::int64_t> logChance;
    std::optional<std::int64_t> meanLogChance;
};

struct RunRecord {
    int status = 0;
    Message message;                   // for standard error, after the output; empty for none
    std::optional<ModelReport> model;  // analyse, generate and score
    std::optional<GenerateRecord> generated;
    std::vector<WordScore> scores;  // score, in the order of the words
};

}  // namespace nanakamado::cli
