#include "cli/cli_options.h"

#include <charconv>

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

ParseOutcome Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

}  // namespace

const char* UsageText() {
    return "使い方: nanakamado-cli <コマンド> [オプション] [ファイル...]\n"
           "\n"
           "コマンド:\n"
           "  extract     ファイルのカタカナ語を 1 行に 1 語ずつ出力します（抽出）\n"
           "  analyse     カタカナ語を分析し、名前モデルの値を出力します（分析）\n"
           "  generate    カタカナ語から新しい名前を作ります（生成）\n"
           "\n"
           "オプション:\n"
           "  --words               入力の各行を抽出語として扱います（analyse, generate）\n"
           "  --min est|none|N      最短の長さ: 抽出語から推定（既定）、指定しない、N 字（0〜1000）\n"
           "  --max est|none|N      最長の長さ: 抽出語から推定（既定）、指定しない、N 字（0〜1000）\n"
           "  --count N             生成の回数（1〜10000000、既定 10）\n"
           "  --seed S              乱数の種（0〜18446744073709551615）。同じ種と入力からは同じ名前\n"
           "  --sort                生成した名前を整列します\n"
           "  --encoding utf-8|cp932\n"
           "                        出力の文字コード。utf-8 は LF 区切り（既定）、cp932 は単語ファイルと\n"
           "                        同じ Shift-JIS と CR LF\n"
           "  --from auto|utf-8|utf-16|cp932|euc-jp|iso-2022-jp\n"
           "                        入力の文字コード。auto は自動判定（既定）。utf-16 のバイト順は BOM に\n"
           "                        従い、BOM がなければリトルエンディアン\n"
           "  --help                この説明を表示します\n"
           "  --version             版を表示します\n"
           "\n"
           "ファイルを指定しないとき、またはファイル名が \"-\" のときは標準入力を読みます。\n"
           "入力の文字コード（UTF-8、UTF-16、EUC-JP、ISO-2022-JP、Shift-JIS）は、--from で指定しなければ\n"
           "自動で判定します。\n"
           "\n"
           "終了状態: 0 成功、1 入力を読めない・カタカナ語がない・出力を書き込めない、2 使い方の誤り。\n";
}

ParseOutcome ParseArguments(const std::vector<std::string>& args) {
    CliOptions options;
    bool haveCommand = false;
    bool optionsEnded = false;
    std::vector<std::string> seen;  // options given, to check that they fit the command
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            if (!haveCommand) {
                const auto command = ParseCommand(arg);
                if (!command) return Fail("不明なコマンドです: " + arg);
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
        if (name == "--words" || name == "--sort") {
            if (value) return Fail(name + " は値をとりません。");
            (name == "--words" ? options.words : options.sort) = true;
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
        } else if (name == "--count") {
            const auto text = takeValue();
            const auto count = text ? WholeNumber<std::uint64_t>(*text, 1, kMaxCount) : std::nullopt;
            if (!count) return Fail("--count には 1〜10000000 の整数を指定してください。");
            options.count = *count;
        } else if (name == "--seed") {
            const auto text = takeValue();
            const auto seed = text ? WholeNumber<std::uint64_t>(*text, 0, UINT64_MAX) : std::nullopt;
            if (!seed) return Fail("--seed には 0 以上の整数を指定してください。");
            options.seed = *seed;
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
            return Fail("不明なオプションです: " + arg);
        }
        seen.push_back(name);
    }
    if (!haveCommand) return Fail("コマンドを指定してください。");
    for (const std::string& name : seen) {
        const bool modelOption = name == "--words" || name == "--min" || name == "--max";
        const bool generateOption = name == "--count" || name == "--seed" || name == "--sort";
        if ((modelOption && options.command == Command::Extract) ||
            (generateOption && options.command != Command::Generate)) {
            return Fail(name + " はこのコマンドでは使えません。");
        }
    }
    return {options, {}};
}

}  // namespace nanakamado::cli
