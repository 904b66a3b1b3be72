// Command-line arguments of nanakamado-cli.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/length_limits.h"
#include "text/codepage.h"

namespace nanakamado::cli {

enum class Command { Extract, Analyse, Generate, Help, Version };
enum class OutputEncoding { Utf8, Cp932 };

struct CliOptions {
    Command command = Command::Help;
    std::vector<std::string> files;  // "-" is standard input; none means standard input
    bool words = false;
    LengthLimits limits;
    std::uint64_t count = 10;
    std::optional<std::uint64_t> seed;
    bool sort = false;
    OutputEncoding encoding = OutputEncoding::Utf8;
    std::optional<TextEncoding> from;  // the input's encoding as named; none: detected
};

inline constexpr std::uint64_t kMaxCount = 10'000'000;
inline constexpr std::int32_t kMaxLengthLimit = 1000;

struct ParseOutcome {
    std::optional<CliOptions> options;
    std::string error;  // set when options is empty
};

ParseOutcome ParseArguments(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace nanakamado::cli
