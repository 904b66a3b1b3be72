/*
 * Checks that a mapped input file cut short during reading ends the process with status 1 and a
 * message.
 */
#include "cli/signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "documents/file_bytes.h"
#include "test_support.h"

namespace nanakamado::cli {
namespace {

#if defined(SIGBUS) && defined(__linux__)
TEST(SignalsDeathTest, InputShortenedWhileMappedEndsTheRunWithAMessage) {
    // This style starts the test program afresh for the child, which then runs this test from its
    // top.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test::ScratchDir dir;
    const std::filesystem::path path = dir / "input.txt";
    test::WriteBytes(path, std::string(1 << 16, 'a'));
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
