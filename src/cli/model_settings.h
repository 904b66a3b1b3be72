// The model options of analyse and generate (--smoothing, --order, --prior, --auto): the settings
// given, what is left to choose, and how the settings and their choice are shown (--verbose, and
// the figures of analyse).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "model/model_choice.h"
#include "model/walk_model.h"

namespace nanakamado::cli {

// The settings as given (backoff, order 1 and no prior unless told).
ModelSettings GivenSettings(const CliOptions& options);

// What the options leave to the held-out choice; none when nothing is chosen.
std::optional<ChoiceRequest> ChoiceRequestOf(const CliOptions& options);

// A prior in millionths as the decimal it was given as: 0.5, 1, 0.000001.
std::string MillionthsDecimal(std::uint64_t millionths);

// The settings as the options that give them: --smoothing kn --order 3.
std::string SettingsText(const ModelSettings& settings);

// The lines --verbose writes to standard error: the candidates' held-out figures when settings
// were chosen, the settings used, and a Kneser–Ney model's discounts.
std::string VerboseText(const ModelSettings& settings, const ModelChoice* choice, const WalkModel* model);
// The typicality bound of automatic settings (a whole-word log2 chance, fixed point), for --verbose.
std::string TypicalityText(std::int64_t boundLog2);

// The figures analyse adds for --smoothing and the choice (Smoothing, Chosen, HeldOutLogChance);
// text values are quoted for JSON.
void AddChoiceFigures(std::vector<std::pair<std::string, std::string>>& figures, const CliOptions& options,
                      const ModelSettings& settings, const ModelChoice* choice);

}  // namespace nanakamado::cli
