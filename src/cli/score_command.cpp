#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <ostream>

#include "cli/commands.h"
#include "cli/learning.h"
#include "cli/name_rows.h"
#include "cli/output.h"
#include "cli/shown_value.h"
#include "model/fixed_log.h"
#include "model/model_choice.h"
#include "text/codepage.h"
#include "text/normalise.h"
#include "text/word_symbols.h"

namespace nanakamado::cli {
namespace {

// A word the model cannot make: its chance is 0, its log minus infinity (JSON has no such number).
constexpr const char* kImpossible = "-inf";
constexpr const char* kImpossibleJson = "null";

std::string Figure(const std::optional<std::int64_t>& value, OutputFormat format) {
    if (value) return FixedDecimal(*value);
    return format == OutputFormat::Json ? kImpossibleJson : kImpossible;
}

// The word as its column holds it: a --words line keeps its tabs, spaces and backslashes, so tab,
// CR, LF and the backslash are escapes (\t \r \n \\), and in text, whose columns are split at
// white space, so is every other white-space character (a space is \u{0020}). Each line keeps its
// four columns, and the word can be read back.
std::string ColumnWord(std::u16string_view word, OutputFormat format) {
    std::string column;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t start = i;
        UChar32 c = 0;
        U16_NEXT(word.data(), i, word.size(), c);
        switch (c) {
            case '\\': column += "\\\\"; continue;
            case '\t': column += "\\t"; continue;
            case '\r': column += "\\r"; continue;
            case '\n': column += "\\n"; continue;
            default: break;
        }
        if (format == OutputFormat::Text && u_isUWhiteSpace(c)) {
            column += CharacterEscape(static_cast<char32_t>(c));
        } else {
            column += EncodeUtf8(word.substr(start, i - start));
        }
    }
    return column;
}

}  // namespace

std::vector<WordScore> ScoreWords(const CliOptions& options, std::vector<Input> learnt,
                                  const std::vector<Input>& scored, TerminalProgress& progress, std::ostream& err,
                                  std::optional<ModelReport>& model) {
    const LearntModel learning = Learn(options, std::move(learnt), nullptr, true, progress, err);
    model = learning.report;
    std::vector<WordScore> scores;
    const auto weigh = [&](std::u16string_view line) {
        const std::u16string_view word = TrimWideView(line);
        if (word.empty()) return;  // no word, as the model learns none from it
        const std::vector<std::uint8_t> symbols = WordSymbols(word);
        WordScore score{std::u16string(word), symbols.size() + 1, std::nullopt, std::nullopt};
        if (const std::optional<std::int64_t> log2 = WordLog2Chance(*learning.contexts, symbols)) {
            score.logChance = FixedNaturalFromLog2(*log2);
            score.meanLogChance = FixedMeanNatural(*log2, static_cast<std::int64_t>(score.steps));
        }
        scores.push_back(std::move(score));
    };
    ForEachWordLine(scored, WordReading{options.words, options.from}, progress, weigh);
    return scores;
}

RunEnd WriteScores(const std::vector<WordScore>& scores, OutputFormat format, OutputEncoding encoding,
                   std::ostream& out) {
    std::vector<std::u16string> lines;
    lines.reserve(scores.size() + 1);
    if (format == OutputFormat::Tsv) lines.push_back(u"word\tlogprob\tscore\tsteps");
    std::string line;
    for (const WordScore& score : scores) {
        const std::string logChance = Figure(score.logChance, format);
        const std::string meanLogChance = Figure(score.meanLogChance, format);
        const std::string steps = std::to_string(score.steps);
        if (format == OutputFormat::Json) {
            line = "{\"word\":" + JsonString(EncodeUtf8(score.word)) + ",\"logprob\":" + logChance +
                   ",\"score\":" + meanLogChance + ",\"steps\":" + steps + "}";
        } else {
            const char separator = format == OutputFormat::Tsv ? '\t' : ' ';
            line =
                ColumnWord(score.word, format) + separator + logChance + separator + meanLogChance + separator + steps;
        }
        lines.emplace_back();
        DecodeUtf8Into(line, lines.back());
    }
    WriteLines(out, lines, encoding);
    return {};
}

}  // namespace nanakamado::cli
