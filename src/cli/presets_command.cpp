/*
 * Lists the presets with their word counts as text, TSV or JSON lines. Each preset's file is read
 * in full to count its words, and all lines are built and encoded before the stream is written, so
 * an exception on the way leaves the output untouched.
 */
#include <algorithm>
#include <ostream>

#include "cli/commands.h"
#include "cli/name_rows.h"
#include "cli/output.h"
#include "cli/shown_value.h"
#include "text/codepage.h"

namespace nanakamado::cli {
namespace {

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
    // Added before any row, so an empty list still prints the heading in TSV and nothing in the
    // other formats.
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
                // Names are padded to the longest plus two, counts right-aligned to seven: with
                // width 10, "abcd" gets 8 spaces and "1234" gets 3. The size check keeps the
                // unsigned 7 - words.size() from wrapping on longer counts.
                line = preset.name + std::string(width - preset.name.size() + 2, ' ') +
                       std::string(words.size() < 7 ? 7 - words.size() : 0, ' ') + words + " 語  " + preset.description;
                break;
        }
        // Rows are put together in UTF-8, and WriteLines takes UTF-16.
        lines.push_back(DecodeUtf8(line));
    }
    return lines;
}

}  // namespace

RunEnd ListPresets(const std::vector<Preset>& presets, OutputFormat format, OutputEncoding encoding,
                   std::ostream& out) {
    WriteLines(out, PresetLines(presets, format), encoding);
    return {};
}

}  // namespace nanakamado::cli
