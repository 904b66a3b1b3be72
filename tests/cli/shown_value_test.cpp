/*
 * Checks how text from the command line is made fit to print in messages. The first test feeds
 * values straight to ShownValue and compares the exact result. The second runs the whole command
 * through RunCli with the same kinds of value in its arguments and searches standard error for the
 * escaped form. Between them they cover both the escaping rules and the places that must apply
 * them.
 */
#include "cli/shown_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "test_support.h"

namespace nanakamado::cli {
namespace {

using test::Joined;
using test::RunCli;
using test::RunResult;

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Length is counted in characters of the value, not in bytes or in escaped output. 80 characters
// are shown whole. 81 are cut to the first 60, an ellipsis, the last 20 and the total. So 100
// control characters become 60 escapes, an ellipsis and 20 more.
TEST(ShownValueTest, EscapesWhatATerminalWouldActOnAndShortensLongValues) {
    const struct {
        std::string value;
        std::string shown;
    } cases[] = {
        {"カタカナ", "カタカナ"},
        {"", ""},
        {"ア\x01イ", "ア\\x01イ"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"a\tb\nc\rd\x7f", "a\\tb\\nc\\rd\\x7f"},
        {"\xc2\x85", "\\u{0085}"},                           // NEL, a C1 control
        {"ab\u202Ecd", "ab\\u{202e}cd"},                     // right-to-left override
        {"\xe2\x80\x8b\xef\xbb\xbf", "\\u{200b}\\u{feff}"},  // zero width space, byte-order mark
        {"\xe2\x80\xa8", "\\u{2028}"},                       // line separator
        {"\xf3\xa0\x80\x81", "\\u{e0001}"},                  // a tag character
        {"\xff", "\\xff"},
        {"ア\xe3\x82", "ア\\xe3\\x82"},       // a character cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate in UTF-8
        {"é ü 😀 ｱ \\d+", "é ü 😀 ｱ \\d+"},
        {Repeated("ア", 80), Repeated("ア", 80)},
        {Repeated("ア", 60) + Repeated("イ", 20) + "ウ",
         Repeated("ア", 60) + "…" + Repeated("イ", 19) + "ウ（全 81 文字）"},
        {Repeated("\x01", 100), Repeated("\\x01", 60) + "…" + Repeated("\\x01", 20) + "（全 100 文字）"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownValue(c.value), c.shown) << c.value;
}

// Every message that echoes a value shows it escaped: standard error never carries a control
// character but the line ends, and a long value is cut.
TEST(ShownValueTest, MessagesEchoValuesEscaped) {
    const test::ScratchDir dir;
    // The preset folder is the scratch folder, so `list` is the one preset the unknown-preset
    // message can offer.
    cli::CliEnvironment environment;
    environment.presetFolder = dir.Path();
    test::WriteBytes(dir / "list.txt", "アイ\n");
    // 60000 letters and an unclosed parenthesis make 60001 characters. The error stands at the
    // last one, and the 20 characters kept at the end are 19 letters and the parenthesis.
    const std::string pattern = std::string(60000, 'a') + "(";
    const struct {
        std::vector<std::string> args;
        std::string shown;
    } cases[] = {
        {{"generate", "--starts-with", "ア\x01イ"}, "\"ア\\x01イ\""},
        {{"generate", "--like", "ア", "--ends-with", "\x1b[31mア"}, "\"\\x1b[31mア\""},
        {{"frobnicate\x1b[2J"}, "不明なコマンドです: frobnicate\\x1b[2J"},
        {{"generate", "--bogus\x1b]0;x\x07"}, "不明なオプションです: --bogus\\x1b]0;x\\x07"},
        {{"generate", "--match", "\xff("}, "UTF-8 で指定してください: \\xff("},
        {{"generate", "--match", pattern}, "（「(」と「)」の数が合いません、60001 文字目）: aaaa"},
        {{"generate", "--match", pattern}, "a…aaaaaaaaaaaaaaaaaaa(（全 60001 文字）"},
        {{"generate", "--preset", "list\x1b[0m"}, "不明なプリセットです: list\\x1b[0m（あるもの: list）"},
        {{"extract", (dir / "no\x1b[31mne.txt").string()}, "no\\x1b[31mne.txt: 読み込めません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const RunResult result = RunCli(c.args, "アイ\n", environment);
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(c.shown), std::string::npos) << result.err;
        const std::string message = result.err.substr(0, result.err.find('\n'));
        EXPECT_LT(message.size(), 400U) << message;
        for (const char c : result.err) {
            // Where char is signed, the bytes of Japanese text are negative and would fail the
            // comparison with 0x20.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << "a raw byte " << static_cast<int>(byte);
        }
    }
}

}  // namespace
}  // namespace nanakamado::cli
