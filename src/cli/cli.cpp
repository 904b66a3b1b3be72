#include "cli/cli.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "cli/cli_options.h"
#include "cli/fd_stream.h"
#include "cli/model_settings.h"
#include "cli/name_rows.h"
#include "cli/name_search.h"
#include "cli/output_bytes.h"
#include "cli/presets.h"
#include "cli/shown_value.h"
#include "documents/file_bytes.h"
#include "documents/text_reader.h"
#include "documents/utf8_path.h"
#include "documents/word_file.h"
#include "extract/katakana_extractor.h"
#include "extract/text_extraction.h"
#include "model/context_model.h"
#include "model/folded_line_set.h"
#include "model/model_choice.h"
#include "model/name_model.h"
#include "model/word_symbol_list.h"
#include "text/codepage.h"
#include "text/collation.h"
#include "text/normalise.h"

namespace nanakamado::cli {
namespace {

constexpr const char* kProgram = "nanakamado-cli";

struct InputError {
    std::string message;
};

// Progress on a terminal for runs that last: nothing during the first second, then a line
// rewritten at most five times a second. Or handed to the environment's receiver from the start.
class TerminalProgress {
public:
    TerminalProgress(std::ostream& err, const CliEnvironment& environment)
        : err_(err), enabled_(environment.progressOnTerminal), receiver_(environment.progress) {}
    ~TerminalProgress() { Clear(); }

    // Takes the progress line away, before a message is written below it.
    void Clear() {
        if (shown_) err_ << "\r\x1b[K" << std::flush;
        shown_ = false;
    }

    ProgressFn For(std::string label) {
        if (!enabled_ && !receiver_) return {};
        label_ = std::move(label);
        throttle_ = std::make_unique<ProgressThrottle>(
            [this](std::uint64_t done, std::uint64_t total) {
                if (receiver_) {
                    receiver_(label_, done, total);
                    return true;
                }
                if (Clock::now() - start_ < std::chrono::seconds(1)) return true;
                shown_ = true;
                err_ << '\r' << label_ << ' ' << done;
                if (total != 0) err_ << '/' << total;  // a streamed input's length is not known ahead
                err_ << "\x1b[K" << std::flush;
                return true;
            },
            std::chrono::milliseconds(200));
        if (receiver_) receiver_(label_, 0, 0);  // the phase's label at once
        return throttle_->AsFunction();
    }

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& err_;
    bool enabled_;
    decltype(CliEnvironment::progress) receiver_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    std::string label_;
    std::unique_ptr<ProgressThrottle> throttle_;
};

constexpr const char* kStandardInput = "(標準入力)";

// The system's reason for a stream's failed read or write, or a plain one when it has none.
std::string StreamReason(const std::ios& stream, const char* plain) {
    const int error = StreamErrno(stream);
    return error != 0 ? SystemReason(error) : plain;
}

// Standard input whole, as FileBytes reads a pipe: in one block that grows without copies, up to
// the machine's memory.
FileBytes ReadStream(std::istream& in) {
    constexpr std::size_t kRead = 1 << 20;
    HeldBytes bytes;
    try {
        while (in.read(bytes.Room(kRead), static_cast<std::streamsize>(kRead)) || in.gcount() > 0)
            bytes.Added(static_cast<std::size_t>(in.gcount()));
    } catch (const std::bad_alloc&) {
        throw InputError{std::string(kStandardInput) + ": 読み込めません: " + SystemReason(ENOMEM)};
    }
    // End of input sets eofbit and failbit; only a failed read sets badbit.
    if (in.bad()) {
        throw InputError{std::string(kStandardInput) +
                         ": 読み込めません: " + StreamReason(in, "読み込みに失敗しました")};
    }
    return FileBytes::Hold(std::move(bytes));
}

struct Input {
    std::string name;  // for messages, as ShownValue shows it
    FileBytes bytes;
    bool wordLines = false;  // a preset: a word a line, whatever --words says
};

FileBytes ReadFile(const std::string& name, const std::filesystem::path& path) {
    try {
        return FileBytes::Read(path);
    } catch (const FileError& e) {
        throw InputError{name + ": 読み込めません: " + e.Reason()};
    }
}

// Every input is read before anything is written, so a file that cannot be read stops the run
// with no output.
std::vector<Input> ReadInputs(const CliOptions& options, const std::vector<Preset>& presets, std::istream& in) {
    std::vector<std::string> files = options.files;
    if (files.empty() && presets.empty()) files.push_back("-");
    std::vector<Input> inputs;
    for (const std::string& file : files) {
        Input input;
        if (file == "-") {
            input.name = kStandardInput;
            input.bytes = ReadStream(in);
        } else {
            input.name = ShownValue(file);
            input.bytes = ReadFile(input.name, Utf8Path(file));
        }
        inputs.push_back(std::move(input));
    }
    for (const Preset& preset : presets) {
        const std::string name = ShownValue(preset.file.string());
        inputs.push_back(Input{name, ReadFile(name, preset.file), true});
    }
    return inputs;
}

// A word list must give the model something to learn: some line with a katakana (or a
// syllable placeholder) in it. normalised: room for the normalised line.
bool IsWordLine(std::u16string_view line, std::u16string& normalised) {
    for (char16_t c : NormalisedView(line, normalised)) {
        if (SymbolIndex(c) > kBoundarySymbol) return true;
    }
    return false;
}

// The last two UTF-8 bytes of U+30A0 … U+30FF, the katakana of every word, after E3.
constexpr std::array<std::array<char, 2>, 0x60> kKanaTails = [] {
    std::array<std::array<char, 2>, 0x60> tails{};
    for (unsigned i = 0; i < tails.size(); ++i) {
        const unsigned c = 0x30A0 + i;
        tails[i] = {static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return tails;
}();

void AppendUtf8Line(std::u16string_view line, OutputBytes& bytes) {
    // Three bytes at most for each UTF-16 unit, and the line feed.
    char* const out = bytes.Room(line.size() * 3 + 1);
    char* o = out;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        const unsigned kana = static_cast<unsigned>(line[i]) - 0x30A0;
        if (kana >= kKanaTails.size()) break;
        o[0] = '\xE3';
        o[1] = kKanaTails[kana][0];
        o[2] = kKanaTails[kana][1];
        o += 3;
    }
    if (i < line.size()) o += EncodeUtf8Into(line.substr(i), o);
    *o++ = '\n';
    bytes.Keep(static_cast<std::size_t>(o - out));
}

void AppendLines(OutputBytes& bytes, const std::vector<std::u16string>& lines, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Cp932) {
        bytes.Append(EncodeWordFile(lines, true));
        return;
    }
    for (const auto& line : lines) AppendUtf8Line(line, bytes);
}

// Extracts the words of one input, handing each to word() as it is found, so that neither the
// input's lines nor its words are held. Returns how many were found.
template <typename Word>
std::size_t ExtractInput(const Input& input, std::optional<TextEncoding> from, const ProgressFn& progress, Word& word) {
    std::size_t found = 0;
    // A word as UTF-8 or as UTF-16, whichever comes; converted only for a word() that lacks its form.
    const auto count = [&](auto each) {
        ++found;
        if constexpr (std::is_invocable_v<Word&, decltype(each)>) {
            word(each);
        } else {
            const WordSink converting(word);
            converting(each);
        }
    };
    ExtractWordsFromBytes(input.bytes.View(), from, count, progress);
    if (found == 0) throw InputError{input.name + ": カタカナ語がありません。"};
    return found;
}

// Writes words to the output bytes as they come: UTF-8 lines, or word-file bytes in batches.
class WordWriter {
public:
    WordWriter(OutputBytes& bytes, OutputEncoding encoding) : bytes_(bytes), encoding_(encoding) {}
    void operator()(std::u16string_view word) {
        if (encoding_ == OutputEncoding::Utf8) {
            AppendUtf8Line(word, bytes_);
            return;
        }
        batch_.emplace_back(word);
        if (batch_.size() >= kBatch) Flush();
    }
    // A word found in UTF-8 or Shift-JIS bytes: as it is, for UTF-8 output.
    void operator()(Utf8Word word) {
        if (encoding_ == OutputEncoding::Utf8) {
            const std::size_t size = word.bytes.size();
            char* const out = bytes_.Room(size + 1);
            std::memcpy(out, word.bytes.data(), size);
            out[size] = '\n';
            bytes_.Keep(size + 1);
            return;
        }
        CallWithUtf16(word, this,
                      [](void* writer, std::u16string_view each) { (*static_cast<WordWriter*>(writer))(each); });
    }
    void Flush() {
        try {
            bytes_.Append(EncodeWordFile(batch_, true));
        } catch (const WordFileEncodingError& e) {
            throw WordFileEncodingError(e.Line() + written_, e.Character());  // counted over the whole output
        }
        written_ += batch_.size();
        batch_.clear();
    }

private:
    static constexpr std::size_t kBatch = 4096;
    OutputBytes& bytes_;
    OutputEncoding encoding_;
    std::vector<std::u16string> batch_;
    std::size_t written_ = 0;
};

// Hands each word line of every input to line(), as it comes: the words extracted, or the lines
// as they are with --words. Neither the lines nor the words are held.
template <typename Line>
void ForEachWordLine(const CliOptions& options, const std::vector<Input>& inputs, TerminalProgress& progress,
                     Line& line) {
    for (const Input& input : inputs) {
        if (!options.words && !input.wordLines) {
            ExtractInput(input, options.from, progress.For("抽出中..."), line);
            continue;
        }
        // Progress costs a call through std::function; lines are many and short.
        constexpr std::uint64_t kLinesPerReport = 256;
        const ProgressFn report = progress.For("分析中...");
        std::uint64_t lines = 0;
        bool wordLine = false;
        std::u16string normalised;
        ForEachTextLine(
            input.bytes.View(),
            [&](std::u16string_view each) {
                wordLine = wordLine || IsWordLine(each, normalised);
                line(each);
                if (++lines % kLinesPerReport == 0) ReportProgress(report, lines, 0);
            },
            options.from);
        if (!wordLine) throw InputError{input.name + ": カタカナ語がありません。"};
    }
}

void Write(std::ostream& out, const OutputBytes& bytes) {
    out.write(bytes.View().data(), static_cast<std::streamsize>(bytes.Size()));
}

// Writes whole lines, held until they are all encoded.
void WriteLines(std::ostream& out, const std::vector<std::u16string>& lines, OutputEncoding encoding) {
    OutputBytes bytes;
    AppendLines(bytes, lines, encoding);
    Write(out, bytes);
}

std::vector<std::pair<std::string, std::string>> Analysis(const NameModel& model, const WalkModel* contexts,
                                                          const CliOptions& options, const ModelSettings& settings,
                                                          const ModelChoice* choice) {
    std::int64_t transitions = 0;
    for (const auto& row : model.CumulativeCounts) transitions += row[kMatrixSize - 1];
    const std::pair<const char*, std::int64_t> values[] = {
        {"Words", model.Words},
        {"Parts", model.Parts},
        {"Transitions", transitions},
        {"EstimatedMinLength", model.EstimatedMinLength},
        {"EstimatedMaxLength", model.EstimatedMaxLength},
        {"MinLength", model.MinLength},
        {"MaxLength", model.MaxLength},
        {"MaxSeparators", model.MaxSeparators},
    };
    std::vector<std::pair<std::string, std::string>> figures;
    for (const auto& [key, value] : values) figures.emplace_back(key, std::to_string(value));
    if (contexts != nullptr) {
        figures.emplace_back("Order", std::to_string(settings.order));
        figures.emplace_back("Prior", MillionthsDecimal(settings.priorMillionths));
        figures.emplace_back("Contexts", std::to_string(contexts->ContextCount()));
        figures.emplace_back("Symbols", std::to_string(contexts->AlphabetSize()));
        AddChoiceFigures(figures, options, settings, choice);
    }
    return figures;
}

// How many word lines a preset holds.
std::size_t PresetWords(const Preset& preset) {
    const FileBytes bytes = ReadFile(ShownValue(preset.file.string()), preset.file);
    std::size_t words = 0;
    std::u16string normalised;
    ForEachTextLine(bytes.View(), [&](std::u16string_view line) { words += IsWordLine(line, normalised) ? 1 : 0; });
    return words;
}

std::vector<std::u16string> PresetLines(const std::vector<Preset>& presets, OutputFormat format) {
    std::vector<std::u16string> lines;
    std::size_t width = 0;
    for (const Preset& preset : presets) width = std::max(width, preset.name.size());
    if (format == OutputFormat::Tsv) lines.push_back(u"name\twords\tdescription");
    for (const Preset& preset : presets) {
        const std::string words = std::to_string(PresetWords(preset));
        std::string line;
        switch (format) {
            case OutputFormat::Json:
                line = "{\"name\":" + JsonString(preset.name) + ",\"words\":" + words +
                       ",\"description\":" + JsonString(preset.description) + "}";
                break;
            case OutputFormat::Tsv: line = preset.name + '\t' + words + '\t' + preset.description; break;
            case OutputFormat::Text:
                line = preset.name + std::string(width - preset.name.size() + 2, ' ') +
                       std::string(words.size() < 7 ? 7 - words.size() : 0, ' ') + words + " 語  " + preset.description;
                break;
        }
        lines.push_back(DecodeUtf8(line));
    }
    return lines;
}

struct RunEnd {
    int status = 0;
    std::string message;  // for standard error, after the output
};

// The seconds of a bound in milliseconds, as a decimal: 10, 0.25.
std::string Seconds(std::chrono::milliseconds bound) {
    std::string fraction = std::to_string(bound.count() % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return std::to_string(bound.count() / 1000) + (fraction.empty() ? "" : "." + fraction);
}

// The time generate may take after its inputs are read: --time-limit, or the default bound of
// --names without --max-walks.
struct TimeBound {
    std::optional<std::chrono::milliseconds> length;
    bool byDefault = false;
};

TimeBound TimeBoundOf(const CliOptions& options, const CliEnvironment& environment) {
    if (options.timeLimitMilliseconds) return {std::chrono::milliseconds(*options.timeLimitMilliseconds), false};
    if (!WalkBound(options)) return {environment.namesTimeBound, true};
    return {};
}

// Writes the rows of a search and says how it ended. Names found by a search cut short are
// written, and the status says it is less than asked; a --match that ran away before any name
// was found leaves nothing to write.
RunEnd EndOfSearch(const SearchOutcome& found, const std::vector<NameRow>& rows, const CliOptions& options,
                   const TimeBound& bound, std::ostream& out) {
    const std::string walks = "生成 " + std::to_string(found.walks) + " 回";
    const std::string counts = "（" + walks + "、名前 " + std::to_string(rows.size()) + " 個）";
    if (found.runaway) {
        const std::string message = "--match の正規表現の照合が 1 つの名前で上限を超えたため打ち切りました" + counts +
                                    ": " + ShownValue(EncodeUtf8(*found.runaway));
        if (rows.empty()) return {1, message};
        WriteLines(out, NameLines(rows, options), options.encoding);
        return {3, message};
    }
    WriteLines(out, NameLines(rows, options), options.encoding);
    if (found.timeUp && !bound.byDefault) return {3, "時間切れで打ち切りました" + counts + "。"};
    if (!options.names || rows.size() >= *options.names) return {};
    std::string message = "名前は " + std::to_string(*options.names) + " 個のうち " + std::to_string(rows.size()) +
                          " 個しか見つかりませんでした（" + walks;
    if (found.noOpening) return {3, message + "）。学習した語からは --starts-with の文字列で始まる名前を作れません。"};
    if (found.timeUp) {
        return {3, message + "、既定の上限の " + Seconds(*bound.length) +
                       " 秒で打ち切り）。--time-limit か --max-walks で延ばせます。"};
    }
    return {3, message + "）。"};
}

RunEnd ListPresets(const CliOptions& options, const std::vector<Preset>& presets, std::ostream& out) {
    WriteLines(out, PresetLines(presets, options.format), options.encoding);
    return {};
}

RunEnd Extract(const CliOptions& options, const std::vector<Preset>& presets, std::istream& in, std::ostream& out,
               TerminalProgress& progress) {
    const std::vector<Input> inputs = ReadInputs(options, presets, in);
    OutputBytes bytes;
    WordWriter writer(bytes, options.encoding);
    for (const Input& input : inputs) ExtractInput(input, options.from, progress.For("抽出中..."), writer);
    writer.Flush();
    Write(out, bytes);
    return {};
}

// A model learnt from word lines, and the settings it was learnt with.
struct LearntModel {
    std::shared_ptr<const NameModel> bigrams;
    ModelSettings settings;
    std::optional<ModelChoice> choice;
    // Walks go through contexts: a higher order, a prior or Kneser–Ney.
    bool contextWalks = false;
    std::shared_ptr<const WalkModel> contexts;  // for context walks, or when asked
};

// Room for the known words' text, sized from the inputs' bytes (a word line holds about a unit
// for each of its bytes, or fewer): the text then seldom moves as it grows, and room never
// written costs address space only. Where address space is limited, the room may not be had
// (bytes past a zero are no text): the text then grows as it comes.
void ReserveKnownWords(FoldedLineSet& known, const std::vector<Input>& inputs) {
    std::size_t units = 0;
    for (const Input& input : inputs) units += input.bytes.View().size();
    try {
        known.Reserve(0, units);
    } catch (const std::bad_alloc&) {
    }
}

// The contexts of the words held as symbols, counted at the order chosen for them.
std::unique_ptr<ContextCounter> CountChosenOrder(const WordSymbolList& symbols, const ModelChoice& choice) {
    const int order = choice.settings.order;
    auto counter = std::make_unique<ContextCounter>(order);
    std::size_t steps = 0;
    for (int length = 2; length <= order; ++length) steps += choice.distinctSteps[static_cast<std::size_t>(length)];
    counter->Reserve(steps);
    for (std::size_t i = 0; i < symbols.Size(); ++i) counter->AddSymbols(symbols[i]);
    return counter;
}

// Learns the model of the inputs' word lines, choosing the settings left to choose, and writes
// them for --verbose. Each word line also goes into known, when given (generate makes only new
// names). The context model is made for context walks, and for wantContexts.
LearntModel Learn(const CliOptions& options, std::vector<Input> inputs, FoldedLineSet* known, bool wantContexts,
                  TerminalProgress& progress, std::ostream& err) {
    NameModelBuilder builder;
    // Settings left to choose need the words again: they are held as their symbols, and counted
    // for the model once its order is known.
    const std::optional<ChoiceRequest> request = ChoiceRequestOf(options);
    auto counter = std::make_unique<ContextCounter>(request ? 1 : options.order);
    WordSymbolList symbols;
    const bool countContexts = counter->Order() > 1;
    const auto addLine = [&](std::u16string_view line) {
        builder.AddLine(line);
        if (countContexts) counter->AddLine(line);
        if (request) symbols.AddLine(line);
        if (known != nullptr) known->Add(line);
    };
    ForEachWordLine(options, inputs, progress, addLine);
    inputs.clear();
    auto bigrams = std::make_shared<NameModel>();
    builder.Finish(options.limits, *bigrams);
    LearntModel learnt;
    learnt.bigrams = bigrams;
    learnt.settings = GivenSettings(options);
    if (request) {
        learnt.choice = ChooseModel(symbols, *request, progress.For("選択中..."));
        learnt.settings = learnt.choice->settings;
        counter = CountChosenOrder(symbols, *learnt.choice);
        symbols = WordSymbolList();
    }
    const ModelSettings& settings = learnt.settings;
    learnt.contextWalks =
        settings.smoothing == Smoothing::KneserNey || settings.order > 1 || settings.priorMillionths > 0;
    // Automatic settings keep only names as likely as a typical real word of the list, which needs
    // the chances the context model gives.
    if (learnt.contextWalks || wantContexts || learnt.choice) {
        learnt.contexts = MakeWalkModel(bigrams, *counter, settings);
    }
    if (options.verbose) {
        progress.Clear();
        err << VerboseText(settings, learnt.choice ? &*learnt.choice : nullptr, learnt.contexts.get()) << std::flush;
    }
    return learnt;
}

RunEnd Analyse(const CliOptions& options, const std::vector<Preset>& presets, std::istream& in, std::ostream& out,
               std::ostream& err, TerminalProgress& progress) {
    // The model options given: the figures show the context model's too.
    const LearntModel learnt =
        Learn(options, ReadInputs(options, presets, in), nullptr, options.contextOptions, progress, err);
    const ModelChoice* choice = learnt.choice ? &*learnt.choice : nullptr;
    WriteLines(
        out,
        FigureLines(Analysis(*learnt.bigrams, learnt.contexts.get(), options, learnt.settings, choice), options.format),
        options.encoding);
    return {};
}

RunEnd Generate(const CliOptions& options, const std::vector<Preset>& presets, std::istream& in, std::ostream& out,
                std::ostream& err, TerminalProgress& progress, const CliEnvironment& environment) {
    std::vector<Input> inputs = ReadInputs(options, presets, in);
    // The bound counts from here: the learning, the walks, the matches, the scores and the order
    // of the names all lie within it (the learning is not cut short).
    const TimeBound bound = TimeBoundOf(options, environment);
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (bound.length) deadline = std::chrono::steady_clock::now() + *bound.length;
    FoldedLineSet known;
    ReserveKnownWords(known, inputs);
    // Scores need the chances the context model gives.
    const bool scored = options.score || options.nameOrder == NameOrder::Score;
    const LearntModel learnt = Learn(options, std::move(inputs), &known, scored, progress, err);
    RandomSource random(options.seed.value_or(RandomSource::SeedFromClock()));
    NameTable table(options, learnt.contexts.get());
    std::optional<TypicalityFilter> typical;
    if (learnt.choice && learnt.choice->typicalLog2) typical.emplace(*learnt.contexts, *learnt.choice->typicalLog2);
    if (options.verbose && typical) err << TypicalityText(*learnt.choice->typicalLog2) << std::flush;
    const SearchOutcome found = SearchNames(
        options, learnt.bigrams, learnt.contextWalks ? learnt.contexts : nullptr, known, random,
        progress.For("生成中..."), deadline, [&](std::u16string name) { table.Add(std::move(name)); },
        typical ? &*typical : nullptr);
    if (options.verbose && typical && typical->Lifted()) {
        progress.Clear();
        err << kProgram << ": 下限に届く名前が " << kTypicalityPatience << " 個続けて見つからず、下限を外しました\n";
    }
    return EndOfSearch(found, table.TakeRows(), options, bound, out);
}

RunEnd Execute(const CliOptions& options, const std::vector<Preset>& presets, std::istream& in, std::ostream& out,
               std::ostream& err, TerminalProgress& progress, const CliEnvironment& environment) {
    switch (options.command) {
        case Command::Presets: return ListPresets(options, presets, out);
        case Command::Extract: return Extract(options, presets, in, out, progress);
        case Command::Analyse: return Analyse(options, presets, in, out, err, progress);
        case Command::Generate: return Generate(options, presets, in, out, err, progress, environment);
        case Command::Help:
        case Command::Version: break;  // answered before a run
    }
    return {};
}

// Flushes the output of a finished run and reports a failed write (a full disk, say): output
// cut short is never a success. A reader that went away (`| head`) ends the run quietly, as it
// ends other tools.
int FinishOutput(int status, std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return status;
    if (StreamErrno(out) == EPIPE) return 1;
    err << kProgram << ": 出力を書き込めません: " << StreamReason(out, "書き込みに失敗しました") << '\n';
    return 1;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const CliEnvironment& environment) {
    const ParseOutcome parsed = ParseArguments(args);
    if (!parsed.options) {
        err << kProgram << ": " << parsed.error << "\n\n" << UsageText();
        return 2;
    }
    const CliOptions& options = *parsed.options;
    switch (options.command) {
        case Command::Help: out << UsageText(); return FinishOutput(0, out, err);
        case Command::Version:
            out << "ナナカマド " << kProgram << " V" << NANAKAMADO_VERSION << '\n';
            return FinishOutput(0, out, err);
        default: break;
    }
    std::vector<Preset> presets;
    if (options.command == Command::Presets || !options.presets.empty()) {
        if (environment.presetFolder.empty()) {
            err << kProgram << ": プリセットのフォルダが見つかりません。\n";
            return 1;
        }
        const std::vector<Preset> all = FindPresets(environment.presetFolder);
        if (options.command == Command::Presets) presets = all;
        for (const std::string& name : options.presets) {
            const auto preset = FindPreset(all, name);
            if (!preset) {
                std::string known;
                for (const Preset& each : all) known += (known.empty() ? "" : "、") + ShownValue(each.name);
                err << kProgram << ": 不明なプリセットです: " << ShownValue(name) << "（あるもの: " << known << "）\n\n"
                    << UsageText();
                return 2;
            }
            // A list named twice is learnt once: a second copy would only double its counts.
            if (!FindPreset(presets, name)) presets.push_back(*preset);
        }
    }
    TerminalProgress progress(err, environment);
    try {
        const RunEnd end = Execute(options, presets, in, out, err, progress, environment);
        const int status = FinishOutput(end.status, out, err);
        if (status == end.status && !end.message.empty()) {
            progress.Clear();
            err << kProgram << ": " << end.message << '\n';
        }
        return status;
    } catch (const InputError& e) {
        err << kProgram << ": " << e.message << '\n';
    } catch (const WordFileEncodingError& e) {
        err << kProgram << ": " << e.what() << '\n';
    } catch (const std::runtime_error& e) {
        // ICU without the data a step needs (the Japanese collation, the romaji transliteration).
        err << kProgram << ": " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        // What was held is freed by now, so the message has the memory it needs.
        err << kProgram << ": " << SystemReason(ENOMEM) << '\n';
    }
    return 1;
}

}  // namespace nanakamado::cli
