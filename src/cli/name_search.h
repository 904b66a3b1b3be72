// The walks of generate: a number of walks (--count), or until enough names are found (--names,
// bounded by --max-walks or by time), each new name kept only when it passes the filters; all of
// it cut short at the deadline (--time-limit, or the default bound of --names). With
// --starts-with the walks open with one of the texts where the model allows that exactly
// (model/prefix_start.h), instead of being filtered.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/progress.h"
#include "cli/cli_options.h"
#include "model/folded_line_set.h"
#include "model/model_choice.h"
#include "model/name_model.h"
#include "model/random_source.h"
#include "model/walk_model.h"

namespace nanakamado::cli {

struct SearchOutcome {
    std::uint64_t names = 0;  // handed to found()
    std::uint64_t walks = 0;
    bool timeUp = false;                    // the deadline ended the walks
    std::optional<std::u16string> runaway;  // the name whose --match ran past its bound, ending the walks
    bool noOpening = false;                 // no walk of the model can start with a --starts-with text
    bool interrupted = false;               // the user asked the walks to stop
};

// What ends the walks before their number: the deadline (--time-limit, or the default bound of
// --names), and the user's request to stop, when one can come.
struct SearchStop {
    std::optional<std::chrono::steady_clock::time_point> deadline;
    const std::atomic<bool>* interrupt = nullptr;
};

// Walks through contexts when it is given (a higher order, a prior or Kneser–Ney), else through
// bigrams.
// known: the word lines, which no name may repeat (letter case ignored). display: progress shown
// to the user, if any. found() receives each new name, in the order found. typical: when given,
// a new name it does not keep is set aside (found again, it is passed over).
SearchOutcome SearchNames(const CliOptions& options, const std::shared_ptr<const NameModel>& bigrams,
                          const std::shared_ptr<const WalkModel>& contexts, const FoldedLineSet& known,
                          RandomSource& random, const ProgressFn& display, const SearchStop& stop,
                          const std::function<void(std::u16string)>& found, TypicalityFilter* typical = nullptr);

}  // namespace nanakamado::cli
