// What generate writes for each name: the name, and beside it its romanised form, its score and
// its distance to the --like word when asked; in the order asked, as text, TSV or JSON lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "model/walk_model.h"

namespace nanakamado::cli {

struct NameRow {
    std::u16string name;
    std::string romaji;        // UTF-8; when asked
    std::int64_t score = 0;    // mean natural-log chance in fixed point; when asked or sorted by
    std::size_t distance = 0;  // to the --like word, in symbols
};

// The rows of the names found, with what the options ask for, in the order they ask for:
// dictionary order, most typical first, or nearest to the --like word first; ties in
// dictionary order. scorer is needed only for --score and --sort score.
std::vector<NameRow> RankNames(std::vector<std::u16string> names, const CliOptions& options, const WalkModel* scorer);

// The output lines of the rows (text: the name and what was asked, separated by spaces; TSV with
// a header line; JSON one object a line).
std::vector<std::u16string> NameLines(const std::vector<NameRow>& rows, const CliOptions& options);

// The lines of analyse: "Key: value", "Key<TAB>value", or one JSON object.
std::vector<std::u16string> FigureLines(const std::vector<std::pair<std::string, std::string>>& figures,
                                        OutputFormat format);

// A fixed-point value with four places (-1.2345), rounded half away from zero.
std::string FixedDecimal(std::int64_t value);

// text as a JSON string, quotes included.
std::string JsonString(std::string_view utf8);

}  // namespace nanakamado::cli
