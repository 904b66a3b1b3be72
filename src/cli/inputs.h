// The inputs of a run (files, standard input, presets), each read whole before anything is
// written, and their word lines: the words extracted, or the lines as they are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/progress.h"
#include "cli/presets.h"
#include "cli/terminal_progress.h"
#include "documents/file_bytes.h"
#include "documents/text_reader.h"
#include "extract/text_extraction.h"
#include "text/codepage.h"

namespace nanakamado::cli {

// An input that cannot be read, or that holds no word: the run ends with the message.
struct InputError {
    std::string message;
};

inline constexpr const char* kStandardInput = "(標準入力)";

struct Input {
    std::string name;  // for messages, as ShownValue shows it
    FileBytes bytes;
    bool wordLines = false;  // a preset: a word a line, whatever --words says
};

// How the word lines of the inputs are read: --words, and --from (none: detected).
struct WordReading {
    bool lines = false;
    std::optional<TextEncoding> from;
};

// A file's bytes; name is the file as messages show it.
FileBytes ReadFile(const std::string& name, const std::filesystem::path& path);

// The files ("-" is standard input) and the presets, in that order; standard input alone when
// there are neither. Every input is read before anything is written, so a file that cannot be
// read stops the run with no output.
std::vector<Input> ReadInputs(std::vector<std::string> files, const std::vector<Preset>& presets, std::istream& in);

// A word list must give the model something to learn: some line with a katakana (or a
// syllable placeholder) in it. normalised: room for the normalised line.
bool IsWordLine(std::u16string_view line, std::u16string& normalised);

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

// Hands each word line of every input to line(), as it comes: the words extracted, or the lines
// as they are with --words. Neither the lines nor the words are held.
template <typename Line>
void ForEachWordLine(const std::vector<Input>& inputs, const WordReading& reading, TerminalProgress& progress,
                     Line& line) {
    for (const Input& input : inputs) {
        if (!reading.lines && !input.wordLines) {
            ExtractInput(input, reading.from, progress.For("抽出中..."), line);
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
            reading.from);
        if (!wordLine) throw InputError{input.name + ": カタカナ語がありません。"};
    }
}

}  // namespace nanakamado::cli
