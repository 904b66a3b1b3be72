#include "cli/cli.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/cli_options.h"
#include "cli/fd_stream.h"
#include "cli/output_bytes.h"
#include "documents/file_bytes.h"
#include "documents/text_reader.h"
#include "documents/word_file.h"
#include "extract/katakana_extractor.h"
#include "extract/text_extraction.h"
#include "model/folded_line_set.h"
#include "model/name_generator.h"
#include "model/name_model.h"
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
// rewritten at most five times a second.
class TerminalProgress {
public:
    TerminalProgress(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
    ~TerminalProgress() {
        if (shown_) err_ << "\r\x1b[K" << std::flush;
    }

    ProgressFn For(std::string label) {
        if (!enabled_) return {};
        label_ = std::move(label);
        throttle_ = std::make_unique<ProgressThrottle>(
            [this](std::uint64_t done, std::uint64_t total) {
                if (Clock::now() - start_ < std::chrono::seconds(1)) return true;
                shown_ = true;
                err_ << '\r' << label_ << ' ' << done;
                if (total != 0) err_ << '/' << total;  // a streamed input's length is not known ahead
                err_ << "\x1b[K" << std::flush;
                return true;
            },
            std::chrono::milliseconds(200));
        return throttle_->AsFunction();
    }

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& err_;
    bool enabled_;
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

std::string ReadStream(std::istream& in) {
    std::string bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // End of input sets eofbit and failbit; only a failed read sets badbit.
    if (in.bad()) {
        throw InputError{std::string(kStandardInput) +
                         ": 読み込めません: " + StreamReason(in, "読み込みに失敗しました")};
    }
    return bytes;
}

struct Input {
    std::string name;  // for messages
    FileBytes bytes;
};

// Every input is read before anything is written, so a file that cannot be read stops the run
// with no output.
std::vector<Input> ReadInputs(const CliOptions& options, std::istream& in) {
    std::vector<std::string> files = options.files;
    if (files.empty()) files.push_back("-");
    std::vector<Input> inputs;
    for (const std::string& file : files) {
        Input input;
        if (file == "-") {
            input.name = kStandardInput;
            input.bytes = FileBytes::Hold(ReadStream(in));
        } else {
            input.name = file;
            try {
                input.bytes = FileBytes::Read(std::filesystem::path(file));
            } catch (const FileError& e) {
                throw InputError{file + ": 読み込めません: " + e.Reason()};
            }
        }
        inputs.push_back(std::move(input));
    }
    return inputs;
}

// A word list must give the model something to learn: some line with a katakana (or a
// syllable placeholder) in it. normalised: room for the normalised line.
bool IsWordLine(std::u16string_view line, std::u16string& normalised) {
    for (char16_t c : NormalisedView(line, normalised)) {
        if (SymbolIndex(c) > BoundarySymbol) return true;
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
    const auto count = [&](std::u16string_view each) {
        ++found;
        word(each);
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
        if (!options.words) {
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

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

AppSettings SettingsFor(const CliOptions& options) {
    AppSettings settings;
    settings.MinIndex = options.min.index;
    settings.MaxIndex = options.max.index;
    if (options.min.index == kLengthFixed) settings.MinPosition = options.min.position;
    if (options.max.index == kLengthFixed) settings.MaxPosition = options.max.position;
    return settings;
}

std::vector<std::u16string> Analysis(const NameModel& model) {
    std::int64_t transitions = 0;
    for (const auto& row : model.CumulativeCounts) transitions += row[MatrixSize - 1];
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
    std::vector<std::u16string> lines;
    for (const auto& [key, value] : values) lines.push_back(Ascii(std::string(key) + ": " + std::to_string(value)));
    return lines;
}

int Execute(const CliOptions& options, std::istream& in, std::ostream& out, TerminalProgress& progress) {
    std::vector<Input> inputs = ReadInputs(options, in);
    OutputBytes bytes;
    if (options.command == Command::Extract) {
        WordWriter writer(bytes, options.encoding);
        for (const Input& input : inputs) ExtractInput(input, options.from, progress.For("抽出中..."), writer);
        writer.Flush();
        Write(out, bytes);
        return 0;
    }
    // The analysis counts each word line as it comes; generation also needs to know them all,
    // to make only new names.
    NameModelBuilder builder;
    FoldedLineSet known;
    const bool generate = options.command == Command::Generate;
    if (generate) {
        // Room for the known words' text, sized from the inputs' bytes (a word line holds about
        // a unit for each of its bytes, or fewer): the text then seldom moves as it grows, and
        // room never written costs address space only.
        std::size_t bytes = 0;
        for (const Input& input : inputs) bytes += input.bytes.View().size();
        known.Reserve(0, bytes);
    }
    const auto addLine = [&](std::u16string_view line) {
        builder.AddLine(line);
        if (generate) known.Add(line);
    };
    ForEachWordLine(options, inputs, progress, addLine);
    inputs.clear();
    auto model = std::make_shared<NameModel>();
    builder.Finish(SettingsFor(options), *model);
    if (!generate) {
        AppendLines(bytes, Analysis(*model), options.encoding);
        Write(out, bytes);
        return 0;
    }
    RandomSource random(options.seed.value_or(RandomSource::SeedFromClock()));
    std::vector<std::u16string> names = GenerateNames(model, options.count, random, known, progress.For("生成中..."));
    if (options.sort) SortLines(names);
    AppendLines(bytes, names, options.encoding);
    Write(out, bytes);
    return 0;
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
    TerminalProgress progress(err, environment.progressOnTerminal);
    try {
        return FinishOutput(Execute(options, in, out, progress), out, err);
    } catch (const InputError& e) {
        err << kProgram << ": " << e.message << '\n';
    } catch (const WordFileEncodingError& e) {
        err << kProgram << ": " << e.what() << '\n';
    }
    return 1;
}

}  // namespace nanakamado::cli
