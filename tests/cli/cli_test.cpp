/*
 * Runs the command-line tool in-process and checks its exit status, the exact bytes of its output
 * and the wording of its messages. Tests of ordinary behaviour go through RunCli, which feeds a
 * string as standard input and collects both outputs as strings. Tests of failing reads and writes
 * call cli::Run directly, with streams built on real descriptors, because the system's own error
 * has to reach the message. Files are written to a ScratchDir made by the test that needs them, so
 * no test depends on another or on their order.
 */
#include "cli/cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/fd_stream.h"
#include "cli_run.h"
#include "documents/text_reader.h"
#include "test_support.h"

namespace nanakamado {
namespace {

using test::Joined;
using test::OutputLines;
using test::RunCli;
using test::RunResult;
using test::ScratchDir;
using test::Utf8;

// Splits each line at its first colon followed by a space: "MinLength: 4" gives the key
// "MinLength" and the value "4". Lines without that pair are skipped, and a key printed twice
// keeps its last value.
std::map<std::string, std::string> KeyValues(const std::string& out) {
    std::map<std::string, std::string> values;
    for (const std::string& line : OutputLines(out)) {
        const auto colon = line.find(": ");
        if (colon != std::string::npos) values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return values;
}

// Katakana words one to a line, so the text serves both with --words and without it. In the status
// table it accompanies the usage errors too, so that a status of 2 there comes from the arguments
// and not from a lack of words.
const std::string kWordList = "キャット\nスター・ウォーズ\nヴァイオリン\nアイ\nイア\n";

std::string SamplePath() {
    return test::ExamplePath("sample-utf8.txt").string();
}

// One run and its outcome. The expected status also picks which checks are made on the two
// outputs.
struct StatusCase {
    std::vector<std::string> args;
    std::string input;
    int status;
};

// The rows sit on both sides of the limits: --max takes 1000 but not 1001, and --seed takes
// 18446744073709551615, the largest unsigned 64-bit number, but not the number after it. Options
// given to a command they do not fit, such as extract with --count, count as bad usage just as
// unknown ones do.
TEST(CliTest, ExitStatusTellsSuccessBadInputAndBadUsageApart) {
    const StatusCase cases[] = {
        // Bad usage.
        {{}, kWordList, 2},
        {{"--bogus"}, kWordList, 2},
        {{"extract", "--bogus"}, kWordList, 2},
        {{"frobnicate"}, kWordList, 2},
        {{"generate", "--count", "0"}, kWordList, 2},
        {{"generate", "--count", "10000001"}, kWordList, 2},
        {{"generate", "--count", "abc"}, kWordList, 2},
        {{"generate", "--count", "-3"}, kWordList, 2},
        {{"generate", "--count", "5x"}, kWordList, 2},
        {{"generate", "--count"}, kWordList, 2},
        {{"generate", "--min", "1001"}, kWordList, 2},
        {{"generate", "--min", "-1"}, kWordList, 2},
        {{"generate", "--max", "1001"}, kWordList, 2},
        {{"generate", "--max", "many"}, kWordList, 2},
        {{"generate", "--seed", "text"}, kWordList, 2},
        {{"generate", "--seed", "-1"}, kWordList, 2},
        {{"generate", "--seed", "18446744073709551616"}, kWordList, 2},
        {{"generate", "--sort=yes"}, kWordList, 2},
        {{"extract", "--count", "5"}, kWordList, 2},
        {{"extract", "--words"}, kWordList, 2},
        {{"extract", "--min", "3"}, kWordList, 2},
        {{"analyse", "--seed", "1"}, kWordList, 2},
        {{"analyse", "--sort"}, kWordList, 2},
        {{"extract", "--encoding", "latin1"}, kWordList, 2},
        // Length limits that no name can meet, given or estimated.
        {{"generate", "--min", "0", "--max", "0"}, kWordList, 2},
        {{"generate", "--min", "1000"}, kWordList, 2},
        // Success, also when no name is accepted.
        {{"extract"}, kWordList, 0},
        {{"extract", "--encoding", "cp932"}, kWordList, 0},
        {{"analyse", "--words"}, kWordList, 0},
        {{"analyze"}, kWordList, 0},
        {{"generate", "--count", "1"}, kWordList, 0},
        {{"generate", "--count=5", "--seed=3"}, kWordList, 0},
        {{"generate", "--min", "est", "--max", "est"}, kWordList, 0},
        {{"generate", "--min", "none", "--max", "1000"}, kWordList, 0},
        {{"generate", "--seed", "18446744073709551615"}, kWordList, 0},
        {{"generate", "--words", "--sort", "--encoding", "utf-8"}, kWordList, 0},
        {{"--help"}, "", 0},
        {{"--version"}, "", 0},
        // No katakana word in the input.
        {{"extract"}, "hello, world\n日本語の文です。\n", 1},
        {{"generate"}, "hello\n", 1},
        {{"analyse"}, "", 1},
        {{"analyse", "--words"}, "\n　\n \t\n", 1},
        {{"generate", "--words"}, "漢字\n", 1},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const RunResult result = RunCli(c.args, c.input);
        EXPECT_EQ(result.status, c.status) << result.err;
        // Switches on the expected status, not the one returned, so a run that ends with the wrong
        // status is still held to the outputs its row calls for.
        switch (c.status) {
            // Success must leave the error output empty, so even a notice printed beside good
            // results would fail here.
            case 0: EXPECT_EQ(result.err, ""); break;
            case 1:
                EXPECT_EQ(result.out, "");
                EXPECT_NE(result.err, "");
                // Bad input gets a message without the usage text, while bad usage gets the usage
                // text with it. This is what tells the two apart for a person who does not see the
                // status.
                EXPECT_EQ(result.err.find(cli::UsageText()), std::string::npos);
                break;
            case 2:
                EXPECT_EQ(result.out, "");
                EXPECT_NE(result.err.find(cli::UsageText()), std::string::npos) << result.err;
                break;
        }
    }
}

// In the second argument list a readable file with a word in it comes before the missing one, and
// the output must still be empty. The tool therefore may not write the first file's words before
// it has read the later files.
TEST(CliTest, UnreadableFileIsNamedAndNothingIsWritten) {
    const ScratchDir dir;
    const std::string good = (dir / "good.txt").string();
    const std::string missing = (dir / "missing.txt").string();
    test::WriteBytes(good, "キャット\n");
    for (const auto& args : std::vector<std::vector<std::string>>{{"extract", missing},
                                                                  {"extract", good, missing},
                                                                  {"generate", missing},
                                                                  {"analyse", dir.Path().string()}}) {
        SCOPED_TRACE(Joined(args));
        const RunResult result = RunCli(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        // Each argument list ends with the path that cannot be read, so args.back() is the name
        // the message has to contain. A new list must keep that order.
        EXPECT_NE(result.err.find(args.back()), std::string::npos) << result.err;
    }
}

// The status is the one that a standard input without katakana gives. What is added here is that
// the message names the file.
TEST(CliTest, InputWithoutKatakanaIsNamed) {
    const ScratchDir dir;
    const std::string plain = (dir / "plain.txt").string();
    test::WriteBytes(plain, "no katakana here\n");
    const RunResult result = RunCli({"extract", plain});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(plain), std::string::npos) << result.err;
}

TEST(CliTest, HelpAndVersion) {
    const RunResult help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* name : {"extract",        "analyse",     "generate",    "presets",      "--words",
                             "--preset",       "--min",       "--max",       "--order",      "--prior",
                             "--count",        "--names",     "--max-walks", "--time-limit", "--seed",
                             "--starts-with",  "--ends-with", "--contains",  "--excludes",   "--match",
                             "--sort [score]", "--like",      "--score",     "--romaji",     "--format text|tsv|json",
                             "--encoding",     "utf-8",       "cp932",       "--from",       "--help",
                             "--version"}) {
        // The names are looked up as plain substrings, so entries such as "--format text|tsv|json"
        // also fix how the values are spelt in the help.
        EXPECT_NE(help.out.find(name), std::string::npos) << name << " missing from:\n" << help.out;
    }
    const RunResult version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is written out here, so this string changes along with the tool's.
    EXPECT_NE(version.out.find("V1.8"), std::string::npos) << version.out;
}

// CR LF in the input becomes a single LF in the output. Half-width katakana comes out full-width
// with its voicing marks joined on: the five characters ｶﾞｲﾄﾞ become the three of ガイド.
TEST(CliTest, ExtractWritesUtf8LinesEndedByLf) {
    const std::string input = "これはキャットです。\r\nスター・ウォーズ\r\nｶﾞｲﾄﾞを見た\r\n";
    const RunResult result = RunCli({"extract"}, input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "キャット\nスター・ウォーズ\nガイド\n");
}

// With cp932 the lines end in CR LF, although the input here has only LF. Each character takes two
// bytes, so キャット is eight bytes and then the line end.
TEST(CliTest, ExtractWritesWordFileBytesInCp932) {
    const RunResult result = RunCli({"extract", "--encoding", "cp932"}, "これはキャットです。\nスター・ウォーズ\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "\x83\x4c\x83\x83\x83\x62\x83\x67\r\n"
              "\x83\x58\x83\x5e\x81\x5b\x81\x45\x83\x45\x83\x48\x81\x5b\x83\x59\r\n");
}

TEST(CliTest, ReadsStandardInputForDashAndWhenNoFileIsNamed) {
    const ScratchDir dir;
    const std::string first = (dir / "first.txt").string();
    const std::string second = (dir / "second.txt").string();
    // One file in Shift-JIS, one in UTF-8: each is detected on its own.
    test::WriteBytes(first, EncodeCp932(u"最初はアルファ、\r\n"));
    test::WriteBytes(second, "最後はオメガ。\n");
    const std::string input = "標準入力のベータ\n";

    const RunResult none = RunCli({"extract"}, input);
    const RunResult dash = RunCli({"extract", "-"}, input);
    EXPECT_EQ(none.out, "ベータ\n");
    EXPECT_EQ(dash.out, none.out);

    // The dash stands between two files, so the expected output shows that words follow the order
    // of the arguments, with standard input read in its place among them.
    const RunResult mixed = RunCli({"extract", first, "-", second}, input);
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_EQ(mixed.out, "アルファ\nベータ\nオメガ\n");
}

TEST(CliTest, GenerateWithTheSameSeedGivesTheSameNames) {
    const std::vector<std::string> args = {"generate", "--seed", "42", "--count", "300", SamplePath()};
    const RunResult first = RunCli(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Fatal, because with an empty output the loop over the names below would check nothing and
    // still pass.
    ASSERT_FALSE(first.out.empty());
    EXPECT_EQ(RunCli(args).out, first.out);
    EXPECT_NE(RunCli({"generate", "--seed", "43", "--count", "300", SamplePath()}).out, first.out);

    // The names are new: none of them is a word of the text.
    const std::vector<std::string> words = OutputLines(RunCli({"extract", SamplePath()}).out);
    for (const std::string& name : OutputLines(first.out)) {
        EXPECT_EQ(std::count(words.begin(), words.end(), name), 0) << name;
    }

    // The same names in word-file bytes.
    const RunResult cp932 = RunCli({"generate", "--seed", "42", "--count", "300", "--encoding", "cp932", SamplePath()});
    // Decoding drops the line ends, so the names can be compared with the UTF-8 run of the same
    // seed. The CR LF is checked on the raw bytes afterwards.
    std::vector<std::string> decoded;
    for (const auto& line : DecodeTextLines(cp932.out).lines) decoded.push_back(Utf8(line));
    EXPECT_EQ(decoded, OutputLines(first.out));
    EXPECT_EQ(cp932.out.substr(cp932.out.size() - 2), "\r\n");
}

// The expected order can be traced by reading ー as its vowel. カアーカ and ガアーカ both become カアアカ and
// differ only in voicing, so the unvoiced one comes first. カアーカア becomes カアアカア, which is longer,
// so it follows both of them: ガアーカ precedes カアーカア because voicing is not consulted while the
// letters still differ.
TEST(CliTest, SortPutsNamesInDictionaryOrder) {
    // These words allow exactly five new names of 2 to 5 characters. Their order, worked out by
    // hand: ー counts as the vowel before it, and voicing (カ/ガ) only once all letters are equal.
    const std::string words = "アーカ\nガア\nカア\n";
    const std::vector<std::string> args = {"generate", "--words", "--min", "2",      "--max",
                                           "5",        "--count", "300",   "--seed", "1"};
    std::vector<std::string> sortArgs = args;
    // The option goes directly after the command, which must stay first, and before --words, so
    // that what follows it is another option and not a value.
    sortArgs.insert(sortArgs.begin() + 1, "--sort");
    const RunResult sorted = RunCli(sortArgs, words);
    ASSERT_EQ(sorted.status, 0) << sorted.err;
    EXPECT_EQ(sorted.out, "アーカア\nカアーカ\nガアーカ\nカアーカア\nガアーカア\n");

    // Without --sort the same names come in the order found, which here is another.
    const RunResult unsorted = RunCli(args, words);
    // This holds for the order that seed 1 finds. A change to the random walk could make that
    // order the sorted one by chance, and another seed would then be needed.
    EXPECT_NE(unsorted.out, sorted.out);
    std::vector<std::string> names = OutputLines(unsorted.out);
    std::vector<std::string> sortedNames = OutputLines(sorted.out);
    // Both lists are put in plain byte order only to make them comparable. Equality then shows
    // that sorting neither drops, adds nor repeats a name.
    std::sort(names.begin(), names.end());
    std::sort(sortedNames.begin(), sortedNames.end());
    EXPECT_EQ(names, sortedNames);
}

TEST(CliTest, AnalysePrintsTheModelValues) {
    const RunResult cat = RunCli({"analyse", "--words"}, "キャット\n");
    ASSERT_EQ(cat.status, 0) << cat.err;
    const std::map<std::string, std::string> values = KeyValues(cat.out);
    const std::map<std::string, std::string> expected = {
        {"Words", "1"},     {"Parts", "1"},     {"EstimatedMinLength", "4"}, {"EstimatedMaxLength", "7"},
        {"MinLength", "4"}, {"MaxLength", "7"}, {"MaxSeparators", "0"},
    };
    for (const auto& [key, value] : expected) {
        // Fatal, because at() on the next line would throw for a missing key, and this way the
        // failure shows the whole output instead.
        ASSERT_EQ(values.count(key), 1U) << key << " missing from:\n" << cat.out;
        EXPECT_EQ(values.at(key), value) << key;
    }

    // Limits that are given replace MinLength and MaxLength but leave the estimates as they were:
    // the minimum becomes 5 while its estimate stays 4. A maximum of none is printed as
    // 2147483647, the largest 32-bit signed integer.
    const auto limits = KeyValues(RunCli({"analyse", "--words", "--min", "5", "--max", "none"}, "キャット\n").out);
    EXPECT_EQ(limits.at("MinLength"), "5");
    EXPECT_EQ(limits.at("MaxLength"), "2147483647");
    EXPECT_EQ(limits.at("EstimatedMinLength"), "4");

    // Without --words the words are extracted from the text first.
    const auto extracted = KeyValues(RunCli({"analyse"}, "これはスター・ウォーズです。\nキャットも。\n").out);
    // スター・ウォーズ and キャット are two words. The first splits at its separator into two parts, which
    // makes three parts in all and one separator at most in a word.
    EXPECT_EQ(extracted.at("Words"), "2");
    EXPECT_EQ(extracted.at("Parts"), "3");
    EXPECT_EQ(extracted.at("MaxSeparators"), "1");
}

// A descriptor closed when the test ends.
struct Descriptor {
    // Negative when opening failed, in which case the destructor has nothing to close.
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

#ifndef _WIN32
// Every command's output into a descriptor whose writes fail as a full disk's do (/dev/full: no
// such device on Windows).
TEST(CliOutputTest, AFailedWriteIsReportedAndExitsWithOne) {
    const std::vector<std::vector<std::string>> commands = {
        {"--help"}, {"--version"}, {"extract"}, {"analyse", "--words"}, {"generate", "--words", "--count", "50"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(Joined(args));
        // Opened afresh for each command, and declared before the buffer and the stream, so it is
        // closed only after both are gone.
        const Descriptor full{open("/dev/full", O_WRONLY)};
        ASSERT_GE(full.fd, 0);
        cli::FdStreamBuffer buffer(full.fd);
        std::ostream out(&buffer);
        std::istringstream in(kWordList);
        std::ostringstream err;
        EXPECT_EQ(cli::Run(args, in, out, err), 1);
        // ENOSPC is what a write to /dev/full gives. Looking for its text shows that the system's
        // reason survives from the descriptor through the stream to the message.
        EXPECT_NE(err.str().find("出力を書き込めません: " + SystemReason(ENOSPC)), std::string::npos) << err.str();
    }
    // A stream that fails without a system reason still fails the run.
    std::ostringstream out;
    // The stream is bad before the run begins and has no descriptor behind it, so only the first
    // half of the message can be expected.
    out.setstate(std::ios::badbit);
    std::istringstream in(kWordList);
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"extract"}, in, out, err), 1);
    EXPECT_NE(err.str().find("出力を書き込めません"), std::string::npos) << err.str();
}

#endif

// The output is a pipe whose read end is closed before the run, as when a pager is quit early. The
// run still ends with 1, but unlike a full disk this calls for no message.
TEST(CliOutputTest, AReaderThatWentAwayEndsTheRunQuietly) {
    int ends[2];
#ifdef _WIN32
    ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
#else
    // With SIGPIPE ignored, as some parents leave it, the write fails with EPIPE instead.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(pipe(ends), 0);
#endif
    const Descriptor reader{ends[0]};
    const Descriptor writer{ends[1]};
    close(ends[0]);
    cli::FdStreamBuffer buffer(writer.fd);
    std::ostream out(&buffer);
    std::istringstream in(kWordList);
    std::ostringstream err;
    const int status = cli::Run({"extract"}, in, out, err);
#ifndef _WIN32
    // The handling of a signal belongs to the whole process, so without this the tests that run
    // later would have SIGPIPE ignored as well.
    std::signal(SIGPIPE, previous);
#endif
    EXPECT_EQ(status, 1);
    // Shows that the status of 1 came from the broken pipe and not from some other failure that
    // happened to be silent.
    EXPECT_EQ(buffer.Error(), EPIPE);
    EXPECT_EQ(err.str(), "");
}

#ifndef _WIN32
// A folder as standard input (Windows opens no folder as a descriptor).
TEST(CliInputTest, AFailedReadOfStandardInputGivesTheReason) {
    const ScratchDir dir;
    // Opening a folder for reading succeeds; it is the first read that fails, with EISDIR. That
    // gets the run past the opening and into the failure meant here.
    const Descriptor folder{open(dir.Path().c_str(), O_RDONLY)};
    ASSERT_GE(folder.fd, 0);
    for (const auto& args : std::vector<std::vector<std::string>>{{"extract"}, {"generate", "-"}}) {
        SCOPED_TRACE(Joined(args));
        cli::FdStreamBuffer buffer(folder.fd);
        std::istream in(&buffer);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::Run(args, in, out, err), 1);
        EXPECT_EQ(out.str(), "");
        // Standard input has no path, so the message puts (標準入力) where a file's name would stand.
        EXPECT_NE(err.str().find("(標準入力): 読み込めません: " + SystemReason(EISDIR)), std::string::npos)
            << err.str();
        // A read that fails yields no text, which could pass for an input without katakana. Only
        // the real reason may be reported.
        EXPECT_EQ(err.str().find("カタカナ語がありません"), std::string::npos) << err.str();
    }
}

#endif

TEST(CliInputTest, LongInputsGiveEveryWord) {
    // Standard input of many reads, and UTF-16 of many decoded pieces, whose ends fall inside
    // words and line ends: every word comes out once, whole and in order.
    std::string expected;
    std::u16string text;
    // Three words and two line endings give a cycle of six different lines, so the ends of the
    // pieces read fall at varying places in them. The loop stops once the expected UTF-8 output
    // reaches four million bytes.
    for (int i = 0; expected.size() < 4'000'000; ++i) {
        const std::u16string word = i % 3 == 0 ? u"キャット" : i % 3 == 1 ? u"スター・ウォーズ" : u"ヴァイオリン";
        text += word + (i % 2 == 0 ? u"\r\n" : u"です。\n");
        expected += Utf8(word) + '\n';
    }
    // The last word has no line end after it, so it comes out only if the tool also handles what
    // is left when the input ends.
    text += u"オメガ";
    expected += "オメガ\n";
    std::string utf16le = "\xFF\xFE";
    std::string utf16be = "\xFE\xFF";
    for (char16_t c : text) {
        // Each 16-bit unit is written as two bytes, the low one first here and the high one first
        // below: キ, U+30AD, becomes AD 30 and then 30 AD.
        utf16le += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        utf16be += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    }
    for (const auto& [name, input] :
         {std::pair{"UTF-8", Utf8(text)}, std::pair{"UTF-16LE", utf16le}, std::pair{"UTF-16BE", utf16be}}) {
        SCOPED_TRACE(name);
        const RunResult result = RunCli({"extract"}, input);
        EXPECT_EQ(result.status, 0) << result.err;
        // Compared inside EXPECT_TRUE so that a failure prints two sizes instead of two texts of
        // several megabytes.
        EXPECT_TRUE(result.out == expected) << result.out.size() << " bytes of " << expected.size();
    }
}

TEST(CliInputTest, FromNamesTheInputEncoding) {
    const std::u16string text = u"キャット\nスター\n";
    std::string utf16 = "\xFF\xFE";
    // Low byte first, to match the byte-order mark the string starts with. One row below cuts that
    // mark off with substr(2), and --from utf-16 must then still read the rest as little-endian.
    for (char16_t c : text) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    const struct {
        const char* from;
        std::string input;
        std::string out;
    } cases[] = {
        {"auto", Utf8(text), "キャット\nスター\n"},
        {"utf-8", Utf8(text), "キャット\nスター\n"},
        {"utf-16", utf16, "キャット\nスター\n"},
        {"utf-16", utf16.substr(2), "キャット\nスター\n"},
        {"cp932", EncodeCp932(text), "キャット\nスター\n"},
        // Short EUC-JP that detection takes for Shift-JIS.
        {"euc-jp", "\xA5\xAD\xA5\xE3\xA5\xC3\xA5\xC8\n", "キャット\n"},
        {"iso-2022-jp", "\x1B$B%-%c%C%H\x1B(B\n\x1B$B%9%?!<\x1B(B\n", "キャット\nスター\n"},
        // Half-width katakana in Shift-JIS whose bytes are well-formed UTF-8.
        {"cp932", "\xC2\xB1\xC3\xB2\n", "ツアテイ\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const RunResult result = RunCli({"extract", "--from", c.from}, c.input);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
    // Rows 5 and 7, the EUC-JP and the half-width one, are read wrongly when the encoding is left
    // to detection, which proves that --from made the difference above. They are picked by
    // position, so a row inserted before them shifts these indices.
    EXPECT_NE(RunCli({"extract"}, cases[5].input).out, cases[5].out);
    EXPECT_NE(RunCli({"extract"}, cases[7].input).out, cases[7].out);
    // An encoding the option does not know and a missing value are both bad usage, although the
    // input itself is good.
    EXPECT_EQ(RunCli({"extract", "--from=latin-1"}, Utf8(text)).status, 2);
    EXPECT_EQ(RunCli({"extract", "--from"}, Utf8(text)).status, 2);
    EXPECT_NE(std::string(cli::UsageText()).find("--from auto|utf-8|utf-16|cp932|euc-jp|iso-2022-jp"),
              std::string::npos);
}

}  // namespace
}  // namespace nanakamado
