#include "cli/cli.h"

#include <cerrno>
#include <new>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/shown_value.h"
#include "documents/file_error.h"
#include "documents/word_file.h"

namespace nanakamado::cli {
namespace {

// The presets the run learns (or, for presets, lists), each once; an error message when one is
// unknown (status 2, bad usage) or the folder is missing (status 1).
struct PresetLookup {
    std::vector<Preset> presets;
    std::string error;
    int status = 0;
};

PresetLookup LookUpPresets(const CliOptions& options, const std::filesystem::path& folder) {
    PresetLookup lookup;
    if (options.command != Command::Presets && options.presets.empty()) return lookup;
    if (folder.empty()) return {{}, "プリセットのフォルダが見つかりません。", 1};
    const std::vector<Preset> all = FindPresets(folder);
    if (options.command == Command::Presets) lookup.presets = all;
    for (const std::string& name : options.presets) {
        const auto preset = FindPreset(all, name);
        if (!preset) {
            std::string known;
            for (const Preset& each : all) known += (known.empty() ? "" : "、") + ShownValue(each.name);
            return {{}, "不明なプリセットです: " + ShownValue(name) + "（あるもの: " + known + "）", 2};
        }
        // A list named twice is learnt once: a second copy would only double its counts.
        if (!FindPreset(lookup.presets, name)) lookup.presets.push_back(*preset);
    }
    return lookup;
}

// What a failure says whose cause has no words: the library's own are English.
constexpr const char* kUnexpected = "予期しないエラーのため、処理を続けられません。";

// The end of a command, or of a command that failed: what it threw, as the message of status 1.
template <typename Command>
RunEnd Caught(const Command& command) {
    try {
        return command();
    } catch (const UsageError& e) {
        return {2, e.message};
    } catch (const InputError& e) {
        return {1, e.message};
    } catch (const WordFileEncodingError& e) {
        return {1, e.what()};
    } catch (const std::system_error& e) {
        // The library's words are English: the cause in ours.
        const std::error_category& category = e.code().category();
        const bool numbered = category == std::generic_category() || category == std::system_category();
        return {1, numbered ? SystemReason(e.code().value()) : kUnexpected};
    } catch (const std::runtime_error& e) {
        // ICU without the data a step needs (the Japanese collation, the romaji transliteration).
        return {1, e.what()};
    } catch (const std::bad_alloc&) {
        // What was held is freed by now, so the message has the memory it needs.
        return {1, SystemReason(ENOMEM)};
    } catch (const std::length_error&) {
        return {1, SystemReason(ENOMEM)};  // more room asked for than a container can hold
    } catch (const std::exception&) {
        return {1, kUnexpected};
    }
}

// The run of parsed options: its exit status; the record gets what it found and how it ended.
int RunCommand(const CliOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
               const CliEnvironment& environment, RunRecord& record) {
    switch (options.command) {
        case Command::Help: out << UsageText(); return FinishOutput(0, out, err);
        case Command::Version:
            out << "ナナカマド " << kProgram << " V" << NANAKAMADO_VERSION << '\n';
            return FinishOutput(0, out, err);
        default: break;
    }
    const PresetLookup lookup = LookUpPresets(options, environment.presetFolder);
    if (lookup.status != 0) {
        err << kProgram << ": " << lookup.error << '\n' << (lookup.status == 2 ? "\n" + std::string(UsageText()) : "");
        record.message = lookup.error;
        return lookup.status;
    }
    TerminalProgress progress(err, environment);
    const RunEnd end = Caught([&]() -> RunEnd {
        const auto inputs = [&] { return ReadInputs(options.files, lookup.presets, in); };
        switch (options.command) {
            case Command::Presets: return ListPresets(lookup.presets, options.format, options.encoding, out);
            case Command::Extract: return Extract(inputs(), options.from, options.encoding, progress, out);
            case Command::Analyse: return Analyse(options, inputs(), progress, err, out, record.model);
            case Command::Score: {
                std::vector<Input> learnt = ReadInputs(options.learnFiles, lookup.presets, in);
                const std::vector<Input> scored = ReadInputs(options.files, {}, in);
                record.scores = ScoreWords(options, std::move(learnt), scored, progress, err, record.model);
                progress.Clear();
                return WriteScores(record.scores, options.format, options.encoding, out);
            }
            case Command::Generate: break;
            case Command::Help:
            case Command::Version: return {};  // answered before a run
        }
        record.generated = FindNames(options, inputs(), environment, progress, err, record.model);
        progress.Clear();  // the output may go to the same terminal
        return WriteNames(*record.generated, options.format, options.encoding, out);
    });
    // Output cut short is a failure of its own, said instead.
    const int status = FinishOutput(end.status, out, err);
    if (status == end.status && !end.message.Empty()) {
        progress.Clear();
        err << kProgram << ": " << end.message.Text() << '\n' << (status == 2 ? "\n" + std::string(UsageText()) : "");
        record.message = end.message;
    }
    return status;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const CliEnvironment& environment, RunRecord* record) {
    const ParseOutcome parsed = ParseArguments(args);
    if (!parsed.options) {
        err << kProgram << ": " << parsed.error.Text() << "\n\n" << UsageText();
        if (record != nullptr) {
            *record = RunRecord();
            record->status = 2;
            record->message = parsed.error;
        }
        return 2;
    }
    RunRecord found;
    const int status = RunCommand(*parsed.options, in, out, err, environment, found);
    found.status = status;
    if (record != nullptr) *record = std::move(found);
    return status;
}

}  // namespace nanakamado::cli
