// A run's record holds, as data, what its text says: the settings used and how they were
// chosen, the typicality bound, the names with their columns, the walks, the status and message.
#include "cli/run_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "test_support.h"
#include "text/codepage.h"

namespace nanakamado {
namespace {

using test::OutputLines;
using test::RunCli;
using test::RunResult;

std::vector<std::string> NamesOf(const cli::GenerateRecord& generated) {
    std::vector<std::string> names;
    for (const cli::NameRow& row : generated.names) names.push_back(EncodeUtf8(row.name));
    return names;
}

TEST(RunRecordTest, GenerateRecordsTheSettingsTheNamesTheirColumnsAndTheEnd) {
    // アイウエ, カイウオ, エア: order 2 spells アイウオ and カイウエ and nothing else new.
    const RunResult run = RunCli({"generate", "--words", "--order", "2", "--min", "none", "--max", "none", "--seed",
                                  "1", "--romaji", "--like", "アイウ", "--names", "3", "--max-walks", "500"},
                                 "アイウエ\nカイウオ\nエア\n");
    const cli::RunRecord& record = run.record;
    EXPECT_EQ(record.status, 3);
    EXPECT_EQ(record.message.Text(), "名前は 3 個のうち 2 個しか見つかりませんでした（生成 500 回）。");
    ASSERT_TRUE(record.model.has_value());
    EXPECT_EQ(record.model->settings, (ModelSettings{Smoothing::Backoff, 2, 0}));
    EXPECT_FALSE(record.model->choice.has_value());
    ASSERT_TRUE(record.generated.has_value());
    const cli::GenerateRecord& generated = *record.generated;
    EXPECT_EQ(generated.search.walks, 500U);
    EXPECT_FALSE(generated.typicalLog2.has_value());
    EXPECT_TRUE(generated.columns.romaji);
    EXPECT_FALSE(generated.columns.score);
    EXPECT_TRUE(generated.columns.distance);
    ASSERT_EQ(NamesOf(generated), (std::vector<std::string>{"アイウオ", "カイウエ"}));
    EXPECT_EQ(generated.names[0].romaji, "aiuo");
    EXPECT_EQ(generated.names[0].distance, 1U);
    EXPECT_EQ(generated.names[1].romaji, "kaiue");
    EXPECT_EQ(generated.names[1].distance, 2U);
    EXPECT_EQ(run.out, "アイウオ aiuo 1\nカイウエ kaiue 2\n");
}

TEST(RunRecordTest, ChosenSettingsBringTheirChoiceAndTheTypicalityBound) {
    const RunResult run = RunCli({"generate", "--auto", "--names", "20", "--seed", "3", "--score",
                                  test::ExamplePath("sample-utf8.txt").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const cli::RunRecord& record = run.record;
    ASSERT_TRUE(record.model && record.model->choice && record.generated);
    EXPECT_EQ(record.model->settings, record.model->choice->settings);
    EXPECT_FALSE(record.model->choice->candidates.empty());
    ASSERT_TRUE(record.generated->typicalLog2.has_value());
    EXPECT_EQ(record.generated->typicalLog2, record.model->choice->typicalLog2);
    EXPECT_LT(*record.generated->typicalLog2, 0);
    EXPECT_EQ(record.message.Text(), "");
    // The names are the output's, in its order.
    std::vector<std::string> named;
    for (const std::string& line : OutputLines(run.out)) named.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(NamesOf(*record.generated), named);
    EXPECT_EQ(named.size(), 20U);
}

TEST(RunRecordTest, FailuresRecordTheirStatusAndMessage) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string message;
    } cases[] = {
        {{"frobnicate"}, "", 2, "不明なコマンドです: frobnicate"},
        {{"analyse"}, "漢字だけ\n", 1, "(標準入力): カタカナ語がありません。"},
        {{"generate", "--preset", "foreign-given"}, "", 1, "プリセットのフォルダが見つかりません。"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunCli(c.args, c.input);
        EXPECT_EQ(run.record.status, c.status) << c.message;
        EXPECT_EQ(run.record.message.Text(), c.message);
        EXPECT_FALSE(run.record.model.has_value()) << c.message;
        EXPECT_FALSE(run.record.generated.has_value()) << c.message;
    }
}

// The options a message names, and the words of their values, stand apart from its text, so
// that a front end can name them its own way: here each option in ⟨⟩, each word in ⟪⟫ after its
// option, the text as it is.
std::string Marked(const cli::Message& message) {
    std::string marked;
    for (const cli::Message::Piece& piece : message.Pieces()) {
        if (piece.option) {
            marked += "⟨" + piece.text + "⟩";
        } else if (!piece.of.empty()) {
            marked += "⟪" + piece.of + ": " + piece.text + "⟫";
        } else {
            marked += piece.text;
        }
    }
    return marked;
}

TEST(RunRecordTest, AMessageNamesItsOptionsApartFromItsText) {
    const struct {
        std::vector<std::string> args;
        std::string marked;
    } cases[] = {
        {{"generate", "--names", "0"}, "⟨--names⟩ には 1〜10000000 の整数を指定してください。"},
        {{"generate", "--count", "5", "--names", "3"}, "⟨--count⟩ と ⟨--names⟩ は同時に指定できません。"},
        {{"generate", "--starts-with", "abc"},
         "⟨--starts-with⟩ にはカタカナ（ー、・を含む）を指定してください: \"abc\""},
        {{"generate", "--match", "(ア"},
         "⟨--match⟩ の正規表現を使えません（「(」と「)」の数が合いません、2 文字目）: (ア"},
        {{"extract", "--order", "2"}, "⟨--order⟩ はこのコマンドでは使えません。"},
        // Found once the words are read: the shortest estimated from them is 4.
        {{"generate", "--words", "--max", "2"},
         "⟨--min⟩ ⟪--min: est⟫（推定した 4 字）と ⟨--max⟩ 2 "
         "は両立しません（最短の長さが最長の長さを超えると、どの名前も作れません）。"},
        {{"generate", "--words", "--min", "none", "--max", "1"},
         "⟨--min⟩ ⟪--min: none⟫（2 字）と ⟨--max⟩ 1 "
         "は両立しません（最短の長さが最長の長さを超えると、どの名前も作れません）。"},
        {{"generate", "--words", "--names", "2", "--max-walks", "10", "--starts-with", "ン"},
         "名前は 2 個のうち 0 個しか見つかりませんでした（生成 0 回）。学習した語からは ⟨--starts-with⟩ "
         "の文字列で始まる名前を作れません。"},
        // A message that names no option is one piece of text.
        {{"frobnicate"}, "不明なコマンドです: frobnicate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Joined(c.args));
        const RunResult run = RunCli(c.args, "アイウエ\nカキクケ\n");
        EXPECT_EQ(Marked(run.record.message), c.marked);
        // The terminal reads each option by its name.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "nanakamado-cli: " + run.record.message.Text());
    }
    // A match that runs away on a long run of ア (NameFiltersTest) ends the run, naming --match.
    std::string longRuns;
    for (const int length : {24, 25}) {
        for (int i = 0; i < length; ++i) longRuns += "ア";
        longRuns += '\n';
    }
    const RunResult runaway = RunCli({"generate", "--words", "--min", "none", "--max", "none", "--match", "^(ア+)+イ",
                                      "--names", "1", "--max-walks", "100", "--seed", "1"},
                                     longRuns);
    EXPECT_EQ(runaway.status, 1);
    EXPECT_EQ(Marked(runaway.record.message).rfind("⟨--match⟩ の正規表現の照合が 1 つの名前で上限を超えたため", 0), 0U)
        << runaway.err;
}

}  // namespace
}  // namespace nanakamado
