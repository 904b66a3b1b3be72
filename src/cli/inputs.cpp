/*
 * Loads a run's inputs whole into memory and turns a failed read into an InputError with the
 * input's shown name and the reason. ReadInputs goes through the files and then the presets, using
 * ReadStream for "-" and ReadFile for paths. IsWordLine serves the later pass, where
 * ForEachWordLine needs one such line in an input read line by line.
 */
#include "cli/inputs.h"

#include <cerrno>
#include <istream>
#include <new>

#include "cli/fd_stream.h"
#include "cli/shown_value.h"
#include "documents/file_error.h"
#include "documents/held_bytes.h"
#include "documents/utf8_path.h"
#include "text/katakana_tables.h"
#include "text/normalise.h"

namespace nanakamado::cli {
namespace {

// Standard input whole, as FileBytes reads a pipe: in one block that grows without copies, up to
// the machine's memory.
FileBytes ReadStream(std::istream& in) {
    constexpr std::size_t kRead = 1 << 20;
    HeldBytes bytes;
    try {
        // The last read comes up short and sets failbit, so gcount decides whether its bytes still
        // count: 1.5 MiB arrives as one full block and then 524,288 bytes.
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

}  // namespace

FileBytes ReadFile(const std::string& name, const std::filesystem::path& path) {
    try {
        return FileBytes::Read(path);
    } catch (const FileError& e) {
        throw InputError{name + ": 読み込めません: " + e.Reason()};
    }
}

std::vector<Input> ReadInputs(std::vector<std::string> files, const std::vector<Preset>& presets, std::istream& in) {
    if (files.empty() && presets.empty()) files.push_back("-");
    std::vector<Input> inputs;
    for (const std::string& file : files) {
        Input input;
        if (file == "-") {
            input.name = kStandardInput;
            // A second "-" finds the stream already at its end and adds an input without bytes,
            // not an error.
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

bool IsWordLine(std::u16string_view line, std::u16string& normalised) {
    for (char16_t c : NormalisedView(line, normalised)) {
        // One symbol above kBoundarySymbol settles it; an empty line, or one whose symbols all lie
        // at or below it, is no word line.
        if (SymbolIndex(c) > kBoundarySymbol) return true;
    }
    return false;
}

}  // namespace nanakamado::cli
