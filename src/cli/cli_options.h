// Command-line arguments of nanakamado-cli.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/message.h"
#include "cli/name_filters.h"
#include "model/length_limits.h"
#include "text/codepage.h"

namespace nanakamado::cli {

enum class Command { Extract, Analyse, Generate, Score, Presets, Help, Version };
enum class OutputEncoding { Utf8, Cp932 };
enum class OutputFormat { Text, Tsv, Json };
enum class NameOrder { AsFound, Dictionary, Score, Likeness };
enum class SmoothingOption { Backoff, KneserNey, Auto };

struct CliOptions {
    Command command = Command::Help;
    std::vector<std::string> files;  // "-" is standard input; none means standard input
    std::vector<std::string> presets;
    std::vector<std::string> learnFiles;  // --learn: what score learns from ("-" is standard input)
    bool words = false;
    LengthLimits limits;
    int order = 1;
    std::uint64_t priorMillionths = 0;
    bool contextOptions = false;  // --order, --prior, --smoothing or --auto given: analyse shows them
    // --smoothing, or --auto; none: backoff, and analyse says nothing of it.
    std::optional<SmoothingOption> smoothing;
    bool orderAuto = false;  // --order auto: chosen by held-out likelihood
    bool priorAuto = false;  // --prior auto
    bool verbose = false;    // the model's settings (and how they were chosen) on standard error
    std::uint64_t count = 10;
    std::optional<std::uint64_t> names;  // walk until this many names are found
    std::optional<std::uint64_t> maxWalks;
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> timeLimitMilliseconds;
    FilterOptions filters;
    std::optional<std::u16string> like;  // normalised
    NameOrder nameOrder = NameOrder::AsFound;
    bool score = false;
    bool romaji = false;
    OutputFormat format = OutputFormat::Text;
    OutputEncoding encoding = OutputEncoding::Utf8;
    std::optional<TextEncoding> from;  // the input's encoding as named; none: detected
};

inline constexpr std::uint64_t kMaxCount = 10'000'000;
inline constexpr std::uint64_t kMaxWalks = 1'000'000'000;
inline constexpr std::int32_t kMaxLengthLimit = 1000;
inline constexpr std::uint64_t kMaxPrior = 1000;
inline constexpr std::uint64_t kMaxTimeLimitSeconds = 86'400;
// Without --max-walks or --time-limit, --names N walks until it has found N names or this many
// seconds have passed since the inputs were read, whichever comes first: a bound of time, not of
// walks, so that names the model makes only now and then are still found, while a filter that
// nothing passes still ends.
inline constexpr std::uint64_t kDefaultNamesSeconds = 10;

// The walks the run may make: --count, --max-walks for --names, or nothing for --names bounded by
// time alone.
std::optional<std::uint64_t> WalkBound(const CliOptions& options);

struct ParseOutcome {
    std::optional<CliOptions> options;
    Message error;  // set when options is empty
};

ParseOutcome ParseArguments(const std::vector<std::string>& args);

// What to say of length limits that no name can meet, the shortest above the longest: both
// options as given, with the lengths they came to where they were not given as numbers.
Message UnmeetableLimits(const LengthLimits& limits, std::int32_t minLength, std::int32_t maxLength);

const char* UsageText();

}  // namespace nanakamado::cli
