/*
 * Gathers the words of every input in one buffer and writes it only at the end, so an input that
 * cannot give a word throws before any output.
 */
#include "cli/commands.h"
#include "cli/output.h"

namespace nanakamado::cli {

RunEnd Extract(const std::vector<Input>& inputs, std::optional<TextEncoding> from, OutputEncoding encoding,
               TerminalProgress& progress, std::ostream& out) {
    OutputBytes bytes;
    WordWriter writer(bytes, encoding);
    for (const Input& input : inputs) ExtractInput(input, from, progress.For("抽出中..."), writer);
    writer.Flush();
    progress.Clear();  // the output may go to the same terminal
    Write(out, bytes);
    return {};
}

}  // namespace nanakamado::cli
