/*
 * Turns the arguments into CliOptions, or into a message saying why they cannot be used, and
 * builds the usage text from the same option table. ParseArguments walks the arguments once,
 * letting the table's row for an option read its value into the options. Only then does it check
 * that there is a command, that the options given fit it, and that BrokenRule finds no conflict
 * between them. BrokenRule also settles values that depend on several options, so it has to run
 * last, on the complete set. Failures come back as an outcome without options.
 */
#include "cli/cli_options.h"

#include <algorithm>

#include "cli/option_table.h"
#include "cli/shown_value.h"

namespace nanakamado::cli {
namespace {

// Help and Version have no word here, so either one typed as a command is refused as unknown.
std::optional<Command> ParseCommand(const std::string& word) {
    if (word == "extract") return Command::Extract;
    if (word == "analyse" || word == "analyze") return Command::Analyse;
    if (word == "generate") return Command::Generate;
    if (word == "score") return Command::Score;
    if (word == "presets") return Command::Presets;
    return std::nullopt;
}

ParseOutcome Fail(Message message) {
    return {std::nullopt, std::move(message)};
}

// A length limit as the options gave it, with the length it came to: --max 2, --max est（推定した 6 字）.
Message LimitText(const char* name, LengthMode mode, std::int32_t length) {
    const Message given = Message::Option(name) + " ";
    switch (mode) {
        case LengthMode::Fixed: return given + std::to_string(length);
        case LengthMode::Estimate:
            return given + Message::Value(name, "est") + "（推定した " + std::to_string(length) + " 字）";
        case LengthMode::None: break;
    }
    // Reached for None: a limit that came to 5 reads "--min none（5 字）".
    return given + Message::Value(name, "none") + "（" + std::to_string(length) + " 字）";
}

}  // namespace

// count has a default, so a run without --names has a bound. The result is empty only for --names
// without --max-walks, and something other than a number of walks must then end the run.
std::optional<std::uint64_t> WalkBound(const CliOptions& options) {
    if (!options.names) return options.count;
    return options.maxWalks;
}

namespace {

// The usage's option lines: the option and its value in a column of 22, its help beside it (or
// below it, when the option is wider), every further line of help indented to that column.
std::string OptionLines() {
    constexpr std::size_t kColumn = 22;
    std::string lines;
    for (const OptionRow& row : OptionTable()) {
        std::string term(row.name);
        const OptionParser& parser = row.parser;
        if (parser.takes == Takes::Value) term += " " + std::string(parser.valueName);
        if (parser.takes == Takes::Word) term += " [" + std::string(parser.valueName) + "]";
        lines += "  " + term;
        const std::string indent(2 + kColumn, ' ');
        // At least two spaces must part the term from its help: a term of 20 characters still fits
        // the column of 22, one of 21 puts its help on the next line. The test also keeps the
        // subtraction below from wrapping around.
        if (term.size() + 2 <= kColumn) {
            lines += std::string(kColumn - term.size(), ' ');
        } else {
            lines += "\n" + indent;
        }
        for (const char c : row.help) lines += c == '\n' ? "\n" + indent : std::string(1, c);
        lines += '\n';
    }
    return lines;
}

}  // namespace

// The lengths are passed beside limits because an estimated limit has its number only after
// learning. --min 5 with an estimate of 3 gives "--min 5 と --max est（推定した 3 字）は両立しません", followed
// by the reason.
Message UnmeetableLimits(const LengthLimits& limits, std::int32_t minLength, std::int32_t maxLength) {
    // No space between a closing parenthesis and the particle after it.
    const auto then = [](const Message& limit, const char* particle) {
        return limit + (limit.Text().ends_with("）") ? "" : " ") + particle;
    };
    return then(LimitText("--min", limits.minMode, minLength), "と ") +
           then(LimitText("--max", limits.maxMode, maxLength), "は両立しません") +
           "（最短の長さが最長の長さを超えると、どの名前も作れません）。";
}

const char* UsageText() {
    // Built on the first call and kept for the life of the program, so the pointer returned stays
    // valid.
    static const std::string text =
        "使い方: nanakamado-cli <コマンド> [オプション] [ファイル...]\n"
        "\n"
        "コマンド:\n"
        "  extract     ファイルのカタカナ語を 1 行に 1 語ずつ出力します（抽出）\n"
        "  analyse     カタカナ語を分析し、名前モデルの値を出力します（分析）\n"
        "  generate    カタカナ語から新しい名前を作ります（生成）\n"
        "  score       --learn か --preset の語から学んだモデルで、ファイルの各語の対数確率を\n"
        "              出力します（評価）\n"
        "  presets     用意された語リスト（プリセット）と語数を一覧にします\n"
        "\n"
        "オプション:\n" +
        OptionLines() +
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
        "  nanakamado-cli score --preset japanese-places --auto --words candidates.txt\n"
        "\n"
        "終了状態: 0 成功、1 入力を読めない・カタカナ語がない・出力を書き込めない・名前が見つかる前に\n"
        "--match の照合を打ち切った、2 使い方の誤り、3 --names の数に届かなかった、または --time-limit\n"
        "か --match の照合で打ち切った、130 Ctrl-C で generate の生成を中断した（3 と 130 では\n"
        "見つかった名前を出力します）。\n";
    return text.c_str();
}

// The rules between options, once each fits its command: the message of the first one broken.
// What follows from them is settled on the way (--like's order, what --auto leaves to choose).
std::optional<Message> BrokenRule(CliOptions& options, const std::vector<const OptionRow*>& given) {
    // Tells an option that was written from a default of the same value: --count 10 and no --count
    // leave the same number in options.
    const auto isGiven = [&](std::string_view name) {
        return std::any_of(given.begin(), given.end(), [&](const OptionRow* row) { return row->name == name; });
    };
    if (options.command == Command::Presets && !options.files.empty()) return "presets はファイルをとりません。";
    if (options.command == Command::Score && options.learnFiles.empty() && options.presets.empty())
        return "score では学習する語リストを " + Message::Option("--learn") + " か " + Message::Option("--preset") +
               " で指定してください。";
    // No files at all means standard input, just as "-" does.
    const auto standardInput = [](const std::vector<std::string>& files) {
        return files.empty() || std::find(files.begin(), files.end(), "-") != files.end();
    };
    // Standard input can be read only once, so "score --learn -" without files to score is
    // refused. An empty --learn list is let through: the rule above has made sure that there is a
    // preset to learn from.
    if (options.command == Command::Score && !options.learnFiles.empty() && standardInput(options.learnFiles) &&
        standardInput(options.files)) {
        return "標準入力は " + Message::Option("--learn") + " か評価する語のどちらかにしか使えません。";
    }
    if (isGiven("--count") && options.names)
        return Message::Option("--count") + " と " + Message::Option("--names") + " は同時に指定できません。";
    if (options.maxWalks && !options.names)
        return Message::Option("--max-walks") + " は " + Message::Option("--names") + " と指定してください。";
    if (options.like && isGiven("--sort"))
        return Message::Option("--like") + " と " + Message::Option("--sort") + " は同時に指定できません。";
    // --sort together with --like was refused just above, so no order the user chose is
    // overwritten here.
    if (options.like) options.nameOrder = NameOrder::Likeness;
    options.contextOptions = isGiven("--order") || isGiven("--prior") || isGiven("--smoothing") || isGiven("--auto");
    // --prior auto is given but is no number, so it does not clash with kn below.
    const bool priorNumber = isGiven("--prior") && !options.priorAuto;
    if (isGiven("--auto")) {
        // --auto chooses what was not given.
        if (!options.smoothing) options.smoothing = SmoothingOption::Auto;
        // order and prior have plain defaults, which do not show whether they were given, hence
        // isGiven. With --auto --order 2, the order stays 2 while smoothing and prior are chosen.
        if (!isGiven("--order")) options.orderAuto = true;
        if (!isGiven("--prior")) options.priorAuto = true;
    }
    // Tested after --auto has filled in the smoothing: --auto with a numeric --prior has become
    // Auto by now and passes.
    if (options.smoothing == SmoothingOption::KneserNey && priorNumber) {
        return Message::Option("--prior") + " は " + Message::Option("--smoothing") +
               " backoff か auto のときに指定してください（kn は割引で平滑化します）。";
    }
    const LengthLimits& limits = options.limits;
    // Needs a case of its own: --min 0 --max 0 would pass the comparison further down, although no
    // name can have length 0.
    if (limits.maxMode == LengthMode::Fixed && limits.maxLength == 0) {
        const Message max = Message::Option("--max") + " 0";
        const char* const reason = "（名前は 1 字以上です）。";
        // A number given to --min as well: both are named, as other limits that cannot be met are.
        if (limits.minMode == LengthMode::Fixed) {
            return LimitText("--min", limits.minMode, limits.minLength) + " と " + max + " は両立しません" + reason;
        }
        return max + " ではどの名前も作れません" + reason;
    }
    // Only two numbers can be compared before the inputs are read; an estimated limit has no
    // length yet. Equal limits are allowed: --min 5 --max 5 asks for names of exactly 5.
    if (limits.minMode == LengthMode::Fixed && limits.maxMode == LengthMode::Fixed &&
        limits.minLength > limits.maxLength) {
        return UnmeetableLimits(limits, limits.minLength, limits.maxLength);
    }
    // Refused before any input is read, so that a long run does not end in output it cannot write.
    if (options.encoding == OutputEncoding::Cp932) {
        if (options.format == OutputFormat::Json)
            return "json は UTF-8 で出力します: " + Message::Option("--encoding") + " cp932 とは使えません。";
        if (options.romaji) {
            return "ローマ字の長音（ā など）は cp932 で表せません: " + Message::Option("--romaji") + " と " +
                   Message::Option("--encoding") + " cp932 は使えません。";
        }
    }
    return std::nullopt;
}

// The first fault found is the one reported. Options and files may be mixed in any order; the
// first argument that is not an option is the command.
ParseOutcome ParseArguments(const std::vector<std::string>& args) {
    CliOptions options;
    bool haveCommand = false;
    bool optionsEnded = false;
    std::vector<const OptionRow*> given;  // in order, to check that they fit the command
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" starts with a dash but stands for standard input, and after "--" every
        // argument lands here, so a file may be named "--odd.txt".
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
        std::string name = arg;
        std::optional<std::string> value;
        // Split at the first equals sign only: "--like=a=b" has the value "a=b". "--like=" has an
        // empty value, which is not the same as none.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // The row is tested for null before its parser is looked at. The message shows the whole
        // argument, value included.
        const OptionRow* row = FindOption(name);
        // --help and --version are only ever the whole argument.
        if (row == nullptr || (row->parser.endsParsing && value))
            return Fail("不明なオプションです: " + ShownValue(arg));
        const OptionParser& parser = row->parser;
        switch (parser.takes) {
            case Takes::Nothing:
                if (value) return Fail(Message::Option(row->name) + " は値をとりません。");
                break;
            case Takes::Value:
                // The next argument is taken whatever it looks like, so "--learn -" works; ++i
                // keeps the loop from reading it again as a file. At the end of the arguments
                // value stays empty, and read has to deal with that.
                if (!value && i + 1 < args.size()) value = args[++i];
                break;
            case Takes::Word:
                // The value is optional here, so the next argument is taken only when it is
                // exactly the expected word; otherwise it is left to be read as a file or an
                // option. A value joined with an equals sign goes to read whatever it says.
                if (!value && i + 1 < args.size() && args[i + 1] == parser.valueName) value = args[++i];
                break;
        }
        if (const auto error = parser.read(row->name, value, options)) return Fail(*error);
        // Returns at once, without asking for a command or checking the options before it; later
        // arguments are not looked at. A fault in an earlier argument has already been returned.
        if (parser.endsParsing) return {options, {}};
        given.push_back(row);
    }
    if (!haveCommand) return Fail("コマンドを指定してください。");
    const Command command = options.command;
    // Waits until the loop is over because an option may stand before the command it has to fit.
    for (const OptionRow* row : given) {
        if (!row->fits.Has(command)) return Fail(Message::Option(row->name) + " はこのコマンドでは使えません。");
    }
    // May change options as well as check them, so the outcome is copied from options only
    // afterwards.
    if (const std::optional<Message> broken = BrokenRule(options, given)) return Fail(*broken);
    return {options, {}};
}

}  // namespace nanakamado::cli
