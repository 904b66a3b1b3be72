// The tool's commands, each given what it uses: the inputs read, the options it reads, the
// streams it writes. What a command finds goes into the run's record (run_record.h), and the text
// it writes is written from there.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/inputs.h"
#include "cli/message.h"
#include "cli/presets.h"
#include "cli/run_record.h"
#include "cli/terminal_progress.h"

namespace nanakamado::cli {

// Options that the inputs show to be unusable (exit status 2, the message, then the usage).
struct UsageError {
    Message message;
};

// How a command ended: its exit status, and a message for standard error after the output.
struct RunEnd {
    int status = 0;
    Message message;
};

// presets: the installed word lists and their sizes.
RunEnd ListPresets(const std::vector<Preset>& presets, OutputFormat format, OutputEncoding encoding, std::ostream& out);

// extract: the katakana words of the inputs, one a line, as they are found.
RunEnd Extract(const std::vector<Input>& inputs, std::optional<TextEncoding> from, OutputEncoding encoding,
               TerminalProgress& progress, std::ostream& out);

// analyse: the figures of the model learnt from the inputs. model: the model's report, once learnt.
RunEnd Analyse(const CliOptions& options, std::vector<Input> inputs, TerminalProgress& progress, std::ostream& err,
               std::ostream& out, std::optional<ModelReport>& model);

// generate, its work: learns the model of the inputs and walks it for new names. Writes only
// what --verbose asks for. The environment's bound of --names and the user's request to stop
// end the walks.
GenerateRecord FindNames(const CliOptions& options, std::vector<Input> inputs, const CliEnvironment& environment,
                         TerminalProgress& progress, std::ostream& err, std::optional<ModelReport>& model);
// generate, its output: the names found, and how the search ended.
RunEnd WriteNames(const GenerateRecord& found, OutputFormat format, OutputEncoding encoding, std::ostream& out);

// score, its work: learns the model of the learnt inputs and weighs each word of the scored ones.
std::vector<WordScore> ScoreWords(const CliOptions& options, std::vector<Input> learnt,
                                  const std::vector<Input>& scored, TerminalProgress& progress, std::ostream& err,
                                  std::optional<ModelReport>& model);
// score, its output: a line for each word.
RunEnd WriteScores(const std::vector<WordScore>& scores, OutputFormat format, OutputEncoding encoding,
                   std::ostream& out);

}  // namespace nanakamado::cli
