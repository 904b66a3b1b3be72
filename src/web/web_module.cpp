// The module of the browser page: nanakamado-cli's runs and its option table, the window's
// word-file bytes and its sort, bound for JavaScript (embind). The page's worker (web/worker_host.js)
// calls them; the site's build reads the option table and the presets' list through them.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <unicode/putil.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/message.h"
#include "cli/model_settings.h"
#include "cli/name_rows.h"
#include "cli/option_table.h"
#include "cli/run_record.h"
#include "documents/text_reader.h"
#include "documents/word_file.h"
#include "model/model_choice.h"
#include "text/codepage.h"
#include "text/collation.h"

namespace nanakamado::web {
namespace {

using emscripten::val;

// Where the module's file system holds ICU's data (put there by the data package), the presets,
// and a run's files (its working folder); the worker puts the files where these name.
constexpr const char* kIcuDataFolder = "/icu";
constexpr const char* kPresetFolder = "/presets";
constexpr const char* kInputFolder = "/in";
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

// The model a run learnt, as data: {smoothing: "backoff" | "kn", order, prior (its decimal text),
// chosen (some setting was chosen on the words), heldOut (the chosen candidate's held-out figure,
// as --verbose writes it; null when nothing was chosen)}.
val ModelData(const cli::ModelReport& model) {
    val data = val::object();
    data.set("smoothing", std::string(model.settings.smoothing == Smoothing::KneserNey ? "kn" : "backoff"));
    data.set("order", model.settings.order);
    data.set("prior", cli::MillionthsDecimal(model.settings.priorMillionths));
    data.set("chosen", model.choice.has_value());
    data.set("heldOut", model.choice ? val(cli::FixedDecimal(model.choice->figure.MeanLogChance())) : val::null());
    return data;
}

// What generate found, as data: {columns: {romaji, score, distance}, rows: [{name, romaji, score,
// distance, text, json}], walks, asked (null without --names), timeUp, timeByDefault,
// noOpening, runaway, typicalityLifted}. Each row's text and json are its lines as the tool
// writes them in text and JSON (without the line feed), so that the page writes no format of
// its own; score is its text (-1.2345).
val NamesData(const cli::GenerateRecord& found) {
    const std::vector<std::u16string> text = cli::NameLines(found.names, found.columns, cli::OutputFormat::Text);
    const std::vector<std::u16string> json = cli::NameLines(found.names, found.columns, cli::OutputFormat::Json);
    val rows = val::array();
    for (std::size_t i = 0; i < found.names.size(); ++i) {
        const cli::NameRow& row = found.names[i];
        val each = val::object();
        each.set("name", EncodeUtf8(row.name));
        if (found.columns.romaji) each.set("romaji", row.romaji);
        if (found.columns.score) each.set("score", cli::FixedDecimal(row.score));
        if (found.columns.distance) each.set("distance", static_cast<double>(row.distance));
        each.set("text", EncodeUtf8(text[i]));
        each.set("json", EncodeUtf8(json[i]));
        rows.call<void>("push", each);
    }
    val columns = val::object();
    columns.set("romaji", found.columns.romaji);
    columns.set("score", found.columns.score);
    columns.set("distance", found.columns.distance);
    val data = val::object();
    data.set("columns", columns);
    data.set("rows", rows);
    data.set("walks", static_cast<double>(found.search.walks));
    data.set("asked", found.namesAsked ? val(static_cast<double>(*found.namesAsked)) : val::null());
    data.set("timeUp", found.search.timeUp);
    data.set("timeByDefault", found.timeByDefault);
    data.set("noOpening", found.search.noOpening);
    data.set("runaway", found.search.runaway.has_value());
    data.set("typicalityLifted", found.typicalityLifted);
    return data;
}

// A run's message as data: its pieces, [{text, option, of}], option true where a piece names an
// option (its text the option's name, "--names"), of the option whose value a piece's word is
// ("est" of "--max"; null for none), so that the page names its field and its choice there.
val MessageData(const cli::Message& message) {
    val pieces = val::array();
    for (const cli::Message::Piece& piece : message.Pieces()) {
        val each = val::object();
        each.set("text", piece.text);
        each.set("option", piece.option);
        each.set("of", piece.of.empty() ? val::null() : val(piece.of));
        pieces.call<void>("push", each);
    }
    return pieces;
}

// nanakamado-cli ARGS with stdin as its standard input: {status, out: Uint8Array, err: string,
// message, model, names}: the message the run ended with (after the output, without the usage;
// empty for none) in pieces, and model and names as data when the run learnt a model or
// generated names (null otherwise). Progress goes to Module.onProgress(label, done, total) when
// the page has set it.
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
    cli::RunRecord record;
    const int status = cli::Run(arguments, in, out, err, environment, &record);
    val result = val::object();
    result.set("status", status);
    result.set("out", BytesOut(out.str()));
    result.set("err", err.str());
    result.set("message", MessageData(record.message));
    result.set("model", record.model ? ModelData(*record.model) : val::null());
    result.set("names", record.generated ? NamesData(*record.generated) : val::null());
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

// The word of --from that reads as this encoding, found through the option's own parser; empty
// for one it has none for (UTF-16 big-endian, read only after its byte-order mark).
std::string FromWord(TextEncoding encoding) {
    const std::string_view words = cli::FindOption("--from")->parser.valueName;
    for (std::size_t start = 0; start <= words.size();) {
        const std::size_t bar = std::min(words.find('|', start), words.size());
        const std::string word(words.substr(start, bar - start));
        start = bar + 1;
        const cli::ParseOutcome parsed = cli::ParseArguments({"extract", "--from", word});
        if (parsed.options && parsed.options->from == encoding) return word;
    }
    return {};
}

// A file's bytes copied into the module's memory.
std::string BytesIn(const val& bytes) {
    std::string data(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(data.size(), reinterpret_cast<std::uint8_t*>(data.data())))
        .call<void>("set", bytes);
    return data;
}

// A file's text as extraction reads it, for the person to see: decoded in the encoding a word of
// --from names ("auto" detects it), its lines each ended by a line feed: {text, from (the word
// of the encoding read)}; null for a word --from does not take.
val FileText(const val& bytes, const std::string& from) {
    const cli::ParseOutcome parsed = cli::ParseArguments({"extract", "--from", from});
    if (!parsed.options) return val::null();
    const std::string data = BytesIn(bytes);
    std::string text;
    const TextEncoding read = ForEachTextLine(
        data, [&](std::u16string_view line) { text.append(EncodeUtf8(line)).push_back('\n'); }, parsed.options->from);
    val result = val::object();
    result.set("text", text);
    result.set("from", FromWord(read));
    return result;
}

// The encodings a file's bytes decode cleanly in (EncodingCandidates), as the words of --from
// that name them, each with whether detection chose it: [{from, detected}]. For a file that gave
// no word, what the page suggests trying.
val EncodingCandidateData(const val& bytes) {
    const std::string data = BytesIn(bytes);
    const TextEncoding detected = DetectEncoding(data);
    val candidates = val::array();
    for (const TextEncoding candidate : EncodingCandidates(data)) {
        const std::string word = FromWord(candidate);
        if (word.empty()) continue;
        val each = val::object();
        each.set("from", word);
        each.set("detected", candidate == detected);
        candidates.call<void>("push", each);
    }
    return candidates;
}

const char* KindName(cli::ValueKind kind) {
    switch (kind) {
        case cli::ValueKind::None: return "none";
        case cli::ValueKind::Whole: return "whole";
        case cli::ValueKind::Decimal: return "decimal";
        case cli::ValueKind::Choice: return "choice";
        case cli::ValueKind::Length: return "length";
        case cli::ValueKind::Text: break;
    }
    return "text";
}

// nanakamado-cli's option table, for a page that offers its options in a form: each option's name,
// the commands it fits, its value's form (kind, range as decimal texts, decimals, whether auto is
// taken, the words of a choice, the default's text or null) and its help.
val OptionTableData() {
    val rows = val::array();
    for (const cli::OptionRow& row : cli::OptionTable()) {
        const cli::ValueForm& form = row.parser.form;
        val fits = val::array();
        for (const auto& [command, name] :
             {std::pair{cli::Command::Extract, "extract"}, std::pair{cli::Command::Analyse, "analyse"},
              std::pair{cli::Command::Generate, "generate"}, std::pair{cli::Command::Presets, "presets"}}) {
            if (row.fits.Has(command)) fits.call<void>("push", std::string(name));
        }
        val words = val::array();
        if (form.kind == cli::ValueKind::Choice) {
            const std::string_view shown = row.parser.valueName;
            for (std::size_t start = 0; start <= shown.size();) {
                const std::size_t bar = std::min(shown.find('|', start), shown.size());
                words.call<void>("push", std::string(shown.substr(start, bar - start)));
                start = bar + 1;
            }
        }
        const std::string byDefault = form.byDefault ? form.byDefault() : std::string();
        val each = val::object();
        each.set("name", std::string(row.name));
        each.set("fits", fits);
        each.set("takesValue", row.parser.takes != cli::Takes::Nothing);
        each.set("valueName", std::string(row.parser.valueName));
        each.set("kind", std::string(KindName(form.kind)));
        each.set("low", std::to_string(form.low));
        each.set("high", std::to_string(form.high));
        each.set("places", form.places);
        each.set("aboveLow", form.aboveLow);
        each.set("orAuto", form.orAuto);
        each.set("words", words);
        each.set("byDefault", byDefault.empty() ? val::null() : val(byDefault));
        each.set("help", std::string(row.help));
        rows.call<void>("push", each);
    }
    return rows;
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
    emscripten::function("optionTable", &nanakamado::web::OptionTableData);
    emscripten::function("encodingCandidates", &nanakamado::web::EncodingCandidateData);
    emscripten::function("fileText", &nanakamado::web::FileText);
    emscripten::constant("inputFolder", std::string(nanakamado::web::kInputFolder));
    emscripten::constant("presetFolder", std::string(nanakamado::web::kPresetFolder));
}
