// score: each word's log-probability and its score per step under the model learnt from another
// list, worked out by hand on a list of three words.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "test_support.h"

namespace nanakamado {
namespace {

using test::Joined;
using test::OutputLines;
using test::RunCli;
using test::RunResult;
using test::ScratchDir;

// アイウエ, カイウオ, エア: the words start with ア, カ or エ (a third each); ア goes on to イ or
// ends, イ always to ウ, ウ to エ or オ, オ always ends, カ always goes on to イ. ヌ is no symbol
// of the list.
const std::string kLearnt = "アイウエ\nカイウオ\nエア\n";

class ScoreCommandTest : public ::testing::Test {
protected:
    std::vector<std::string> Args(std::vector<std::string> more) const {
        std::vector<std::string> args = {"score", "--words", "--learn", learnt_};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // The file of name in the test's folder, holding bytes.
    std::string File(const char* name, const std::string& bytes) const {
        test::WriteBytes(dir_ / name, bytes);
        return (dir_ / name).string();
    }

    ScratchDir dir_;
    std::string learnt_ = File("learnt.txt", kLearnt);
};

TEST_F(ScoreCommandTest, EachWordGetsItsLogChanceAndItsChancePerStep) {
    const std::string words = "アイウオ\nヌ\n  カイ  \n\n";
    const struct {
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        // The bigram model: アイウオ is ⅓ · ½ · 1 · ½ · 1 (its end counted) = 1/12 over 5 steps.
        // No list word starts with ヌ; カイ would end after イ, which the list never does.
        {{}, "アイウオ -2.4849 -0.4970 5\nヌ -inf -inf 2\nカイ -inf -inf 3\n"},
        // Order 2: ア after the start, then イ, ウ, オ after イウ (one of two), the end after ウオ: 1/6.
        {{"--order", "2"}, "アイウオ -1.7918 -0.3584 5\nヌ -inf -inf 2\nカイ -inf -inf 3\n"},
        // A prior of 1 over the list's 7 symbols (ア イ ウ エ オ カ and the end): アイウオ is
        // 2/10 · 2/9 · 3/9 · 2/9 · 2/8, カイ 2/10 · 2/8 · 1/9; ヌ is still none of them.
        {{"--prior", "1"}, "アイウオ -7.1025 -1.4205 5\nヌ -inf -inf 2\nカイ -5.1930 -1.7310 3\n"},
        {{"--format", "tsv"},
         "word\tlogprob\tscore\tsteps\nアイウオ\t-2.4849\t-0.4970\t5\nヌ\t-inf\t-inf\t2\nカイ\t-inf\t-inf\t3\n"},
        {{"--format", "json"},
         "{\"word\":\"アイウオ\",\"logprob\":-2.4849,\"score\":-0.4970,\"steps\":5}\n"
         "{\"word\":\"ヌ\",\"logprob\":null,\"score\":null,\"steps\":2}\n"
         "{\"word\":\"カイ\",\"logprob\":null,\"score\":null,\"steps\":3}\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunCli(Args(c.options), words);
        SCOPED_TRACE(Joined(c.options));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ScoreCommandTest, KneserNeyMakesWhatBackoffCannotButNoSymbolOutsideTheList) {
    const RunResult run = RunCli(Args({"--smoothing", "kn", "--order", "2", "--format", "json"}), "カイ\nヌ\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = OutputLines(run.out);
    ASSERT_EQ(lines.size(), 2U);
    const nlohmann::json kai = nlohmann::json::parse(lines[0]);
    ASSERT_TRUE(kai.at("logprob").is_number()) << lines[0];
    EXPECT_LT(kai.at("logprob").get<double>(), 0.0);
    EXPECT_NEAR(kai.at("score").get<double>(), kai.at("logprob").get<double>() / 3, 0.0001);
    EXPECT_TRUE(nlohmann::json::parse(lines[1]).at("logprob").is_null()) << lines[1];
}

TEST_F(ScoreCommandTest, WordsOfATextAreExtractedAndPresetsAndStandardInputAreLearnt) {
    // Without --words the scored text's katakana words are taken, each time they stand.
    const RunResult text = RunCli({"score", "--learn", learnt_, "--order", "2"}, "東京のアイウオと、ヌノ。アイウオ\n");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "アイウオ -1.7918 -0.3584 5\nヌノ -inf -inf 3\nアイウオ -1.7918 -0.3584 5\n");
    // With --words the line is the word, as given; the model skips what it has no symbol for.
    const RunResult line = RunCli({"score", "--words", "--learn", learnt_, "--order", "2"}, "アイウオ（仮）\n");
    EXPECT_EQ(line.out, "アイウオ（仮） -1.7918 -0.3584 5\n");
    // The list learnt from standard input, the words from a file.
    const std::string scored = File("scored.txt", "アイウオ\n");
    const RunResult piped = RunCli({"score", "--words", "--learn", "-", scored}, kLearnt);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "アイウオ -2.4849 -0.4970 5\n");
    // A preset: foreign-given has no word that is only ヌ.
    cli::CliEnvironment environment;
    environment.presetFolder = NANAKAMADO_PRESETS_DIR;
    const RunResult preset = RunCli({"score", "--words", "--preset", "foreign-given"}, "ヌ\n", environment);
    EXPECT_EQ(preset.status, 0) << preset.err;
    EXPECT_EQ(preset.out, "ヌ -inf -inf 2\n");
}

TEST_F(ScoreCommandTest, AWordLineKeepsItsColumnsAndCanBeReadBack) {
    // A --words line is the word as given: a tab, a space, a backslash, an ideographic space.
    const std::string words = "ア\tイ\nウ エ\nカ\\キ\nク　ケ\n";
    const struct {
        std::string format;
        std::string out;
    } cases[] = {
        // Text columns are split at white space: every white space in the word is an escape.
        {"text", "ア\\tイ -inf -inf 3\nウ\\u{0020}エ -inf -inf 3\nカ\\\\キ -inf -inf 3\nク\\u{3000}ケ -inf -inf 3\n"},
        // Tsv columns are split at tabs: only the tab and the backslash are escapes.
        {"tsv",
         "word\tlogprob\tscore\tsteps\nア\\tイ\t-inf\t-inf\t3\nウ エ\t-inf\t-inf\t3\nカ\\\\キ\t-inf\t-inf\t3\n"
         "ク　ケ\t-inf\t-inf\t3\n"},
        // Json strings have escapes of their own.
        {"json",
         "{\"word\":\"ア\\u0009イ\",\"logprob\":null,\"score\":null,\"steps\":3}\n"
         "{\"word\":\"ウ エ\",\"logprob\":null,\"score\":null,\"steps\":3}\n"
         "{\"word\":\"カ\\\\キ\",\"logprob\":null,\"score\":null,\"steps\":3}\n"
         "{\"word\":\"ク　ケ\",\"logprob\":null,\"score\":null,\"steps\":3}\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunCli(Args({"--format", c.format}), words);
        SCOPED_TRACE(c.format);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(ScoreCommandTest, WhatToLearnAndWhatToScoreMustBeSaidOnce) {
    const std::string scored = File("scored.txt", "アイウオ\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"score", scored}, "score では学習する語リストを --learn か --preset で指定してください。"},
        {{"score", "--learn", "-"}, "標準入力は --learn か評価する語のどちらかにしか使えません。"},
        {{"score", "--learn", "-", "-"}, "標準入力は --learn か評価する語のどちらかにしか使えません。"},
        {{"score", "--learn", learnt_, "--min", "2", scored}, "--min はこのコマンドでは使えません。"},
        {{"score", "--learn", learnt_, "--count", "2", scored}, "--count はこのコマンドでは使えません。"},
        {{"generate", "--learn", learnt_}, "--learn はこのコマンドでは使えません。"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunCli(c.args, kLearnt);
        SCOPED_TRACE(Joined(c.args));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("nanakamado-cli: " + c.message + "\n\n使い方:", 0), 0U) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A scored input without a word fails as other inputs do, and nothing is written.
    const RunResult empty = RunCli(Args({}), "漢字\n");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "nanakamado-cli: (標準入力): カタカナ語がありません。\n");
}

}  // namespace
}  // namespace nanakamado
