/*
 * Checks that a growing byte buffer returns exactly what was put into it and, where Linux has
 * SIGBUS, that a mapped input file cut short before it is read ends the process with a message.
 */
#include "cli/output_bytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "cli/signals.h"
#include "documents/file_bytes.h"
#include "test_support.h"

namespace nanakamado::cli {
namespace {

TEST(OutputBytesTest, KeepsEveryByteAcrossGrowth) {
    // Pieces of many sizes, past several regrowths of the buffer.
    OutputBytes bytes;
    std::string expected;
    EXPECT_EQ(bytes.View(), "");
    for (std::size_t i = 0; expected.size() < (std::size_t{9} << 20); ++i) {
        // i = 100 gives "100www" and a line end: 100 % 97 is 3 letters, and 100 % 26 is 22, a 'w'.
        const std::string piece = std::to_string(i) + std::string(i % 97, static_cast<char>('a' + i % 26)) + '\n';
        bytes.Append(piece);
        expected += piece;
        if (i % 1000 == 0) {
            bytes.Append('|');
            expected += '|';
        }
        if (i == 5000) {
            // One piece larger than the buffer has room for at once.
            const std::string large((std::size_t{3} << 20) + 5, 'x');
            bytes.Append(large);
            expected += large;
        }
    }
    EXPECT_EQ(bytes.Size(), expected.size());
    // Compared as a bool, since EXPECT_EQ would print both strings, over nine megabytes each, on a
    // mismatch.
    EXPECT_TRUE(bytes.View() == expected);
}

#if defined(SIGBUS) && defined(__linux__)
TEST(SignalsDeathTest, InputShortenedWhileMappedEndsTheRunWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test::ScratchDir dir;
    const std::filesystem::path path = dir / "input.txt";
    test::WriteBytes(path, std::string(1 << 16, 'a'));
    // The child's read of byte 65535 must raise SIGBUS; reaching _Exit(0) instead would fail the
    // expected exit code of 1.
    EXPECT_EXIT(
        {
            SetUpSignals();
            const FileBytes bytes = FileBytes::Read(path);
            std::filesystem::resize_file(path, 0);
            volatile char last = bytes.View().back();  // on a page past the file's new end
            static_cast<void>(last);
            std::_Exit(0);
        },
        testing::ExitedWithCode(1), "読み込み中に入力ファイルが短くなりました");
}
#endif

}  // namespace
}  // namespace nanakamado::cli
