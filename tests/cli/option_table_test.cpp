// The option table as the user meets it: which commands each option fits, how --help lays the
// options out, and that the man page and the README describe every option the tool takes.
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli_run.h"

namespace nanakamado {
namespace {

using test::Joined;

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(OptionTableTest, EachOptionFitsItsCommandsAndNoOther) {
    const struct {
        std::vector<std::string> option;
        bool extract, analyse, generate, score, presets;
    } cases[] = {
        {{"--words"}, false, true, true, true, false},
        {{"--preset", "foreign-given"}, false, true, true, true, false},
        {{"--learn", "words.txt"}, false, false, false, true, false},
        {{"--min", "2"}, false, true, true, false, false},
        {{"--max", "none"}, false, true, true, false, false},
        {{"--order", "2"}, false, true, true, true, false},
        {{"--prior", "0.5"}, false, true, true, true, false},
        {{"--smoothing", "kn"}, false, true, true, true, false},
        {{"--auto"}, false, true, true, true, false},
        {{"--verbose"}, false, true, true, true, false},
        {{"--count", "5"}, false, false, true, false, false},
        {{"--names", "5"}, false, false, true, false, false},
        {{"--max-walks", "5"}, false, false, true, false, false},
        {{"--time-limit", "1"}, false, false, true, false, false},
        {{"--seed", "1"}, false, false, true, false, false},
        {{"--starts-with", "ア"}, false, false, true, false, false},
        {{"--ends-with", "ア"}, false, false, true, false, false},
        {{"--contains", "ア"}, false, false, true, false, false},
        {{"--excludes", "ア"}, false, false, true, false, false},
        {{"--match", "ア"}, false, false, true, false, false},
        {{"--sort"}, false, false, true, false, false},
        {{"--like", "ア"}, false, false, true, false, false},
        {{"--score"}, false, false, true, false, false},
        {{"--romaji"}, false, false, true, false, false},
        {{"--format", "tsv"}, false, true, true, true, true},
        {{"--encoding", "cp932"}, true, true, true, true, false},
        {{"--from", "euc-jp"}, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        const std::string unfit = c.option[0] + " はこのコマンドでは使えません。";
        const std::pair<const char*, bool> commands[] = {{"extract", c.extract},
                                                         {"analyse", c.analyse},
                                                         {"generate", c.generate},
                                                         {"score", c.score},
                                                         {"presets", c.presets}};
        for (const auto& [command, fits] : commands) {
            std::vector<std::string> args{command};
            args.insert(args.end(), c.option.begin(), c.option.end());
            SCOPED_TRACE(Joined(args));
            const cli::ParseOutcome parsed = cli::ParseArguments(args);
            // Another rule may still refuse the option alone (--max-walks without --names).
            if (fits) {
                EXPECT_NE(parsed.error.Text(), unfit);
            } else {
                EXPECT_EQ(parsed.error.Text(), unfit);
            }
        }
    }
}

TEST(OptionTableTest, HelpSetsEachOptionAndItsValueInOneColumn) {
    const std::string help = cli::UsageText();
    for (const char* lines : {
             // A short option: its help beside it, from the 25th column.
             "\n  --words               入力の各行を抽出語として扱います（analyse, generate, score）\n",
             "\n  --count N             生成の回数（1〜10000000、既定 10）\n",
             "\n  --time-limit SECONDS  入力を読んでからこの秒数で打ち切ります。学習・生成・--match の照合・\n"
             "                        評価・並べ替えがこの中に収まります（小数は 3 桁まで、最長 86400）\n",
             // A value that may be left out, in brackets.
             "\n  --sort [score]        生成した名前を整列します。",
             // A wider one: its help below it, at the same column. Choices list their words,
             // not their aliases (utf8, sjis).
             "\n  --format text|tsv|json\n                        text は名前と添えた値を空白区切りで（既定）、",
             "\n  --encoding utf-8|cp932\n                        出力の文字コード。",
             "\n  --from auto|utf-8|utf-16|cp932|euc-jp|iso-2022-jp\n                        入力の文字コード。",
             "\n  --help                この説明を表示します\n  --version             版を表示します\n\n",
         }) {
        EXPECT_NE(help.find(lines), std::string::npos) << lines << "\nnot in:\n" << help;
    }
}

// The forms a front end offers the options in (the page takes its ranges and defaults from them),
// written out by hand: kind, range, decimals, whether auto is taken, and the default's text.
TEST(OptionTableTest, EachValuedOptionShowsItsRangeAndDefault) {
    using cli::ValueKind;
    const struct {
        const char* name;
        ValueKind kind;
        std::uint64_t low, high;
        int places;
        bool aboveLow, orAuto;
        const char* byDefault;  // "" for none
    } cases[] = {
        {"--min", ValueKind::Length, 0, 1000, 0, false, false, "est"},
        {"--max", ValueKind::Length, 0, 1000, 0, false, false, "est"},
        {"--order", ValueKind::Whole, 1, 6, 0, false, true, "1"},
        {"--prior", ValueKind::Decimal, 0, 1000, 6, false, true, "0"},
        {"--smoothing", ValueKind::Choice, 0, 0, 0, false, false, ""},
        {"--count", ValueKind::Whole, 1, 10'000'000, 0, false, false, "10"},
        {"--names", ValueKind::Whole, 1, 10'000'000, 0, false, false, ""},
        {"--max-walks", ValueKind::Whole, 1, 1'000'000'000, 0, false, false, ""},
        {"--time-limit", ValueKind::Decimal, 0, 86'400, 3, true, false, ""},
        {"--seed", ValueKind::Whole, 0, UINT64_MAX, 0, false, false, ""},
        {"--starts-with", ValueKind::Text, 0, 0, 0, false, false, ""},
        {"--match", ValueKind::Text, 0, 0, 0, false, false, ""},
        {"--format", ValueKind::Choice, 0, 0, 0, false, false, "text"},
        {"--encoding", ValueKind::Choice, 0, 0, 0, false, false, "utf-8"},
        {"--from", ValueKind::Choice, 0, 0, 0, false, false, "auto"},
        {"--score", ValueKind::None, 0, 0, 0, false, false, ""},
    };
    for (const auto& c : cases) {
        const cli::OptionRow* row = cli::FindOption(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        const cli::ValueForm& form = row->parser.form;
        EXPECT_EQ(form.kind, c.kind) << c.name;
        EXPECT_EQ(form.low, c.low) << c.name;
        EXPECT_EQ(form.high, c.high) << c.name;
        EXPECT_EQ(form.places, c.places) << c.name;
        EXPECT_EQ(form.aboveLow, c.aboveLow) << c.name;
        EXPECT_EQ(form.orAuto, c.orAuto) << c.name;
        EXPECT_EQ(form.byDefault ? form.byDefault() : "", c.byDefault) << c.name;
    }
}

// Each form is what its parser takes: the ends of a range and no further, the decimals it allows
// and one more, auto where it is taken, every word of a choice and no other.
TEST(OptionTableTest, EachFormTakesWhatItsParserTakes) {
    // The parser alone: the rules between options (--max 0 makes no name) are not the form's.
    const auto takes = [](const cli::OptionRow& row, const std::string& value) {
        cli::CliOptions options;
        return !row.parser.read(row.name, value, options).has_value();
    };
    for (const cli::OptionRow& row : cli::OptionTable()) {
        const cli::ValueForm& form = row.parser.form;
        const std::string name(row.name);
        switch (form.kind) {
            case cli::ValueKind::Whole:
            case cli::ValueKind::Length:
            case cli::ValueKind::Decimal: {
                EXPECT_EQ(takes(row, std::to_string(form.low)), !form.aboveLow) << name;
                EXPECT_TRUE(takes(row, std::to_string(form.high))) << name;
                if (form.high < UINT64_MAX) {
                    EXPECT_FALSE(takes(row, std::to_string(form.high + 1))) << name;
                }
                if (form.low > 0) {
                    EXPECT_FALSE(takes(row, std::to_string(form.low - 1))) << name;
                }
                if (form.kind == cli::ValueKind::Decimal) {
                    EXPECT_TRUE(takes(row, "1." + std::string(form.places, '5'))) << name;
                    EXPECT_FALSE(takes(row, "1." + std::string(form.places + 1, '5'))) << name;
                } else {
                    EXPECT_FALSE(takes(row, std::to_string(form.low + 1) + ".5")) << name;
                }
                if (form.kind == cli::ValueKind::Length) {
                    EXPECT_TRUE(takes(row, "est") && takes(row, "none")) << name;
                }
                EXPECT_EQ(takes(row, "auto"), form.orAuto) << name;
                break;
            }
            case cli::ValueKind::Choice: {
                std::string words(row.parser.valueName);
                for (std::size_t start = 0; start <= words.size();) {
                    const std::size_t bar = std::min(words.find('|', start), words.size());
                    EXPECT_TRUE(takes(row, words.substr(start, bar - start))) << name;
                    start = bar + 1;
                }
                EXPECT_FALSE(takes(row, "bogus")) << name;
                break;
            }
            case cli::ValueKind::None: EXPECT_EQ(row.parser.takes, cli::Takes::Nothing) << name; break;
            case cli::ValueKind::Text: EXPECT_NE(row.parser.takes, cli::Takes::Nothing) << name; break;
        }
        // A default is a value the parser takes.
        if (form.byDefault && !form.byDefault().empty()) {
            EXPECT_TRUE(takes(row, form.byDefault())) << name;
        }
    }
}

// Each option the tool takes has its entry in the man page and is named in the README.
TEST(OptionTableTest, TheManPageAndTheReadmeDescribeEveryOption) {
    const std::string man = FileText(std::string(NANAKAMADO_SOURCE_DIR) + "/data/man/nanakamado-cli.1");
    const std::string readme = FileText(std::string(NANAKAMADO_SOURCE_DIR) + "/README.md");
    ASSERT_FALSE(man.empty());
    ASSERT_FALSE(readme.empty());
    for (const cli::OptionRow& row : cli::OptionTable()) {
        const std::string name(row.name);
        std::string roff;  // as troff writes it: \-\-max\-walks
        for (const char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        bool entry = false;
        for (const char* macro : {".B ", ".BI ", ".BR "}) {
            for (const char* after : {"\n", " "})
                entry = entry || man.find(".TP\n" + (macro + roff) + after) != std::string::npos;
        }
        EXPECT_TRUE(entry) << name << " has no entry (.TP, then .B " << roff << ") in the man page";
        EXPECT_TRUE(readme.find("`" + name + "`") != std::string::npos ||
                    readme.find("`" + name + " ") != std::string::npos)
            << name << " is not named in the README";
    }
}

}  // namespace
}  // namespace nanakamado
