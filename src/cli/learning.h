// The model a run learns from its word lines, with the settings given or chosen for them.
#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "cli/cli_options.h"
#include "cli/inputs.h"
#include "cli/run_record.h"
#include "cli/terminal_progress.h"
#include "model/folded_line_set.h"
#include "model/name_model.h"
#include "model/walk_model.h"

namespace nanakamado::cli {

struct LearntModel {
    std::shared_ptr<const NameModel> bigrams;
    ModelReport report;  // the settings used, and how they were chosen
    // Walks go through contexts: a higher order, a prior or Kneser–Ney.
    bool contextWalks = false;
    std::shared_ptr<const WalkModel> contexts;  // for context walks, or when asked
};

// Room for the known words' text, sized from the inputs' bytes (a word line holds about a unit
// for each of its bytes, or fewer): the text then seldom moves as it grows, and room never
// written costs address space only. Where address space is limited, the room may not be had
// (bytes past a zero are no text): the text then grows as it comes.
void ReserveKnownWords(FoldedLineSet& known, const std::vector<Input>& inputs);

// Learns the model of the inputs' word lines with the model options (the length limits, the
// settings given or left to choose), and writes the settings for --verbose. Each word line also
// goes into known, when given (generate makes only new names). The context model is made for
// context walks, for automatic settings, and for wantContexts. The inputs are let go once read.
LearntModel Learn(const CliOptions& options, std::vector<Input> inputs, FoldedLineSet* known, bool wantContexts,
                  TerminalProgress& progress, std::ostream& err);

}  // namespace nanakamado::cli
