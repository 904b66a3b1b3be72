// The walks of generate: a number of walks (--count), or until enough names are found (--names,
// bounded by --max-walks), each new name kept only when it passes the filters; all of it cut
// short by --time-limit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/progress.h"
#include "cli/cli_options.h"
#include "model/folded_line_set.h"
#include "model/name_model.h"
#include "model/random_source.h"
#include "model/walk_model.h"

namespace nanakamado::cli {

struct SearchOutcome {
    std::vector<std::u16string> names;  // in the order found
    std::uint64_t walks = 0;
    bool timeUp = false;  // the time limit ended the walks
};

// Walks through contexts when it is given (a higher order, a prior or Kneser–Ney), else through
// bigrams.
// known: the word lines, which no name may repeat (letter case ignored). display: progress shown
// to the user, if any.
SearchOutcome SearchNames(const CliOptions& options, const std::shared_ptr<const NameModel>& bigrams,
                          const std::shared_ptr<const WalkModel>& contexts, const FoldedLineSet& known,
                          RandomSource& random, const ProgressFn& display);

}  // namespace nanakamado::cli
