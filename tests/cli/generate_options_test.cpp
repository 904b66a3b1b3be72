// The options that steer generate (and analyse): order, prior, names, filters, order of the
// results, what is written beside each name and how, the time limit and the presets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli_run.h"
#include "test_support.h"
#include "text/word_characters.h"

namespace nanakamado {
namespace {

using test::Joined;
using test::OutputLines;
using test::RunCli;
using test::RunResult;
using test::ScratchDir;
using test::U16;

// These words allow exactly five new names of 2 to 5 characters, found within 300 walks from
// seed 1: アーカア, カアーカ, ガアーカ, カアーカア and ガアーカア.
const std::string kFiveNames = "アーカ\nガア\nカア\n";
const std::vector<std::string> kFiveNamesRun = {"generate", "--words", "--min", "2",      "--max",
                                                "5",        "--count", "300",   "--seed", "1"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// アイウエ, カイウオ, エア: order 2 spells アイウオ and カイウエ and nothing else new
// (tests/model/context_model_test.cpp works it out).
const std::string kOrderTwoWords = "アイウエ\nカイウオ\nエア\n";

TEST(GenerateOptionsTest, BadValuesGetOneMessageAndStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"generate", "--order", "0"}, "--order には 1〜6"},
        {{"generate", "--order", "7"}, "--order には 1〜6"},
        {{"generate", "--order", "two"}, "--order には 1〜6"},
        {{"generate", "--prior", "-1"}, "--prior には 0 以上 1000 以下"},
        {{"generate", "--prior", "1000.5"}, "--prior には 0 以上 1000 以下"},
        {{"generate", "--prior", "0.0000001"}, "小数は 6 桁まで"},
        {{"generate", "--prior", "1."}, "--prior には"},
        {{"generate", "--prior", "1e-3"}, "--prior には"},
        {{"generate", "--names", "0"}, "--names には 1〜10000000"},
        {{"generate", "--names", "3", "--count", "10"}, "--count と --names は同時に"},
        {{"generate", "--max-walks", "10"}, "--max-walks は --names と"},
        {{"generate", "--names", "3", "--max-walks", "0"}, "--max-walks には"},
        {{"generate", "--time-limit", "0"}, "--time-limit には 0 より大きく"},
        {{"generate", "--time-limit", "-1"}, "--time-limit には"},
        {{"generate", "--time-limit", "0.0005"}, "--time-limit には"},
        {{"generate", "--time-limit", "86401"}, "--time-limit には"},
        {{"generate", "--starts-with", "abc"}, "--starts-with にはカタカナ"},
        {{"generate", "--ends-with", ""}, "--ends-with にはカタカナ"},
        {{"generate", "--contains", "　 "}, "--contains にはカタカナ"},  // nothing left once trimmed
        {{"generate", "--excludes", "あ"}, "--excludes にはカタカナ"},
        {{"generate", "--contains"}, "--contains には値を"},
        {{"generate", "--match", "(ア"},
         "--match の正規表現を使えません（「(」と「)」の数が合いません、2 文字目）: (ア\n"},
        {{"generate", "--match", ""}, "--match には正規表現を"},
        {{"generate", "--match", "ア", "--match", "イ"}, "--match は 1 回だけ"},
        {{"generate", "--match", "\xff"}, "--match の正規表現は UTF-8 で指定してください: \\xff"},
        {{"generate", "--match", "ア\xe3\x82"}, "--match の正規表現は UTF-8 で指定してください: ア\\xe3\\x82"},
        {{"generate", "--like", "cat"}, "--like にはカタカナの語"},
        {{"generate", "--like", "カ", "--sort"}, "--like と --sort は同時に"},
        {{"generate", "--sort=name"}, "--sort の値には score だけ"},
        {{"generate", "--format", "xml"}, "--format には text、tsv または json"},
        {{"generate", "--format", "json", "--encoding", "cp932"}, "json は UTF-8"},
        {{"generate", "--romaji", "--encoding", "cp932"}, "--romaji と --encoding cp932"},
        {{"generate", "--score=yes"}, "--score は値をとりません"},
        {{"extract", "--format", "json"}, "--format はこのコマンドでは使えません"},
        {{"extract", "--order", "2"}, "--order はこのコマンドでは使えません"},
        {{"analyse", "--names", "3"}, "--names はこのコマンドでは使えません"},
        {{"analyse", "--romaji"}, "--romaji はこのコマンドでは使えません"},
        {{"presets", "--words"}, "--words はこのコマンドでは使えません"},
        {{"presets", "list.txt"}, "presets はファイルをとりません"},
        {{"generate", "--order", "automatic"}, "--order には 1〜6 の整数か auto"},
        {{"generate", "--prior", "auto1"}, "または auto を指定してください"},
        {{"generate", "--smoothing", "witten-bell"}, "--smoothing には backoff、kn または auto"},
        {{"generate", "--smoothing"}, "--smoothing には backoff、kn または auto"},
        {{"generate", "--smoothing", "kn", "--prior", "0.5"}, "--prior は --smoothing backoff か auto のとき"},
        // Limits no name can meet. kFiveNames's parts have 3, 2 and 2 characters: the shortest
        // estimated is 3 (never fewer), the longest 1.8 times their mean, 4.2, so 4; none is 2.
        {{"generate", "--min", "10", "--max", "2"}, "--min 10 と --max 2 は両立しません（"},
        {{"analyse", "--min=3", "--max=2"}, "--min 3 と --max 2 は両立しません（"},
        {{"generate", "--min", "0", "--max", "0"}, "--min 0 と --max 0 は両立しません（名前は 1 字以上です）。"},
        {{"generate", "--max", "0"}, "--max 0 ではどの名前も作れません（名前は 1 字以上です）。"},
        {{"generate", "--min", "none", "--max", "0"}, "--max 0 ではどの名前も作れません（名前は 1 字以上です）。"},
        {{"generate", "--words", "--min", "5"}, "--min 5 と --max est（推定した 4 字）は両立しません（"},
        {{"generate", "--words", "--max", "2"}, "--min est（推定した 3 字）と --max 2 は両立しません（"},
        {{"generate", "--words", "--min", "none", "--max", "1"}, "--min none（2 字）と --max 1 は両立しません（"},
        {{"generate", "--prior", "0", "--smoothing=kn"}, "--prior は --smoothing backoff か auto のとき"},
        {{"generate", "--auto=yes"}, "--auto は値をとりません"},
        {{"analyse", "--verbose=2"}, "--verbose は値をとりません"},
        {{"extract", "--auto"}, "--auto はこのコマンドでは使えません"},
        {{"extract", "--smoothing", "kn"}, "--smoothing はこのコマンドでは使えません"},
        {{"presets", "--verbose"}, "--verbose はこのコマンドでは使えません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const RunResult result = RunCli(c.args, kFiveNames);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("nanakamado-cli: ", 0), 0U) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(cli::UsageText()), std::string::npos);
    }
    // The edges that are allowed.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--order", "6"},
             {"--prior", "0.000001"},
             {"--prior", "1000"},
             {"--prior", ".5"},
             {"--time-limit", "86400"},
             {"--sort", "score"},
             {"--sort=score"},
             {"--names", "1", "--max-walks", "1000000000"},
             {"--format", "tsv", "--encoding", "cp932"},
             {"--order", "auto", "--prior", "auto", "--smoothing", "auto"},
             {"--smoothing", "kn", "--prior", "auto"},
             {"--auto", "--smoothing", "kn"},
             {"--min", "4"},
             {"--max", "3"},
             {"--min", "2", "--max", "2"},
         }) {
        const RunResult result = RunCli(With({"generate", "--words", "--seed", "1"}, args), kFiveNames);
        EXPECT_EQ(result.status, 0) << Joined(args) << ": " << result.err;
    }
}

TEST(GenerateOptionsTest, OrderTwoMakesTheNamesWorkedOutByHand) {
    const std::vector<std::string> run = {"generate", "--words", "--min",  "none", "--max", "none",
                                          "--count",  "300",     "--seed", "1",    "--sort"};
    const RunResult order2 = RunCli(With(run, {"--order", "2"}), kOrderTwoWords);
    ASSERT_EQ(order2.status, 0) << order2.err;
    EXPECT_EQ(order2.out, "アイウオ\nカイウエ\n");
    // Order 1 goes on from エ to ア, and from ア to the end: more names than these two.
    EXPECT_GT(OutputLines(RunCli(run, kOrderTwoWords).out).size(), 2U);
}

TEST(GenerateOptionsTest, OrderOneWithoutAPriorIsTheSameRunAsWithoutTheOptions) {
    const std::vector<std::string> run = {"generate", "--seed", "42",
                                          "--count",  "2000",   test::ExamplePath("sample-utf8.txt").string()};
    const RunResult plain = RunCli(run);
    ASSERT_EQ(plain.status, 0);
    ASSERT_GT(OutputLines(plain.out).size(), 50U);
    EXPECT_EQ(RunCli(With(run, {"--order", "1", "--prior", "0"})).out, plain.out);
    EXPECT_NE(RunCli(With(run, {"--order", "2"})).out, plain.out);
    EXPECT_NE(RunCli(With(run, {"--prior", "0.1"})).out, plain.out);
    // --names stops at the walk that found the last one: the names of the plain run, as far as that.
    const std::vector<std::string> plainNames = OutputLines(plain.out);
    const RunResult named =
        RunCli({"generate", "--seed", "42", "--names", "25", test::ExamplePath("sample-utf8.txt").string()});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(OutputLines(named.out), std::vector<std::string>(plainNames.begin(), plainNames.begin() + 25));
}

TEST(GenerateOptionsTest, NamesStopsAtTheNumberOrSaysHowManyWereFound) {
    const std::vector<std::string> run = {"generate", "--words", "--order", "2", "--min", "none",
                                          "--max",    "none",    "--seed",  "1", "--sort"};
    const RunResult two = RunCli(With(run, {"--names", "2"}), kOrderTwoWords);
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(two.out, "アイウオ\nカイウエ\n");
    const RunResult one = RunCli(With(run, {"--names", "1"}), kOrderTwoWords);
    EXPECT_EQ(OutputLines(one.out).size(), 1U);

    // Only two names exist: what was found is written, the status is 3 and the message says so.
    const RunResult three = RunCli(With(run, {"--names", "3", "--max-walks", "500"}), kOrderTwoWords);
    EXPECT_EQ(three.status, 3);
    EXPECT_EQ(three.out, "アイウオ\nカイウエ\n");
    EXPECT_EQ(three.err, "nanakamado-cli: 名前は 3 個のうち 2 個しか見つかりませんでした（生成 500 回）。\n");
}

TEST(GenerateOptionsTest, EachFilterKeepsTheNamesWorkedOutByHand) {
    const struct {
        std::vector<std::string> filter;
        std::string names;  // the five names that pass, in dictionary order
    } cases[] = {
        {{}, "アーカア\nカアーカ\nガアーカ\nカアーカア\nガアーカア\n"},
        {{"--starts-with", "カ"}, "カアーカ\nカアーカア\n"},
        {{"--starts-with", "ｶ"}, "カアーカ\nカアーカア\n"},  // half-width, widened as words are
        {{"--starts-with", "カ", "--starts-with", "ガ"}, "カアーカ\nガアーカ\nカアーカア\nガアーカア\n"},
        {{"--ends-with", "ア"}, "アーカア\nカアーカア\nガアーカア\n"},
        {{"--ends-with", "ーカ"}, "カアーカ\nガアーカ\n"},
        {{"--contains", "ーカア"}, "アーカア\nカアーカア\nガアーカア\n"},
        {{"--contains", "カ", "--contains", "ガ"}, "ガアーカ\nガアーカア\n"},
        {{"--excludes", "ガ"}, "アーカア\nカアーカ\nカアーカア\n"},
        {{"--excludes", "ガ", "--excludes", "ーカア"}, "カアーカ\n"},
        {{"--match", "^カ.{3}$"}, "カアーカ\n"},
        {{"--match", "ア$"}, "アーカア\nカアーカア\nガアーカア\n"},
        {{"--match", "[カガ]ア{2}"}, ""},
        {{"--starts-with", "ガ", "--ends-with", "カ"}, "ガアーカ\n"},
        {{"--min", "5", "--contains", "カア"}, "カアーカア\nガアーカア\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.filter));
        const RunResult result = RunCli(With(With(kFiveNamesRun, {"--sort"}), c.filter), kFiveNames);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.names);
    }
}

TEST(GenerateOptionsTest, LikeSortsByDistanceInSyllablesThenInDictionaryOrder) {
    // To カアーカ: itself 0; ガアーカ (one change) and カアーカア (one more) 1, in dictionary
    // order; アーカア (one off the front, one on the end) and ガアーカア 2.
    const RunResult result = RunCli(With(kFiveNamesRun, {"--like", "カアーカ", "--format", "tsv"}), kFiveNames);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "name\tdistance\nカアーカ\t0\nガアーカ\t1\nカアーカア\t1\nアーカア\t2\nガアーカア\t2\n");
    // キャ is one syllable: to キャア, キャアキャ is one step away (two counted in characters),
    // アキャアキャ and キャアキャア two.
    const RunResult syllables = RunCli({"generate", "--words", "--min", "2", "--max", "6", "--count", "300", "--seed",
                                        "1", "--like", "キャア", "--format", "tsv"},
                                       "キャア\nアキャ\n");
    ASSERT_EQ(syllables.status, 0) << syllables.err;
    EXPECT_EQ(OutputLines(syllables.out),
              (std::vector<std::string>{"name\tdistance", "アキャア\t1", "キャ\t1", "キャアキャ\t1", "アキャアキャ\t2",
                                        "キャアキャア\t2"}));
}

TEST(GenerateOptionsTest, ScoresAreTheMeanLogChanceAndSortTheMostTypicalFirst) {
    // Worked out by hand from the bigrams of アーカ, ガア, カア, the end counted as a step:
    // ガアーカア: ln(1/3 · 1 · 1/3 · 1 · 1/2 · 2/3) / 6.
    const RunResult result = RunCli(With(kFiveNamesRun, {"--score", "--sort", "score", "--format", "tsv"}), kFiveNames);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "name\tscore\n"
              "ガアーカア\t-0.5493\n"
              "ガアーカ\t-0.5781\n"
              "アーカア\t-0.6592\n"
              "カアーカア\t-0.6648\n"
              "カアーカ\t-0.7167\n");
    // Sorted by score without showing it; in text the score stands after the name.
    EXPECT_EQ(OutputLines(RunCli(With(kFiveNamesRun, {"--sort=score"}), kFiveNames).out).front(), "ガアーカア");
    EXPECT_EQ(OutputLines(RunCli(With(kFiveNamesRun, {"--sort", "--score"}), kFiveNames).out).front(),
              "アーカア -0.6592");
}

TEST(GenerateOptionsTest, RomajiStandsBesideEachName) {
    const RunResult result = RunCli(With(kFiveNamesRun, {"--sort", "--romaji"}), kFiveNames);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "アーカア ākaa\nカアーカ kaāka\nガアーカ gaāka\nカアーカア kaākaa\nガアーカア gaākaa\n");
}

TEST(GenerateOptionsTest, JsonLinesParseBackToWhatTheOtherFormatsSay) {
    const std::vector<std::string> args = With(kFiveNamesRun, {"--romaji", "--score", "--like", "カアーカ"});
    const RunResult json = RunCli(With(args, {"--format", "json"}), kFiveNames);
    ASSERT_EQ(json.status, 0) << json.err;
    const std::map<std::string, std::tuple<std::string, double, int>> expected = {
        {"アーカア", {"ākaa", -0.6592, 2}},     {"カアーカ", {"kaāka", -0.7167, 0}},
        {"ガアーカ", {"gaāka", -0.5781, 1}},    {"カアーカア", {"kaākaa", -0.6648, 1}},
        {"ガアーカア", {"gaākaa", -0.5493, 2}},
    };
    std::vector<std::string> order;
    for (const std::string& line : OutputLines(json.out)) {
        SCOPED_TRACE(line);
        const nlohmann::json object = nlohmann::json::parse(line);
        ASSERT_TRUE(object.is_object());
        EXPECT_EQ(object.size(), 4U);
        const std::string name = object.at("name").get<std::string>();
        ASSERT_EQ(expected.count(name), 1U);
        const auto& [romaji, score, distance] = expected.at(name);
        EXPECT_EQ(object.at("romaji").get<std::string>(), romaji);
        EXPECT_DOUBLE_EQ(object.at("score").get<double>(), score);
        EXPECT_EQ(object.at("distance").get<int>(), distance);
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"カアーカ", "ガアーカ", "カアーカア", "アーカア", "ガアーカア"}));
    // The same rows as TSV.
    const std::vector<std::string> tsv = OutputLines(RunCli(With(args, {"--format", "tsv"}), kFiveNames).out);
    ASSERT_EQ(tsv.size(), 6U);
    EXPECT_EQ(tsv[0], "name\tromaji\tscore\tdistance");
    EXPECT_EQ(tsv[1], "カアーカ\tkaāka\t-0.7167\t0");

    // analyse's figures as one object.
    const RunResult figures =
        RunCli({"analyse", "--words", "--order", "2", "--prior", "0.25", "--format", "json"}, kOrderTwoWords);
    ASSERT_EQ(figures.status, 0) << figures.err;
    const nlohmann::json analysis = nlohmann::json::parse(figures.out);
    EXPECT_EQ(analysis.at("Words").get<int>(), 3);
    EXPECT_EQ(analysis.at("Order").get<int>(), 2);
    EXPECT_DOUBLE_EQ(analysis.at("Prior").get<double>(), 0.25);
    // ■ア アイ イウ ウエ ■カ カイ ウオ ■エ エア; ■ アイウエオカ.
    EXPECT_EQ(analysis.at("Contexts").get<int>(), 9);
    EXPECT_EQ(analysis.at("Symbols").get<int>(), 7);
    // Order 3 adds ■アイ アイウ イウエ ■カイ カイウ イウオ ■エア.
    const auto order3 =
        nlohmann::json::parse(RunCli({"analyse", "--words", "--order", "3", "--format", "json"}, kOrderTwoWords).out);
    EXPECT_EQ(order3.at("Contexts").get<int>(), 16);
    // A model option that leaves the bigram walk still shows the model's figures.
    for (const char* option : {"--order", "--smoothing"}) {
        const std::string value = option == std::string("--order") ? "1" : "backoff";
        const auto bigrams = nlohmann::json::parse(
            RunCli({"analyse", "--words", option, value, "--format", "json"}, kOrderTwoWords).out);
        EXPECT_EQ(bigrams.at("Order").get<int>(), 1) << option;
        EXPECT_EQ(bigrams.at("Prior").get<int>(), 0) << option;
        EXPECT_EQ(bigrams.at("Symbols").get<int>(), 7) << option;
    }
    // Without the options analyse writes what it always wrote.
    EXPECT_EQ(RunCli({"analyse", "--words"}, kOrderTwoWords).out.find("Order"), std::string::npos);
}

// The settings chosen from the words, shown with --verbose, are the settings used: given as
// options, the same walks make the same names, of which the automatic ones keep those that meet
// the typicality bound, in the same order.
TEST(GenerateOptionsTest, AutomaticSettingsAreChosenShownAndUsed) {
    const std::vector<std::string> run = {"generate", "--names", "30",
                                          "--seed",   "3",       test::ExamplePath("sample-utf8.txt").string()};
    const RunResult chosen = RunCli(With(run, {"--auto", "--verbose"}));
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(OutputLines(chosen.out).size(), 30U);
    // Every candidate on a line of its own: Kneser–Ney at orders 1–6, backoff at orders 1–6
    // with each prior tried.
    std::size_t candidates = 0;
    std::string used;
    for (const std::string& line : OutputLines(chosen.err)) {
        if (line.rfind("  --smoothing ", 0) == 0) ++candidates;
        const std::string prefix = "nanakamado-cli: 使う設定: ";
        if (line.rfind(prefix, 0) == 0) used = line.substr(prefix.size(), line.find("（") - prefix.size());
    }
    EXPECT_EQ(candidates, 6U + 6U * 12U) << chosen.err;
    ASSERT_FALSE(used.empty()) << chosen.err;
    std::vector<std::string> given = run;
    for (std::size_t at = 0; at < used.size();) {
        const std::size_t space = used.find(' ', at);
        given.push_back(used.substr(at, space - at));
        at = space == std::string::npos ? used.size() : space + 1;
    }
    EXPECT_NE(chosen.err.find("典型性の下限: 語全体の対数確率 -"), std::string::npos) << chosen.err;
    given[2] = "300";  // --names
    const RunResult fixed = RunCli(given);
    ASSERT_EQ(fixed.status, 0) << Joined(given) << ": " << fixed.err;
    const std::vector<std::string> automatic = OutputLines(chosen.out), all = OutputLines(fixed.out);
    std::size_t at = 0;
    for (const std::string& name : automatic) {
        while (at < all.size() && all[at] != name) ++at;
        ASSERT_LT(at, all.size()) << name << " is not among the names of " << Joined(given);
        ++at;
    }
    // Some fall short of the bound: the automatic names are not simply the first ones.
    EXPECT_NE(std::vector<std::string>(all.begin(), all.begin() + 30), automatic);
    // The same words choose the same settings again; without --verbose nothing is said.
    const RunResult again = RunCli(With(run, {"--auto"}));
    EXPECT_EQ(again.out, chosen.out);
    EXPECT_EQ(again.err, "");

    // What is given stays: only the order is chosen here, for backoff without a prior.
    const RunResult order = RunCli(With(run, {"--order", "auto", "--verbose"}));
    ASSERT_EQ(order.status, 0) << order.err;
    std::size_t tried = 0;
    for (const std::string& line : OutputLines(order.err)) {
        if (line.rfind("  --smoothing backoff --order ", 0) == 0 && line.find(" --prior 0:") != std::string::npos) {
            ++tried;
        }
    }
    EXPECT_EQ(tried, 6U) << order.err;
    EXPECT_NE(order.err.find("使う設定: --smoothing backoff --order "), std::string::npos);

    // analyse says what was chosen and how well it did, as JSON too.
    const RunResult figures =
        RunCli({"analyse", "--auto", "--format", "json", test::ExamplePath("sample-utf8.txt").string()});
    ASSERT_EQ(figures.status, 0) << figures.err;
    const nlohmann::json analysis = nlohmann::json::parse(figures.out);
    const std::string smoothing = analysis.at("Smoothing").get<std::string>();
    EXPECT_TRUE(smoothing == "kn" || smoothing == "backoff") << smoothing;
    EXPECT_EQ(used.rfind("--smoothing " + smoothing + " --order " + std::to_string(analysis.at("Order").get<int>()), 0),
              0U)
        << used;
    EXPECT_LT(analysis.at("HeldOutLogChance").get<double>(), 0.0);
    // A setting given, nothing chosen: no held-out figure, and verbose says what is used.
    const RunResult given2 = RunCli({"analyse", "--words", "--smoothing", "kn", "--verbose"}, kOrderTwoWords);
    ASSERT_EQ(given2.status, 0) << given2.err;
    EXPECT_NE(given2.out.find("Smoothing: kn\n"), std::string::npos) << given2.out;
    EXPECT_EQ(given2.out.find("HeldOut"), std::string::npos);
    EXPECT_EQ(given2.err.rfind("nanakamado-cli: 使う設定: --smoothing kn --order 1\n", 0), 0U) << given2.err;
    EXPECT_EQ(RunCli({"analyse", "--words", "--verbose"}, kOrderTwoWords).err,
              "nanakamado-cli: 使う設定: --smoothing backoff --order 1 --prior 0\n");
}

// Kneser–Ney walks are their own: seeded, new names, and --smoothing backoff is the walk of before.
// A small list has few names as likely as its typical word: once 100 new names in a row fall
// short, the bound is lifted and the names asked for are still made.
TEST(GenerateOptionsTest, TheTypicalityBoundIsLiftedWhenASmallListRunsOutOfNames) {
    std::ifstream preset(std::string(NANAKAMADO_PRESETS_DIR) + "/japanese-given.txt");
    std::string words, line;
    for (int i = 0; i < 60 && std::getline(preset, line); ++i) words += line + "\n";
    const std::vector<std::string> run = {"generate", "--words",     "--auto",  "--verbose", "--seed",
                                          "1",        "--max-walks", "2000000", "--names"};
    const RunResult few = RunCli(With(run, {"300"}), words);
    ASSERT_EQ(few.status, 0) << few.err;
    EXPECT_EQ(OutputLines(few.out).size(), 300U);
    EXPECT_NE(few.err.find("典型性の下限"), std::string::npos) << few.err;
    EXPECT_EQ(few.err.find("下限を外しました"), std::string::npos) << few.err;
    const RunResult many = RunCli(With(run, {"3000"}), words);
    ASSERT_EQ(many.status, 0) << many.err;
    EXPECT_EQ(OutputLines(many.out).size(), 3000U);
    EXPECT_NE(many.err.find("下限に届く名前が 100 個続けて見つからず、下限を外しました"), std::string::npos)
        << many.err;
    // The names before the bound was lifted are those of the shorter run.
    const std::vector<std::string> first = OutputLines(few.out), more = OutputLines(many.out);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), more.begin()));
}

TEST(GenerateOptionsTest, KneserNeyWalksAreSeededAndBackoffIsTheDefault) {
    const std::vector<std::string> run = {"generate", "--seed", "5",
                                          "--count",  "2000",   test::ExamplePath("sample-utf8.txt").string()};
    const RunResult plain = RunCli(run);
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(RunCli(With(run, {"--smoothing", "backoff"})).out, plain.out);
    const RunResult kneserNey = RunCli(With(run, {"--smoothing", "kn", "--order", "3", "--score"}));
    ASSERT_EQ(kneserNey.status, 0) << kneserNey.err;
    EXPECT_NE(kneserNey.out, plain.out);
    EXPECT_GT(OutputLines(kneserNey.out).size(), 50U);
    EXPECT_EQ(RunCli(With(run, {"--smoothing", "kn", "--order", "3", "--score"})).out, kneserNey.out);
    for (const std::string& line : OutputLines(kneserNey.out)) {
        const std::string score = line.substr(line.find(' ') + 1);
        EXPECT_LT(std::stod(score), 0.0) << line;
    }
}

TEST(GenerateOptionsTest, TheTimeLimitEndsTheWalksAndWritesWhatWasFound) {
    const std::vector<std::string> run = {"generate", "--words", "--min", "2",           "--max",
                                          "5",        "--seed",  "1",     "--max-walks", "1000000000"};
    // Nothing holds ヴ: without the limit these walks would go on a billion times.
    const RunResult none = RunCli(With(run, {"--names", "1", "--contains", "ヴ", "--time-limit", "0.05"}), kFiveNames);
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("時間切れで打ち切りました"), std::string::npos) << none.err;
    // Two names start with カ; a third is asked for, so the walks run until the limit, and what
    // was found by then is written.
    const RunResult some =
        RunCli(With(run, {"--names", "3", "--starts-with", "カ", "--time-limit", "0.2"}), kFiveNames);
    EXPECT_EQ(some.status, 3);
    for (const std::string& name : OutputLines(some.out)) {
        EXPECT_TRUE(name == "カアーカ" || name == "カアーカア") << name;
    }
    // A limit that is not reached changes nothing.
    EXPECT_EQ(RunCli(With(kFiveNamesRun, {"--time-limit", "86400"}), kFiveNames).out,
              RunCli(kFiveNamesRun, kFiveNames).out);
}

// The bound counts from the reading of the inputs: a run whose learning alone takes longer than
// its limit makes its first walk and no more.
// The user's request to stop (Ctrl-C) ends the walks as a time limit does: the names found are
// written, and the status and message say the run was interrupted.
TEST(GenerateOptionsTest, AnInterruptEndsTheWalksAndWritesWhatWasFound) {
    std::atomic<bool> interrupt{false};
    cli::CliEnvironment environment;
    environment.interrupt = &interrupt;
    // Asked for while the walks go on: the first report of their progress comes after 200 ms.
    environment.progress = [&](const std::string& label, std::uint64_t done, std::uint64_t) {
        if (label == "生成中..." && done > 0) interrupt = true;
    };
    // Only five names exist: a sixth is sought for a billion walks, until the interrupt.
    const RunResult run = RunCli({"generate", "--words", "--min", "2", "--max", "5", "--seed", "1", "--names", "6",
                                  "--max-walks", "1000000000", "--sort"},
                                 kFiveNames, environment);
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.out, "アーカア\nカアーカ\nガアーカ\nカアーカア\nガアーカア\n");  // dictionary order
    EXPECT_EQ(run.err.rfind("nanakamado-cli: 中断しました（生成 ", 0), 0U) << run.err;
    EXPECT_TRUE(run.err.ends_with(" 回、名前 5 個）。\n")) << run.err;
    ASSERT_TRUE(run.record.generated.has_value());
    EXPECT_TRUE(run.record.generated->search.interrupted);
    EXPECT_LT(run.record.generated->search.walks, 1'000'000'000U);
}

TEST(GenerateOptionsTest, TheTimeLimitCountsTheLearningToo) {
    cli::CliEnvironment environment;
    environment.presetFolder = NANAKAMADO_PRESETS_DIR;
    const RunResult result = RunCli(
        {"generate", "--preset", "japanese-places", "--count", "10000000", "--seed", "1", "--time-limit", "0.001"}, "",
        environment);
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("時間切れで打ち切りました（生成 1 回、"), std::string::npos) << result.err;
}

TEST(GenerateOptionsTest, NamesWithoutABoundWalkUntilTheyAreFoundOrTheDefaultTimeEnds) {
    cli::CliEnvironment environment;
    environment.presetFolder = NANAKAMADO_PRESETS_DIR;
    // Names that end in タロウ come about once in a thousand walks: more than ten thousand walks
    // find twenty of them.
    const RunResult rare =
        RunCli({"generate", "--preset", "japanese-given", "--names", "20", "--ends-with", "タロウ", "--seed", "1"}, "",
               environment);
    EXPECT_EQ(rare.status, 0) << rare.err;
    const std::vector<std::string> names = OutputLines(rare.out);
    EXPECT_EQ(names.size(), 20U);
    for (const std::string& name : names) EXPECT_TRUE(name.ends_with("タロウ")) << name;

    // Nothing holds ヴ: the walks end at the bound, and the message says so and how to raise it.
    environment.namesTimeBound = std::chrono::milliseconds(200);
    const RunResult none =
        RunCli({"generate", "--words", "--names", "1", "--contains", "ヴ", "--seed", "1"}, kFiveNames, environment);
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err.rfind("nanakamado-cli: 名前は 1 個のうち 0 個しか見つかりませんでした（生成 ", 0), 0U)
        << none.err;
    EXPECT_NE(none.err.find(" 回、既定の上限の 0.2 秒で打ち切り）。--time-limit か --max-walks で延ばせます。\n"),
              std::string::npos)
        << none.err;
}

TEST(GenerateOptionsTest, StartsWithOpensTheWalksWithTheText) {
    cli::CliEnvironment environment;
    environment.presetFolder = NANAKAMADO_PRESETS_DIR;
    // Few place names start with カミトバ, yet every walk does: ten walks find five new ones.
    const RunResult result = RunCli({"generate", "--preset", "japanese-places", "--order", "3", "--starts-with",
                                     "カミトバ", "--names", "5", "--max-walks", "10", "--seed", "1"},
                                    "", environment);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> names = OutputLines(result.out);
    EXPECT_EQ(names.size(), 5U);
    for (const std::string& name : names) EXPECT_TRUE(name.starts_with("カミトバ")) << name;

    // No walk of these words can start with ヴ: the run says so at once, without a walk.
    const RunResult none = RunCli({"generate", "--words", "--names", "3", "--starts-with", "ヴ"}, kFiveNames);
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err,
              "nanakamado-cli: 名前は 3 個のうち 0 個しか見つかりませんでした（生成 0 回）。"
              "学習した語からは --starts-with の文字列で始まる名前を作れません。\n");
}

TEST(GenerateOptionsTest, RomajiIsNeverEmpty) {
    // Names of nothing but ー or ッ: each has its signs, and no line ends in a space.
    const RunResult result = RunCli({"generate", "--words", "--count", "300", "--seed", "1", "--romaji", "--sort"},
                                    "ーー\nーーーーー\nッッ\nッッッッッ\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = OutputLines(result.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ーーー ---"), lines.end()) << result.out;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ッッッ '''"), lines.end()) << result.out;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.ends_with(" ")) << line;
        EXPECT_NE(line.find(' '), std::string::npos) << line;
    }
}

class PresetTest : public testing::Test {
protected:
    void SetUp() override {
        Write("tiny.txt", kOrderTwoWords);
        Write("more.txt", "アカ\r\nカア\r\n");
        Write("index.tsv", "tiny\t小さな語リスト\nmore\t二つの語\n");
        Write("README", "not a list\n");
        environment_.presetFolder = dir_.Path();
    }
    void Write(const std::string& name, const std::string& text) { test::WriteBytes(dir_ / name, text); }
    RunResult Run(const std::vector<std::string>& args, const std::string& input = "") {
        return RunCli(args, input, environment_);
    }

    ScratchDir dir_;
    cli::CliEnvironment environment_;
};

TEST_F(PresetTest, PresetsListsTheListsWithTheirWords) {
    const RunResult list = Run({"presets"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out,
              "more        2 語  二つの語\n"
              "tiny        3 語  小さな語リスト\n");
    EXPECT_EQ(Run({"presets", "--format", "tsv"}).out,
              "name\twords\tdescription\nmore\t2\t二つの語\ntiny\t3\t小さな語リスト\n");
}

TEST_F(PresetTest, APresetIsLearntAsWordLinesAndPresetsCombine) {
    // No file is named: standard input is not read (it holds other words).
    const RunResult tiny = Run({"generate", "--preset", "tiny", "--order", "2", "--min", "none", "--max", "none",
                                "--count", "300", "--seed", "1", "--sort"},
                               "ヴヴヴ\n");
    ASSERT_EQ(tiny.status, 0) << tiny.err;
    EXPECT_EQ(tiny.out, "アイウオ\nカイウエ\n");
    const auto words = [&](const std::vector<std::string>& args, const std::string& input) {
        const RunResult result = Run(args, input);
        EXPECT_EQ(result.status, 0) << result.err;
        return OutputLines(result.out).front();
    };
    EXPECT_EQ(words({"analyse", "--preset", "tiny", "--preset", "more"}, ""), "Words: 5");
    // A list named again is learnt once.
    EXPECT_EQ(words({"analyse", "--preset", "tiny", "--preset", "more", "--preset", "tiny"}, ""), "Words: 5");
    const std::vector<std::string> run = {"generate", "--count", "300", "--seed", "1", "--preset", "more"};
    EXPECT_EQ(Run(With(run, {"--preset", "tiny", "--preset", "more", "--preset", "tiny"})).out,
              Run(With(run, {"--preset", "tiny"})).out);
    // With files (here standard input, extracted as usual) the presets come on top.
    EXPECT_EQ(words({"analyse", "--preset", "more", "-"}, "これはキャットです。\n"), "Words: 3");
}

TEST_F(PresetTest, AnUnknownPresetOrNoFolderIsSaid) {
    const RunResult unknown = Run({"generate", "--preset", "tiny", "--preset", "huge"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("不明なプリセットです: huge（あるもの: more、tiny）"), std::string::npos) << unknown.err;
    for (const auto& args : std::vector<std::vector<std::string>>{{"presets"}, {"generate", "--preset", "tiny"}}) {
        const RunResult missing = RunCli(args, "アイ\n", cli::CliEnvironment{});
        EXPECT_EQ(missing.status, 1) << Joined(args);
        EXPECT_NE(missing.err.find("プリセットのフォルダが見つかりません"), std::string::npos);
    }
}

// The lists that ship with the program: each described, each line a katakana word.
TEST(ShippedPresetsTest, EveryListIsDescribedAndHoldsOnlyKatakanaWords) {
    cli::CliEnvironment environment;
    environment.presetFolder = NANAKAMADO_PRESETS_DIR;
    const RunResult list = RunCli({"presets", "--format", "json"}, "", environment);
    ASSERT_EQ(list.status, 0) << list.err;
    std::set<std::string> names;
    for (const std::string& line : OutputLines(list.out)) {
        const nlohmann::json preset = nlohmann::json::parse(line);
        const std::string name = preset.at("name").get<std::string>();
        names.insert(name);
        EXPECT_FALSE(preset.at("description").get<std::string>().empty()) << name;
        std::ifstream file(std::string(NANAKAMADO_PRESETS_DIR) + "/" + name + ".txt");
        int words = 0;
        for (std::string word; std::getline(file, word); ++words) {
            const std::u16string wide = U16(word);
            ASSERT_FALSE(wide.empty()) << name << " line " << words + 1;
            ASSERT_TRUE(std::all_of(wide.begin(), wide.end(), IsWordCharacter)) << name << ": " << word;
        }
        EXPECT_EQ(preset.at("words").get<int>(), words) << name;
        EXPECT_GT(words, 100) << name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"foreign-family", "foreign-given", "foreign-places", "japanese-family",
                                            "japanese-given", "japanese-places"}));
}

}  // namespace
}  // namespace nanakamado
