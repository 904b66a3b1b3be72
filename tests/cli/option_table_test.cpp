// The option table as the user meets it: which commands each option fits, how --help lays the
// options out, and that the man page and the README describe every option the tool takes.
#include "cli/option_table.h"

#include <gtest/gtest.h>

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
                EXPECT_NE(parsed.error, unfit);
            } else {
                EXPECT_EQ(parsed.error, unfit);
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
