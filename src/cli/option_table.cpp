/*
 * Defines the command-line options as one table built at compile time, together with the parsers
 * its rows use. A row joins a name to a parser, the commands it fits and its help text. The
 * parser's read function receives the option's name, its value if one was given, and the
 * CliOptions to fill; it either writes the fields and returns nothing, or returns a message and
 * leaves them as they were. Simple options get their read function from templates over a field
 * pointer, the others from the Read functions. Static assertions check the rows during the build,
 * and FindOption and OptionTable give access to them.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/model_settings.h"
#include "cli/name_filters.h"
#include "cli/shown_value.h"
#include "model/walk_model.h"
#include "text/codepage.h"

namespace nanakamado::cli {
namespace {

using Error = std::optional<Message>;

// Reads the whole text as a decimal number of type T, or gives nothing. from_chars stops at the
// first character it cannot use, so "12x" is refused because ptr falls short of end. It takes no
// leading plus sign or space, and a number too large for T comes back as an error instead of
// wrapping.
template <typename T>
std::optional<T> WholeNumberOf(std::string_view text, T low, T high) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// A decimal number with at most `places` digits after the point, as a whole number of
// 10^-places units, up to maxWhole: read digit by digit, so that 0.1 is exactly 0.1.
std::optional<std::uint64_t> Decimal(std::string_view text, int places, std::uint64_t maxWhole) {
    // Without a point, find gives npos, so whole is the entire text and fraction is empty.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Either side of the point may be missing only in one way: ".5" is taken, while "5.", "." and
    // the empty text are refused. Too many fraction digits are refused too, not rounded.
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty()) || fraction.size() > static_cast<std::size_t>(places)) {
        return std::nullopt;
    }
    std::uint64_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    // Bounding the whole part here, before it is multiplied by scale, keeps a long run of digits
    // from overflowing the product below.
    const auto wholeValue =
        whole.empty() ? std::optional<std::uint64_t>(0) : WholeNumberOf<std::uint64_t>(whole, 0, maxWhole);
    if (!wholeValue) return std::nullopt;
    std::uint64_t fractionValue = 0;
    for (int i = 0; i < places; ++i) {
        // Missing digits count as zeros, so the fraction always has `places` digits: with six
        // places, "0.5" gives 500000 and "0.05" gives 50000.
        fractionValue = fractionValue * 10 + (static_cast<std::size_t>(i) < fraction.size() ? fraction[i] - '0' : 0);
    }
    const std::uint64_t value = *wholeValue * scale + fractionValue;
    // The whole part may equal maxWhole while the fraction goes past it: with a maximum of 1000,
    // "1000.5" passes the earlier check and is refused here, but "1000.0" is taken.
    if (value > maxWhole * scale) return std::nullopt;
    return value;
}

// The type of the options' field that a parser fills.
template <auto Field>
using FieldOf = std::remove_cvref_t<decltype(std::declval<CliOptions&>().*Field)>;

constexpr ValueForm kFlagForm{ValueKind::None};

// A flag that sets a Boolean field.
template <bool CliOptions::*Field>
constexpr OptionParser Flag() {
    // Field is a template argument, so the lambda captures nothing and can stand in the constexpr
    // table as a plain function. The other parser templates rely on the same thing.
    return {Takes::Nothing,
            [](std::string_view, const std::optional<std::string>&, CliOptions& options) -> Error {
                options.*Field = true;
                return std::nullopt;
            },
            {},
            false,
            kFlagForm};
}

// A flag that sets nothing itself: the rules between options read whether it was given.
constexpr OptionParser Presence() {
    return {Takes::Nothing,
            [](std::string_view, const std::optional<std::string>&, CliOptions&) -> Error { return std::nullopt; },
            {},
            false,
            kFlagForm};
}

// The default of a whole-number field as its text; none for a field that is empty by default.
template <auto Field>
constexpr std::string (*WholeDefault())() {
    // Reads the field of a default-constructed CliOptions, so the default shown follows the
    // struct's initialiser and needs no second copy here.
    if constexpr (std::same_as<FieldOf<Field>, std::uint64_t>) {
        return [] { return std::to_string(CliOptions{}.*Field); };
    } else {
        return nullptr;
    }
}

// A whole number from Low to High; the message names the range.
template <auto Field, std::uint64_t Low, std::uint64_t High>
requires(std::same_as<FieldOf<Field>, std::uint64_t> ||
         std::same_as<FieldOf<Field>, std::optional<std::uint64_t>>) constexpr OptionParser
    WholeNumber(std::string_view valueName) {
    // A reversed range would refuse every value, so it stops the build.
    static_assert(Low <= High);
    return {Takes::Value,
            [](std::string_view name, const std::optional<std::string>& value, CliOptions& options) -> Error {
                // A missing value takes the same path as an unreadable one and ends in the message
                // about the range.
                const auto number = value ? WholeNumberOf<std::uint64_t>(*value, Low, High) : std::nullopt;
                if (number) {
                    options.*Field = *number;
                    return std::nullopt;
                }
                // With the largest 64-bit number as High there is no bound worth naming, so the
                // message gives only the lower one: --seed says 0 以上の, while a range of 1 to 6
                // would say 1〜6 の.
                const std::string range = High == UINT64_MAX
                                              ? std::to_string(Low) + " 以上の"
                                              : std::to_string(Low) + "〜" + std::to_string(High) + " の";
                return Message::Option(name) + " には " + range + "整数を指定してください。";
            },
            valueName,
            false,
            {ValueKind::Whole, Low, High, 0, false, false, WholeDefault<Field>()}};
}

// A word of a Choice and what it sets; an alias (shown false) is taken but not listed.
template <typename T>
struct ChoiceWord {
    std::string_view word;
    T value;
    bool shown = true;
};

// The shown words of a choice joined by separator.
template <typename T, std::size_t N>
std::string Joined(const ChoiceWord<T> (&words)[N], std::string_view separator, std::string_view last) {
    // The shown words are gathered first so that `last` falls between the final two of them even
    // when hidden aliases follow. The formats give "text、tsv または json", and the output encodings
    // "utf-8 または cp932".
    std::vector<std::string_view> shown;
    for (const auto& each : words) {
        if (each.shown) shown.push_back(each.word);
    }
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) text += i + 1 == shown.size() ? last : separator;
        text += shown[i];
    }
    return text;
}

// "a|b|c": the value name --help shows for a choice, made once at compile time.
template <const auto& Words>
constexpr auto kChoiceName = [] {
    // Each shown word counts its length and one bar, less the bar the final word does not need:
    // text, tsv and json give 5 + 4 + 5 - 1 = 13. At least one word must be shown, or n - 1 would
    // wrap round.
    constexpr std::size_t size = [] {
        std::size_t n = 0;
        for (const auto& each : Words) n += each.shown ? each.word.size() + 1 : 0;
        return n - 1;
    }();
    // The array holds no terminating null, so it must be read with its size, as Choice does.
    std::array<char, size> text{};
    std::size_t at = 0;
    for (const auto& each : Words) {
        if (!each.shown) continue;
        if (at > 0) text[at++] = '|';
        for (const char c : each.word) text[at++] = c;
    }
    return text;
}();

// One of the words in Words, into Field; the message lists the shown words.
template <auto Field, const auto& Words>
constexpr OptionParser Choice() {
    return {Takes::Value,
            [](std::string_view name, const std::optional<std::string>& value, CliOptions& options) -> Error {
                for (const auto& each : Words) {
                    // Words match exactly, letter case included, and hidden aliases match like the
                    // shown ones. An absent value equals no word and falls through to the message.
                    if (value == each.word) {
                        options.*Field = each.value;
                        return std::nullopt;
                    }
                }
                return Message::Option(name) + " には " + Joined(Words, "、", " または ") + " を指定してください。";
            },
            std::string_view(kChoiceName<Words>.data(), kChoiceName<Words>.size()),
            false,
            {ValueKind::Choice, 0, 0, 0, false, false, [] {
                 // The shown word of the field's default; none when no word gives it.
                 for (const auto& each : Words) {
                     // Skipping aliases makes the default appear under its listed word. For the
                     // input encodings, an empty field equals the nullopt of auto and is shown as
                     // "auto".
                     if (each.shown && each.value == CliOptions{}.*Field) return std::string(each.word);
                 }
                 return std::string();
             }}};
}

// Choice takes these lists by reference as template arguments, so they need static storage. Their
// order is the order of the words in help and messages.
constexpr ChoiceWord<SmoothingOption> kSmoothings[] = {
    {"backoff", SmoothingOption::Backoff},
    {"kn", SmoothingOption::KneserNey},
    {"auto", SmoothingOption::Auto},
};
constexpr ChoiceWord<OutputFormat> kFormats[] = {
    {"text", OutputFormat::Text},
    {"tsv", OutputFormat::Tsv},
    {"json", OutputFormat::Json},
};
// An alias carries the same value as its listed word, so the rest of the program cannot tell which
// spelling was given.
constexpr ChoiceWord<OutputEncoding> kOutputEncodings[] = {
    {"utf-8", OutputEncoding::Utf8},        {"utf8", OutputEncoding::Utf8, false},
    {"cp932", OutputEncoding::Cp932},       {"shift-jis", OutputEncoding::Cp932, false},
    {"sjis", OutputEncoding::Cp932, false},
};
// The input encodings; auto (detection) is none.
constexpr ChoiceWord<std::optional<TextEncoding>> kInputEncodings[] = {
    {"auto", std::nullopt},
    {"utf-8", TextEncoding::Utf8},
    {"utf8", TextEncoding::Utf8, false},
    {"utf-16", TextEncoding::Utf16LE},
    {"utf16", TextEncoding::Utf16LE, false},
    {"cp932", TextEncoding::Cp932},
    {"shift-jis", TextEncoding::Cp932, false},
    {"sjis", TextEncoding::Cp932, false},
    {"euc-jp", TextEncoding::EucJp},
    {"iso-2022-jp", TextEncoding::Iso2022Jp},
};

// A length limit: est, none or a number of characters.
template <LengthMode LengthLimits::*Mode, std::int32_t LengthLimits::*Length>
constexpr OptionParser LengthLimit() {
    return {
        Takes::Value,
        [](std::string_view name, const std::optional<std::string>& value, CliOptions& options) -> Error {
            LengthLimits& limits = options.limits;
            if (value == "est" || value == "none") {
                limits.*Mode = value == "est" ? LengthMode::Estimate : LengthMode::None;
                // Clears a number left by an earlier use of the option: "--min 5 --min est" ends
                // as an estimate with length 0.
                limits.*Length = 0;
            } else if (const auto n = value ? WholeNumberOf<std::int32_t>(*value, 0, kMaxLengthLimit) : std::nullopt) {
                // 0 is a fixed limit like any other number, distinct from none, which is why the
                // mode is stored beside the length.
                limits.*Mode = LengthMode::Fixed;
                limits.*Length = *n;
            } else {
                return Message::Option(name) + " には est、none または 0〜" + std::to_string(kMaxLengthLimit) +
                       " の整数を指定してください。";
            }
            return std::nullopt;
        },
        "est|none|N",
        false,
        {ValueKind::Length, 0, kMaxLengthLimit, 0, false, false, [] {
             // The limits' own initialisers supply the default: a mode with a word returns that
             // word, and a fixed one leaves the switch to return its number.
             const LengthLimits limits;
             switch (limits.*Mode) {
                 case LengthMode::Estimate: return std::string("est");
                 case LengthMode::None: return std::string("none");
                 case LengthMode::Fixed: break;
             }
             return std::to_string(limits.*Length);
         }}};
}

// A filter's text, one more in its list; checked as names are spelled.
template <std::vector<std::u16string> FilterOptions::*List>
constexpr OptionParser FilterTextOf() {
    return {Takes::Value,
            [](std::string_view name, const std::optional<std::string>& value, CliOptions& options) -> Error {
                if (!value) return Message::Option(name) + " には値を指定してください。";
                // The normalised text is what gets stored, so a filter typed in half-width kana is
                // compared in the full-width form that names have.
                const auto normalised = FilterText(*value);
                if (!normalised) {
                    return Message::Option(name) + " にはカタカナ（ー、・を含む）を指定してください: \"" +
                           ShownValue(*value) + "\"";
                }
                (options.filters.*List).push_back(*normalised);
                return std::nullopt;
            },
            "TEXT"};
}

Error ReadOrder(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    const auto order = value ? WholeNumberOf<int>(*value, 1, kMaxContextOrder) : std::nullopt;
    if (!order && value != "auto") {
        return Message::Option(name) + " には 1〜" + std::to_string(kMaxContextOrder) +
               " の整数か auto を指定してください。";
    }
    // Both fields are written each time, so the last use wins: "--order auto --order 3" leaves
    // orderAuto false and order 3. With auto, order holds 1 as a placeholder.
    options.orderAuto = !order;
    options.order = order.value_or(1);
    return std::nullopt;
}

Error ReadPrior(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    // The value is kept in millionths, so "0.5" becomes 500000 and "0.000001" becomes 1; a seventh
    // decimal digit is refused. The six places must agree with kPriorForm.
    const auto prior = value ? Decimal(*value, 6, kMaxPrior) : std::nullopt;
    if (!prior && value != "auto") {
        return Message::Option(name) + " には 0 以上 " + std::to_string(kMaxPrior) +
               " 以下の数を、小数は 6 桁までで、または auto を指定してください。";
    }
    options.priorAuto = !prior;
    options.priorMillionths = prior.value_or(0);
    return std::nullopt;
}

Error ReadTimeLimit(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    const auto limit = value ? Decimal(*value, 3, kMaxTimeLimitSeconds) : std::nullopt;
    // Three places make the unit a millisecond: "1.5" gives 1500 and "0.001", the shortest limit,
    // gives 1. Zero parses as a number, so it has to be refused separately.
    if (!limit || *limit == 0) {
        return Message::Option(name) + " には 0 より大きく " + std::to_string(kMaxTimeLimitSeconds) +
               " 以下の秒数を、小数は 3 桁までで指定してください。";
    }
    options.timeLimitMilliseconds = *limit;
    return std::nullopt;
}

// --sort alone is dictionary order; "score" may follow, as its value or the next word.
Error ReadSort(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    if (value && *value != "score") return Message::Option(name) + " の値には score だけを指定できます。";
    // Likeness is never set here; --like only stores its word in ReadLike.
    options.nameOrder = value ? NameOrder::Score : NameOrder::Dictionary;
    return std::nullopt;
}

Error ReadMatch(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    if (!value || value->empty()) return Message::Option(name) + " には正規表現を指定してください。";
    // The text filters add to a list when repeated, but there is room for one pattern only, so a
    // second is refused instead of replacing the first.
    if (options.filters.match) return Message::Option(name) + " は 1 回だけ指定できます。";
    // Checked before decoding, so that malformed bytes are reported as such and not as a fault in
    // the pattern.
    if (!IsWellFormedUtf8(*value))
        return Message::Option(name) + " の正規表現は UTF-8 で指定してください: " + ShownValue(*value);
    // Compiles the pattern once just to test it. NameFilters throws on a pattern ICU cannot open,
    // so the fault is caught here, where it can be explained to the user.
    if (const auto error = PatternError(DecodeUtf8(*value))) {
        return Message::Option(name) + " の正規表現を使えません（" + *error + "）: " + ShownValue(*value);
    }
    options.filters.match = DecodeUtf8(*value);
    return std::nullopt;
}

Error ReadLike(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    // Uses the same normalisation as the filters, so only text spelled with the characters of
    // names is taken. A later --like replaces an earlier one.
    const auto word = value ? FilterText(*value) : std::nullopt;
    if (!word) return Message::Option(name) + " にはカタカナの語を指定してください。";
    options.like = *word;
    return std::nullopt;
}

Error ReadLearn(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    if (!value || value->empty()) return Message::Option(name) + " には学習する語のファイルを指定してください。";
    // Only an empty name is refused here; whether the file can be read is not checked. Files are
    // kept in the order given, repeats included.
    options.learnFiles.push_back(*value);
    return std::nullopt;
}

Error ReadPreset(std::string_view name, const std::optional<std::string>& value, CliOptions& options) {
    if (!value || value->empty()) return Message::Option(name) + " にはプリセットの名前を指定してください。";
    // The name is stored without checking that such a preset exists.
    options.presets.push_back(*value);
    return std::nullopt;
}

// --help and --version: the command they name, and no argument after them is read.
template <Command Named>
constexpr OptionParser Ending() {
    return {Takes::Nothing,
            [](std::string_view, const std::optional<std::string>&, CliOptions& options) -> Error {
                options.command = Named;
                return std::nullopt;
            },
            {},
            true,
            kFlagForm};
}

// Wraps a hand-written read function for an option that must have a value. Options with no range
// or default to describe, such as --learn, leave form at its default.
constexpr OptionParser Valued(ReadOption read, std::string_view valueName, ValueForm form = {}) {
    return {Takes::Value, read, valueName, false, form};
}

// These forms only describe values; the read functions do the checking. Bounds and places
// therefore stand in both and must be changed together. The sixth member is true for the two
// options whose readers also take auto.
constexpr ValueForm kOrderForm{
    ValueKind::Whole, 1, kMaxContextOrder, 0, false, true, [] { return std::to_string(CliOptions{}.order); }};
// The bounds are whole numbers while the field is in millionths, so the default goes through
// MillionthsDecimal to appear in the form a user would type.
constexpr ValueForm kPriorForm{
    ValueKind::Decimal, 0, kMaxPrior, 6, false, true, [] { return MillionthsDecimal(CliOptions{}.priorMillionths); }};
// The fifth member is true only here, where the reader refuses the lower bound itself. No default
// is given.
constexpr ValueForm kTimeLimitForm{ValueKind::Decimal, 0, kMaxTimeLimitSeconds, 3, true};

// The sets of commands options fit: those that learn a model, those whose model has length
// limits, those that read or write words, those that write tables.
constexpr Commands kGenerate{Command::Generate};
constexpr Commands kScore{Command::Score};
constexpr Commands kLearning{Command::Analyse, Command::Generate, Command::Score};
constexpr Commands kLengths{Command::Analyse, Command::Generate};
constexpr Commands kWords{Command::Extract, Command::Analyse, Command::Generate, Command::Score};
constexpr Commands kTables{Command::Analyse, Command::Generate, Command::Score, Command::Presets};
// Help and Version are absent because they are set by the options --help and --version, which fit
// every command listed here.
constexpr Commands kEvery{Command::Extract, Command::Analyse, Command::Generate, Command::Score, Command::Presets};

// Stops the build when the constant changes without the help text of --names. Other ranges in the
// help strings are typed by hand with no such check, so they must be updated along with their
// constants.
static_assert(kDefaultNamesSeconds == 10, "--names's help names its default bound");

// In the order of --help. name, parser, commands it fits, help lines.
constexpr OptionRow kOptions[] = {
    {"--words", Flag<&CliOptions::words>(), kLearning, "入力の各行を抽出語として扱います（analyse, generate, score）"},
    {"--preset", Valued(ReadPreset, "NAME"), kLearning,
     "プリセットの語リストも学習します。繰り返し指定できます\n"
     "（analyse, generate, score）"},
    {"--learn", Valued(ReadLearn, "FILE"), kScore,
     "score: FILE の語を学習します（- は標準入力）。繰り返し指定できます。\n"
     "評価する語はファイル引数か標準入力から読みます"},
    {"--min", LengthLimit<&LengthLimits::minMode, &LengthLimits::minLength>(), kLengths,
     "最短の長さ: 抽出語から推定（既定）、指定しない、N 字（0〜1000）"},
    {"--max", LengthLimit<&LengthLimits::maxMode, &LengthLimits::maxLength>(), kLengths,
     "最長の長さ: 抽出語から推定（既定）、指定しない、N 字（0〜1000）"},
    {"--order", Valued(ReadOrder, "N|auto", kOrderForm), kLearning,
     "直前の何記号を見て次を選ぶか（1〜6、既定 1）。学習した語にない並びは\n"
     "短い並びで選び直します。auto は語リストの交差検証で選びます\n"
     "（analyse, generate, score）"},
    {"--prior", Valued(ReadPrior, "X|auto", kPriorForm), kLearning,
     "どの並びのあとにも、語リストの各記号を X 回ずつ見たものとして数えます\n"
     "（0〜1000、小数は 6 桁まで、既定 0）。auto は交差検証で選びます\n"
     "（--smoothing backoff, auto）（analyse, generate, score）"},
    {"--smoothing", Choice<&CliOptions::smoothing, kSmoothings>(), kLearning,
     "backoff は学習した最長の並びから --prior を足して選びます（既定）。kn は\n"
     "補間つき修正 Kneser-Ney 平滑化。auto は交差検証で尤度の高いほう\n"
     "（analyse, generate, score）"},
    {"--auto", Presence(), kLearning,
     "--smoothing、--order、--prior のうち指定しないものを交差検証で選びます。\n"
     "設定を選んだ generate は、同じ長さの語の 7 割より起こりにくい名前を捨て、\n"
     "名前の長さを語の長さの分布に合わせます\n"
     "（analyse, generate, score）"},
    {"--verbose", Flag<&CliOptions::verbose>(), kLearning,
     "使うモデルの設定を、自動で選んだときは候補ごとの交差検証の値も、\n"
     "標準エラーに出力します（analyse, generate, score）"},
    {"--count", WholeNumber<&CliOptions::count, 1, kMaxCount>("N"), kGenerate, "生成の回数（1〜10000000、既定 10）"},
    {"--names", WholeNumber<&CliOptions::names, 1, kMaxCount>("N"), kGenerate,
     "新しい名前が N 個（1〜10000000）見つかるまで生成します。--max-walks も\n"
     "--time-limit もないときは、入力を読んでから 10 秒で打ち切ります"},
    {"--max-walks", WholeNumber<&CliOptions::maxWalks, 1, kMaxWalks>("M"), kGenerate,
     "--names の生成回数の上限（1〜1000000000）"},
    {"--time-limit", Valued(ReadTimeLimit, "SECONDS", kTimeLimitForm), kGenerate,
     "入力を読んでからこの秒数で打ち切ります。学習・生成・--match の照合・\n"
     "評価・並べ替えがこの中に収まります（小数は 3 桁まで、最長 86400）"},
    {"--seed", WholeNumber<&CliOptions::seed, 0, UINT64_MAX>("S"), kGenerate,
     "乱数の種（0〜18446744073709551615）。同じ種・入力・オプションからは\n"
     "どの環境でも同じ名前"},
    {"--starts-with", FilterTextOf<&FilterOptions::startsWith>(), kGenerate,
     "TEXT で始まる名前だけを数えます。繰り返すといずれかで始まる名前。\n"
     "・のない語リストでは、生成を TEXT から始めます（名前の出方は同じ）"},
    {"--ends-with", FilterTextOf<&FilterOptions::endsWith>(), kGenerate,
     "TEXT で終わる名前だけを数えます。繰り返すといずれかで終わる名前"},
    {"--contains", FilterTextOf<&FilterOptions::contains>(), kGenerate,
     "TEXT を含む名前だけを数えます。繰り返すとすべてを含む名前"},
    {"--excludes", FilterTextOf<&FilterOptions::excludes>(), kGenerate,
     "TEXT を含まない名前だけを数えます。繰り返すとどれも含まない名前\n"
     "（TEXT はカタカナ、ー、・。半角カナも語と同じく全角にそろえます）"},
    {"--match", Valued(ReadMatch, "REGEX"), kGenerate,
     "ICU の正規表現 REGEX が名前のどこかに一致する名前だけを数えます。\n"
     "1 つの名前の照合が上限を超えると、そこで打ち切ります"},
    {"--sort",
     {Takes::Word, ReadSort, "score"},
     kGenerate,
     "生成した名前を整列します。score は典型的な名前（--score の大きい順）"},
    {"--like", Valued(ReadLike, "WORD"), kGenerate, "WORD に近い順（音節単位の編集距離）に並べます。同じ距離は辞書順"},
    {"--score", Flag<&CliOptions::score>(), kGenerate, "各名前の 1 記号あたりの平均対数確率を添えます"},
    {"--romaji", Flag<&CliOptions::romaji>(), kGenerate,
     "各名前のローマ字（ヘボン式）を添えます。ッは次の子音を重ね（ッチは tchi）、\n"
     "ーは前の母音に長音記号（スーパーは sūpā）、ンは母音と y の前で n'。\n"
     "ッとーだけの部分は ' と -（ッッッは '''、ーーーは ---）"},
    {"--format", Choice<&CliOptions::format, kFormats>(), kTables,
     "text は名前と添えた値を空白区切りで（既定）、tsv は見出し行つきの\n"
     "タブ区切り、json は 1 行に 1 つのオブジェクト（analyse, generate,\n"
     "score, presets）。score の語のタブ・CR・LF・\\ は \\t \\r \\n \\\\、\n"
     "text では空白も \\u{0020} のように書きます"},
    {"--encoding", Choice<&CliOptions::encoding, kOutputEncodings>(), kWords,
     "出力の文字コード。utf-8 は LF 区切り（既定）、cp932 は単語ファイルと\n"
     "同じ Shift-JIS と CR LF（json と --romaji では使えません）"},
    {"--from", Choice<&CliOptions::from, kInputEncodings>(), kWords,
     "入力の文字コード。auto は自動判定（既定）。utf-16 のバイト順は BOM に\n"
     "従い、BOM がなければリトルエンディアン"},
    {"--help", Ending<Command::Help>(), kEvery, "この説明を表示します", "-h"},
    {"--version", Ending<Command::Version>(), kEvery, "版を表示します"},
};

// What a row must hold, checked when the table is compiled.
constexpr bool WellFormed(const OptionRow& row) {
    // The bare "--" fails on its length, and a name may not contain an equals sign.
    const bool named =
        row.name.size() > 2 && row.name.starts_with("--") && row.name.find('=') == std::string_view::npos;
    // A flag shows no value name, and an option with a value shows one.
    const bool valueShown = row.parser.valueName.empty() == (row.parser.takes == Takes::Nothing);
    return named && valueShown && row.parser.read != nullptr && !row.help.empty() && !row.help.ends_with('\n');
}

constexpr bool NamesDiffer() {
    for (const OptionRow& a : kOptions) {
        for (const OptionRow& b : kOptions) {
            // Comparing addresses keeps a row from clashing with itself. Empty aliases are passed
            // over, since otherwise any two rows without an alias would count as a clash.
            if (&a != &b && (a.name == b.name || (!a.alias.empty() && a.alias == b.alias))) return false;
        }
    }
    return true;
}

// Both checks run in the compiler, so a bad or repeated row breaks the build and costs nothing at
// run time.
static_assert(std::all_of(std::begin(kOptions), std::end(kOptions), WellFormed), "a row of kOptions is malformed");
static_assert(NamesDiffer(), "two rows of kOptions share a name");

}  // namespace

std::span<const OptionRow> OptionTable() {
    // The span refers to the static array, so it stays valid for the whole run and keeps the order
    // of --help.
    return kOptions;
}

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        // The whole name must match, so a shortened one such as "--ver" finds nothing. The test
        // for an empty alias keeps an empty name from matching the rows that have none.
        if (row.name == name || (!row.alias.empty() && row.alias == name)) return &row;
    }
    // A null pointer means the name is no option, so callers must test the result before using it.
    return nullptr;
}

}  // namespace nanakamado::cli
