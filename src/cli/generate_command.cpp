#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/learning.h"
#include "cli/model_settings.h"
#include "cli/name_rows.h"
#include "cli/name_search.h"
#include "cli/output.h"
#include "cli/shown_value.h"
#include "cli/signals.h"
#include "model/folded_line_set.h"
#include "model/model_choice.h"
#include "model/random_source.h"
#include "text/codepage.h"

namespace nanakamado::cli {
namespace {

// The seconds of a bound in milliseconds, as a decimal: 10, 0.25.
std::string Seconds(std::chrono::milliseconds bound) {
    std::string fraction = std::to_string(bound.count() % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return std::to_string(bound.count() / 1000) + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace

GenerateRecord FindNames(const CliOptions& options, std::vector<Input> inputs, const CliEnvironment& environment,
                         TerminalProgress& progress, std::ostream& err, std::optional<ModelReport>& model) {
    GenerateRecord found;
    found.namesAsked = options.names;
    found.columns = ColumnsOf(options);
    // The time generate may take counts from here: --time-limit, or the default bound of --names
    // without --max-walks. The learning, the walks, the matches, the scores and the order of the
    // names all lie within it (the learning is not cut short).
    if (options.timeLimitMilliseconds) {
        found.time = std::chrono::milliseconds(*options.timeLimitMilliseconds);
    } else if (!WalkBound(options)) {
        found.time = environment.namesTimeBound;
        found.timeByDefault = true;
    }
    SearchStop stop{std::nullopt, environment.interrupt};
    if (found.time) stop.deadline = std::chrono::steady_clock::now() + *found.time;
    FoldedLineSet known;
    ReserveKnownWords(known, inputs);
    // Scores need the chances the context model gives.
    const bool scored = options.score || options.nameOrder == NameOrder::Score;
    const LearntModel learnt = Learn(options, std::move(inputs), &known, scored, progress, err);
    // Limits estimated from the words may leave no length between them.
    const NameModel& bigrams = *learnt.bigrams;
    if (bigrams.MinLength > bigrams.MaxLength)
        throw UsageError{UnmeetableLimits(options.limits, bigrams.MinLength, bigrams.MaxLength)};
    model = learnt.report;
    RandomSource random(options.seed.value_or(RandomSource::SeedFromClock()));
    NameTable table(options, learnt.contexts.get());
    std::optional<TypicalityFilter> typical;
    if (const ModelChoice* choice = learnt.report.Choice(); choice != nullptr && choice->typical) {
        found.typicalLog2 = choice->typicalLog2;
        typical.emplace(*learnt.contexts, *choice->typical);
        if (options.verbose && found.typicalLog2) err << TypicalityText(*found.typicalLog2) << std::flush;
    }
    // From here Ctrl-C keeps the names found: before, there are none to keep.
    if (stop.interrupt != nullptr) TakeInterrupts();
    found.search = SearchNames(
        options, learnt.bigrams, learnt.contextWalks ? learnt.contexts : nullptr, known, random,
        progress.For("生成中..."), stop, [&](std::u16string name) { table.Add(std::move(name)); },
        typical ? &*typical : nullptr);
    found.typicalityLifted = typical && typical->Lifted();
    if (options.verbose && found.typicalityLifted) {
        progress.Clear();
        err << kProgram << ": 下限に届く名前が " << kTypicalityPatience << " 個続けて見つからず、下限を外しました\n";
    }
    found.names = table.TakeRows();
    return found;
}

// Names found by a search cut short are written, and the status says it is less than asked; a
// --match that ran away before any name was found leaves nothing to write.
RunEnd WriteNames(const GenerateRecord& found, OutputFormat format, OutputEncoding encoding, std::ostream& out) {
    const SearchOutcome& search = found.search;
    const std::string walks = "生成 " + std::to_string(search.walks) + " 回";
    const std::string counts = "（" + walks + "、名前 " + std::to_string(found.names.size()) + " 個）";
    if (search.interrupted) {
        WriteLines(out, NameLines(found.names, found.columns, format), encoding);
        return {kInterruptedStatus, "中断しました" + counts + "。"};
    }
    if (search.runaway) {
        const Message message = Message::Option("--match") +
                                " の正規表現の照合が 1 つの名前で上限を超えたため打ち切りました" + counts + ": " +
                                ShownValue(EncodeUtf8(*search.runaway));
        if (found.names.empty()) return {1, message};
        WriteLines(out, NameLines(found.names, found.columns, format), encoding);
        return {3, message};
    }
    WriteLines(out, NameLines(found.names, found.columns, format), encoding);
    if (search.timeUp && !found.timeByDefault) return {3, "時間切れで打ち切りました" + counts + "。"};
    if (!found.namesAsked || found.names.size() >= *found.namesAsked) return {};
    std::string message = "名前は " + std::to_string(*found.namesAsked) + " 個のうち " +
                          std::to_string(found.names.size()) + " 個しか見つかりませんでした（" + walks;
    if (search.noOpening) {
        return {3, message + "）。学習した語からは " + Message::Option("--starts-with") +
                       " の文字列で始まる名前を作れません。"};
    }
    if (search.timeUp) {
        return {3, message + "、既定の上限の " + Seconds(*found.time) + " 秒で打ち切り）。" +
                       Message::Option("--time-limit") + " か " + Message::Option("--max-walks") + " で延ばせます。"};
    }
    return {3, message + "）。"};
}

}  // namespace nanakamado::cli
