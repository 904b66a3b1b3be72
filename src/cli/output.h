// The output of a run: word lines in UTF-8 or as word-file bytes, held until the run has
// succeeded, then written and checked.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/output_bytes.h"
#include "extract/katakana_extractor.h"

namespace nanakamado::cli {

// A line in UTF-8 and its line feed, at the end of bytes.
void AppendUtf8Line(std::u16string_view line, OutputBytes& bytes);

// Writes words to the output bytes as they come: UTF-8 lines, or word-file bytes in batches.
class WordWriter {
public:
    WordWriter(OutputBytes& bytes, OutputEncoding encoding) : bytes_(bytes), encoding_(encoding) {}
    void operator()(std::u16string_view word);
    // A word found in UTF-8 or Shift-JIS bytes: as it is, for UTF-8 output.
    void operator()(Utf8Word word);
    // Encodes the words still batched; throws WordFileEncodingError, its line counted over the
    // whole output.
    void Flush();

private:
    static constexpr std::size_t kBatch = 4096;
    OutputBytes& bytes_;
    OutputEncoding encoding_;
    std::vector<std::u16string> batch_;
    std::size_t written_ = 0;
};

void Write(std::ostream& out, const OutputBytes& bytes);

// Writes whole lines, held until they are all encoded.
void WriteLines(std::ostream& out, const std::vector<std::u16string>& lines, OutputEncoding encoding);

// Flushes the output of a finished run and reports a failed write (a full disk, say): output
// cut short is never a success. A reader that went away (`| head`) ends the run quietly, as it
// ends other tools. Returns the run's status: status, or 1 when the output failed.
int FinishOutput(int status, std::ostream& out, std::ostream& err);

}  // namespace nanakamado::cli
