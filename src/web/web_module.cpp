// The module of the browser page: nanakamado-cli's runs, the window's word-file bytes and its
// sort, bound for JavaScript (embind). Only web/worker.js calls these.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <unicode/putil.h>
#include <unicode/uloc.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "documents/word_file.h"
#include "text/codepage.h"
#include "text/collation.h"

namespace nanakamado::web {
namespace {

using emscripten::val;

// Where the module's file system holds ICU's data (put there by the data package) and the presets.
constexpr const char* kIcuDataFolder = "/icu";
constexpr const char* kPresetFolder = "/presets";
constexpr const char* kIcuLocale = "en_US_POSIX";
constexpr const char* kStandardInputFile = "/tmp/standard-input";

// A copy of bytes in the module's memory as a Uint8Array of JavaScript's own.
val BytesOut(std::string_view bytes) {
    const val view(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data())));
    return val::global("Uint8Array").new_(view);
}

std::vector<std::u16string> LinesIn(const val& lines) {
    std::vector<std::u16string> out;
    for (const std::string& line : emscripten::vecFromJSArray<std::string>(lines)) out.push_back(DecodeUtf8(line));
    return out;
}

// nanakamado-cli ARGS with stdin as its standard input: {status, out: Uint8Array, err: string}.
// Progress goes to Module.onProgress(label, done, total) when the page has set it.
val Run(const val& args, const val& stdinBytes) {
    const std::vector<std::string> arguments = emscripten::vecFromJSArray<std::string>(args);
    // Standard input as a file that JavaScript writes: its bytes come into the module's memory
    // only as the tool reads them, as a pipe's do, so that too large an input gets its message.
    const val fileSystem = val::module_property("FS");
    const bool noInput = stdinBytes.isUndefined() || stdinBytes.isNull();
    fileSystem.call<void>("writeFile", std::string(kStandardInputFile),
                          noInput ? val::global("Uint8Array").new_(0) : stdinBytes);
    std::ifstream in(kStandardInputFile, std::ios::binary);
    fileSystem.call<void>("unlink", std::string(kStandardInputFile));  // open still, and read to its end
    std::ostringstream out;
    std::ostringstream err;
    cli::CliEnvironment environment;
    environment.presetFolder = kPresetFolder;
    const val onProgress = val::module_property("onProgress");
    if (onProgress.typeOf().as<std::string>() == "function") {
        environment.progress = [onProgress](const std::string& label, std::uint64_t done, std::uint64_t total) {
            onProgress(label, static_cast<double>(done), static_cast<double>(total));
        };
    }
    const int status = cli::Run(arguments, in, out, err, environment);
    val result = val::object();
    result.set("status", status);
    result.set("out", BytesOut(out.str()));
    result.set("err", err.str());
    return result;
}

// The bytes the window saves for a pane holding these lines: {ok, bytes, error, line, character}.
val EncodeWordFileLines(const val& lines) {
    std::u16string text;
    const std::vector<std::u16string> each = LinesIn(lines);
    for (std::size_t i = 0; i < each.size(); ++i) text.append(i == 0 ? u"" : u"\n").append(each[i]);
    val result = val::object();
    try {
        result.set("bytes", BytesOut(EncodeWordFile(text)));
        result.set("ok", true);
    } catch (const WordFileEncodingError& e) {
        result.set("ok", false);
        result.set("error", std::string(e.what()));
        result.set("line", static_cast<double>(e.Line()));
        result.set("character", CodePointName(e.Character()));
    }
    return result;
}

// The window's sort: Japanese dictionary order, letter case ignored.
val SortLineList(const val& lines) {
    std::vector<std::u16string> sorted = LinesIn(lines);
    SortLines(sorted);
    val result = val::array();
    for (const std::u16string& line : sorted) result.call<void>("push", EncodeUtf8(line));
    return result;
}

}  // namespace
}  // namespace nanakamado::web

EMSCRIPTEN_BINDINGS(nanakamado) {
    u_setDataDirectory(nanakamado::web::kIcuDataFolder);
    // ICU's default locale fixed, not taken from the browser's language: nothing the tool does
    // depends on it, and the data kept (icu_data.txt) is what ICU opens with this one.
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(nanakamado::web::kIcuLocale, &status);
    emscripten::function("run", &nanakamado::web::Run);
    emscripten::function("encodeWordFile", &nanakamado::web::EncodeWordFileLines);
    emscripten::function("sortLines", &nanakamado::web::SortLineList);
}
