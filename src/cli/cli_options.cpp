#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>

#include "cli/shown_value.h"

namespace nanakamado::cli {
namespace {

template <typename T>
std::optional<T> WholeNumber(const std::string& text, T low, T high) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// A decimal number with at most `places` digits after the point, as a whole number of
// 10^-places units, up to maxWhole: read digit by digit, so that 0.1 is exactly 0.1.
std::optional<std::uint64_t> Decimal(const std::string& text, int places, std::uint64_t maxWhole) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
        (point != std::string::npos && fraction.empty()) || fraction.size() > static_cast<std::size_t>(places)) {
        return std::nullopt;
    }
    std::uint64_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const auto wholeValue =
        whole.empty() ? std::optional<std::uint64_t>(0) : WholeNumber<std::uint64_t>(whole, 0, maxWhole);
    if (!wholeValue) return std::nullopt;
    std::uint64_t fractionValue = 0;
    for (int i = 0; i < places; ++i) {
        fractionValue = fractionValue * 10 + (static_cast<std::size_t>(i) < fraction.size() ? fraction[i] - '0' : 0);
    }
    const std::uint64_t value = *wholeValue * scale + fractionValue;
    if (value > maxWhole * scale) return std::nullopt;
    return value;
}

struct LengthChoice {
    LengthMode mode = LengthMode::Estimate;
    std::int32_t length = 0;
};

std::optional<LengthChoice> ParseLength(const std::string& text) {
    if (text == "est") return LengthChoice{LengthMode::Estimate, 0};
    if (text == "none") return LengthChoice{LengthMode::None, 0};
    if (const auto n = WholeNumber<std::int32_t>(text, 0, kMaxLengthLimit)) return LengthChoice{LengthMode::Fixed, *n};
    return std::nullopt;
}

std::optional<Command> ParseCommand(const std::string& word) {
    if (word == "extract") return Command::Extract;
    if (word == "analyse" || word == "analyze") return Command::Analyse;
    if (word == "generate") return Command::Generate;
    if (word == "presets") return Command::Presets;
    return std::nullopt;
}

// The input encodings --from names; "auto" (detection) is the empty choice.
std::optional<std::optional<TextEncoding>> ParseFrom(const std::string& text) {
    if (text == "auto") return std::optional<TextEncoding>();
    if (text == "utf-8" || text == "utf8") return TextEncoding::Utf8;
    if (text == "utf-16" || text == "utf16") return TextEncoding::Utf16LE;
    if (text == "cp932" || text == "shift-jis" || text == "sjis") return TextEncoding::Cp932;
    if (text == "euc-jp") return TextEncoding::EucJp;
    if (text == "iso-2022-jp") return TextEncoding::Iso2022Jp;
    return std::nullopt;
}

// Why text cannot be --match's pattern, or nothing when it can.
std::optional<std::string> MatchError(const std::string& text) {
    if (!IsWellFormedUtf8(text)) return "--match の正規表現は UTF-8 で指定してください: " + ShownValue(text);
    if (const auto error = PatternError(DecodeUtf8(text))) {
        return "--match の正規表現を使えません（" + *error + "）: " + ShownValue(text);
    }
    return std::nullopt;
}

ParseOutcome Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

// Whether an option fits the command: the encodings fit every command that reads or writes
// words; the model's options those that learn a model; --format those that write tables.
bool Fits(const std::string& name, Command command) {
    if (command == Command::Presets) return name == "--format";
    if (name == "--encoding" || name == "--from") return true;
    if (command == Command::Extract) return false;
    const bool modelOption = name == "--words" || name == "--min" || name == "--max" || name == "--order" ||
                             name == "--prior" || name == "--smoothing" || name == "--auto" || name == "--verbose" ||
                             name == "--preset" || name == "--format";
    return modelOption || command == Command::Generate;
}

}  // namespace

std::optional<std::uint64_t> WalkBound(const CliOptions& options) {
    if (!options.names) return options.count;
    return options.maxWalks;
}

const char* UsageText() {
    static_assert(kDefaultNamesSeconds == 10, "the usage names the default bound of --names");
    return "使い方: nanakamado-cli <コマンド> [オプション] [ファイル...]\n"
           "\n"
           "コマンド:\n"
           "  extract     ファイルのカタカナ語を 1 行に 1 語ずつ出力します（抽出）\n"
           "  analyse     カタカナ語を分析し、名前モデルの値を出力します（分析）\n"
           "  generate    カタカナ語から新しい名前を作ります（生成）\n"
           "  presets     用意された語リスト（プリセット）と語数を一覧にします\n"
           "\n"
           "オプション:\n"
           "  --words               入力の各行を抽出語として扱います（analyse, generate）\n"
           "  --preset NAME         プリセットの語リストも学習します。繰り返し指定できます（analyse, generate）\n"
           "  --min est|none|N      最短の長さ: 抽出語から推定（既定）、指定しない、N 字（0〜1000）\n"
           "  --max est|none|N      最長の長さ: 抽出語から推定（既定）、指定しない、N 字（0〜1000）\n"
           "  --order N|auto        直前の何記号を見て次を選ぶか（1〜6、既定 1）。学習した語にない並びは\n"
           "                        短い並びで選び直します。auto は語リストの交差検証で選びます\n"
           "                        （analyse, generate）\n"
           "  --prior X|auto        どの並びのあとにも、語リストの各記号を X 回ずつ見たものとして数えます\n"
           "                        （0〜1000、小数は 6 桁まで、既定 0）。auto は交差検証で選びます\n"
           "                        （--smoothing backoff, auto）（analyse, generate）\n"
           "  --smoothing backoff|kn|auto\n"
           "                        backoff は学習した最長の並びから --prior を足して選びます（既定）。kn は\n"
           "                        補間つき修正 Kneser-Ney 平滑化。auto は交差検証で尤度の高いほう\n"
           "                        （analyse, generate）\n"
           "  --auto                --smoothing、--order、--prior のうち指定しないものを交差検証で選びます\n"
           "                        （analyse, generate）\n"
           "  --verbose             使うモデルの設定を、自動で選んだときは候補ごとの交差検証の値も、\n"
           "                        標準エラーに出力します（analyse, generate）\n"
           "  --count N             生成の回数（1〜10000000、既定 10）\n"
           "  --names N             新しい名前が N 個（1〜10000000）見つかるまで生成します。--max-walks も\n"
           "                        --time-limit もないときは、入力を読んでから 10 秒で打ち切ります\n"
           "  --max-walks M         --names の生成回数の上限（1〜1000000000）\n"
           "  --time-limit SECONDS  入力を読んでからこの秒数で打ち切ります。学習・生成・--match の照合・\n"
           "                        評価・並べ替えがこの中に収まります（小数は 3 桁まで、最長 86400）\n"
           "  --seed S              乱数の種（0〜18446744073709551615）。同じ種・入力・オプションからは\n"
           "                        どの環境でも同じ名前\n"
           "  --starts-with TEXT    TEXT で始まる名前だけを数えます。繰り返すといずれかで始まる名前。\n"
           "                        ・のない語リストでは、生成を TEXT から始めます（名前の出方は同じ）\n"
           "  --ends-with TEXT      TEXT で終わる名前だけを数えます。繰り返すといずれかで終わる名前\n"
           "  --contains TEXT       TEXT を含む名前だけを数えます。繰り返すとすべてを含む名前\n"
           "  --excludes TEXT       TEXT を含まない名前だけを数えます。繰り返すとどれも含まない名前\n"
           "                        （TEXT はカタカナ、ー、・。半角カナも語と同じく全角にそろえます）\n"
           "  --match REGEX         ICU の正規表現 REGEX が名前のどこかに一致する名前だけを数えます。\n"
           "                        1 つの名前の照合が上限を超えると、そこで打ち切ります\n"
           "  --sort [score]        生成した名前を整列します。score は典型的な名前（--score の大きい順）\n"
           "  --like WORD           WORD に近い順（音節単位の編集距離）に並べます。同じ距離は辞書順\n"
           "  --score               各名前の 1 記号あたりの平均対数確率を添えます\n"
           "  --romaji              各名前のローマ字（ヘボン式）を添えます。ッは次の子音を重ね（ッチは tchi）、\n"
           "                        ーは前の母音に長音記号（スーパーは sūpā）、ンは母音と y の前で n'。\n"
           "                        ッとーだけの部分は ' と -（ッッッは '''、ーーーは ---）\n"
           "  --format text|tsv|json\n"
           "                        text は名前と添えた値を空白区切りで（既定）、tsv は見出し行つきの\n"
           "                        タブ区切り、json は 1 行に 1 つのオブジェクト（analyse, generate,\n"
           "                        presets）\n"
           "  --encoding utf-8|cp932\n"
           "                        出力の文字コード。utf-8 は LF 区切り（既定）、cp932 は単語ファイルと\n"
           "                        同じ Shift-JIS と CR LF（json と --romaji では使えません）\n"
           "  --from auto|utf-8|utf-16|cp932|euc-jp|iso-2022-jp\n"
           "                        入力の文字コード。auto は自動判定（既定）。utf-16 のバイト順は BOM に\n"
           "                        従い、BOM がなければリトルエンディアン\n"
           "  --help                この説明を表示します\n"
           "  --version             版を表示します\n"
           "\n"
           "ファイルもプリセットも指定しないとき、またはファイル名が \"-\" のときは標準入力を読みます。\n"
           "入力の文字コード（UTF-8、UTF-16、EUC-JP、ISO-2022-JP、Shift-JIS）は、--from で指定しなければ\n"
           "自動で判定します。\n"
           "\n"
           "例:\n"
           "  nanakamado-cli generate --count 1000 --seed 7 story.txt\n"
           "  nanakamado-cli generate --preset foreign-given --names 8 --order 2 --seed 7 --romaji\n"
           "  nanakamado-cli generate --preset japanese-places --names 10 --auto --verbose\n"
           "  nanakamado-cli generate --preset japanese-places --names 5 --order 3 --starts-with カ \\\n"
           "      --ends-with ワ --score --sort score\n"
           "  nanakamado-cli generate --words --names 100 --like アリス --format json words.txt\n"
           "\n"
           "終了状態: 0 成功、1 入力を読めない・カタカナ語がない・出力を書き込めない・名前が見つかる前に\n"
           "--match の照合を打ち切った、2 使い方の誤り、3 --names の数に届かなかった、または --time-limit\n"
           "か --match の照合で打ち切った（見つかった名前は出力します）。\n";
}

ParseOutcome ParseArguments(const std::vector<std::string>& args) {
    CliOptions options;
    bool haveCommand = false;
    bool optionsEnded = false;
    bool haveCount = false;
    bool sorted = false;
    bool chooseAll = false;
    bool priorNumber = false;
    std::vector<std::string> seen;  // options given, to check that they fit the command
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            if (!haveCommand) {
                const auto command = ParseCommand(arg);
                if (!command) return Fail("不明なコマンドです: " + ShownValue(arg));
                options.command = *command;
                haveCommand = true;
            } else {
                options.files.push_back(arg);
            }
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.command = Command::Help;
            return {options, {}};
        }
        if (arg == "--version") {
            options.command = Command::Version;
            return {options, {}};
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        // A filter's text, checked as names are spelled.
        const auto filterText = [&](std::vector<std::u16string>& into) -> std::optional<std::string> {
            const auto text = takeValue();
            if (!text) return name + " には値を指定してください。";
            const auto normalised = FilterText(*text);
            if (!normalised) {
                return name + " にはカタカナ（ー、・を含む）を指定してください: \"" + ShownValue(*text) + "\"";
            }
            into.push_back(*normalised);
            return std::nullopt;
        };
        if (name == "--words" || name == "--score" || name == "--romaji" || name == "--verbose") {
            if (value) return Fail(name + " は値をとりません。");
            (name == "--words"    ? options.words
             : name == "--score"  ? options.score
             : name == "--romaji" ? options.romaji
                                  : options.verbose) = true;
        } else if (name == "--auto") {
            if (value) return Fail(name + " は値をとりません。");
            chooseAll = true;
            options.contextOptions = true;
        } else if (name == "--smoothing") {
            const auto text = takeValue();
            if (text == "backoff") {
                options.smoothing = SmoothingOption::Backoff;
            } else if (text == "kn") {
                options.smoothing = SmoothingOption::KneserNey;
            } else if (text == "auto") {
                options.smoothing = SmoothingOption::Auto;
            } else {
                return Fail("--smoothing には backoff、kn または auto を指定してください。");
            }
            options.contextOptions = true;
        } else if (name == "--sort") {
            // --sort alone is dictionary order; "score" may follow, as its value or the next word.
            if (!value && i + 1 < args.size() && args[i + 1] == "score") value = args[++i];
            if (value && *value != "score") return Fail("--sort の値には score だけを指定できます。");
            options.nameOrder = value ? NameOrder::Score : NameOrder::Dictionary;
            sorted = true;
        } else if (name == "--min" || name == "--max") {
            const auto text = takeValue();
            const auto choice = text ? ParseLength(*text) : std::nullopt;
            if (!choice) return Fail(name + " には est、none または 0〜1000 の整数を指定してください。");
            if (name == "--min") {
                options.limits.minMode = choice->mode;
                options.limits.minLength = choice->length;
            } else {
                options.limits.maxMode = choice->mode;
                options.limits.maxLength = choice->length;
            }
        } else if (name == "--order") {
            const auto text = takeValue();
            const auto order = text ? WholeNumber<int>(*text, 1, 6) : std::nullopt;
            if (!order && text != "auto") return Fail("--order には 1〜6 の整数か auto を指定してください。");
            options.orderAuto = !order;
            options.order = order.value_or(1);
            options.contextOptions = true;
        } else if (name == "--prior") {
            const auto text = takeValue();
            const auto prior = text ? Decimal(*text, 6, kMaxPrior) : std::nullopt;
            if (!prior && text != "auto") {
                return Fail("--prior には 0 以上 1000 以下の数を、小数は 6 桁までで、または auto を指定してください。");
            }
            options.priorAuto = !prior;
            priorNumber = prior.has_value();
            options.priorMillionths = prior.value_or(0);
            options.contextOptions = true;
        } else if (name == "--count") {
            const auto text = takeValue();
            const auto count = text ? WholeNumber<std::uint64_t>(*text, 1, kMaxCount) : std::nullopt;
            if (!count) return Fail("--count には 1〜10000000 の整数を指定してください。");
            options.count = *count;
            haveCount = true;
        } else if (name == "--names") {
            const auto text = takeValue();
            const auto names = text ? WholeNumber<std::uint64_t>(*text, 1, kMaxCount) : std::nullopt;
            if (!names) return Fail("--names には 1〜10000000 の整数を指定してください。");
            options.names = *names;
        } else if (name == "--max-walks") {
            const auto text = takeValue();
            const auto walks = text ? WholeNumber<std::uint64_t>(*text, 1, kMaxWalks) : std::nullopt;
            if (!walks) return Fail("--max-walks には 1〜1000000000 の整数を指定してください。");
            options.maxWalks = *walks;
        } else if (name == "--time-limit") {
            const auto text = takeValue();
            const auto limit = text ? Decimal(*text, 3, kMaxTimeLimitSeconds) : std::nullopt;
            if (!limit || *limit == 0) {
                return Fail("--time-limit には 0 より大きく 86400 以下の秒数を、小数は 3 桁までで指定してください。");
            }
            options.timeLimitMilliseconds = *limit;
        } else if (name == "--seed") {
            const auto text = takeValue();
            const auto seed = text ? WholeNumber<std::uint64_t>(*text, 0, UINT64_MAX) : std::nullopt;
            if (!seed) return Fail("--seed には 0 以上の整数を指定してください。");
            options.seed = *seed;
        } else if (name == "--starts-with" || name == "--ends-with" || name == "--contains" || name == "--excludes") {
            FilterOptions& f = options.filters;
            auto& into = name == "--starts-with" ? f.startsWith
                         : name == "--ends-with" ? f.endsWith
                         : name == "--contains"  ? f.contains
                                                 : f.excludes;
            if (const auto error = filterText(into)) return Fail(*error);
        } else if (name == "--match") {
            const auto text = takeValue();
            if (!text || text->empty()) return Fail("--match には正規表現を指定してください。");
            if (options.filters.match) return Fail("--match は 1 回だけ指定できます。");
            if (const auto error = MatchError(*text)) return Fail(*error);
            options.filters.match = DecodeUtf8(*text);
        } else if (name == "--like") {
            const auto text = takeValue();
            const auto word = text ? FilterText(*text) : std::nullopt;
            if (!word) return Fail("--like にはカタカナの語を指定してください。");
            options.like = *word;
        } else if (name == "--preset") {
            const auto text = takeValue();
            if (!text || text->empty()) return Fail("--preset にはプリセットの名前を指定してください。");
            options.presets.push_back(*text);
        } else if (name == "--format") {
            const auto text = takeValue();
            if (text == "text") {
                options.format = OutputFormat::Text;
            } else if (text == "tsv") {
                options.format = OutputFormat::Tsv;
            } else if (text == "json") {
                options.format = OutputFormat::Json;
            } else {
                return Fail("--format には text、tsv または json を指定してください。");
            }
        } else if (name == "--encoding") {
            const auto text = takeValue();
            if (text == "utf-8" || text == "utf8") {
                options.encoding = OutputEncoding::Utf8;
            } else if (text == "cp932" || text == "shift-jis" || text == "sjis") {
                options.encoding = OutputEncoding::Cp932;
            } else {
                return Fail("--encoding には utf-8 または cp932 を指定してください。");
            }
        } else if (name == "--from") {
            const auto text = takeValue();
            const auto from = text ? ParseFrom(*text) : std::nullopt;
            if (!from)
                return Fail("--from には auto、utf-8、utf-16、cp932、euc-jp または iso-2022-jp を指定してください。");
            options.from = *from;
        } else {
            return Fail("不明なオプションです: " + ShownValue(arg));
        }
        seen.push_back(name);
    }
    if (!haveCommand) return Fail("コマンドを指定してください。");
    const Command command = options.command;
    for (const std::string& name : seen) {
        if (!Fits(name, command)) return Fail(name + " はこのコマンドでは使えません。");
    }
    if (command == Command::Presets && !options.files.empty()) return Fail("presets はファイルをとりません。");
    if (haveCount && options.names) return Fail("--count と --names は同時に指定できません。");
    if (options.maxWalks && !options.names) return Fail("--max-walks は --names と指定してください。");
    if (options.like && sorted) return Fail("--like と --sort は同時に指定できません。");
    if (options.like) options.nameOrder = NameOrder::Likeness;
    if (chooseAll) {
        // --auto chooses what was not given.
        if (!options.smoothing) options.smoothing = SmoothingOption::Auto;
        if (std::find(seen.begin(), seen.end(), "--order") == seen.end()) options.orderAuto = true;
        if (std::find(seen.begin(), seen.end(), "--prior") == seen.end()) options.priorAuto = true;
    }
    if (options.smoothing == SmoothingOption::KneserNey && priorNumber) {
        return Fail("--prior は --smoothing backoff か auto のときに指定してください（kn は割引で平滑化します）。");
    }
    if (options.encoding == OutputEncoding::Cp932) {
        if (options.format == OutputFormat::Json)
            return Fail("json は UTF-8 で出力します: --encoding cp932 とは使えません。");
        if (options.romaji) {
            return Fail("ローマ字の長音（ā など）は cp932 で表せません: --romaji と --encoding cp932 は使えません。");
        }
    }
    return {options, {}};
}

}  // namespace nanakamado::cli
