// The reasons a message gives for what the system refused, in Japanese whatever the cause.
#include "documents/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace nanakamado {
namespace {

TEST(SystemReasonTest, EachCauseReadsInJapaneseTheRestWithItsNumber) {
    const struct {
        int code;
        const char* reason;
    } cases[] = {
        {ENOENT, "ファイルが見つかりません。"},
        {EBADF, "開かれていないか、既に閉じられています。"},
        {ECONNRESET, "接続が切られました。"},
        // A cause without words of its own: a general text and the number.
        {EDOM, "システムのエラーが起きました（エラー番号 33）。"},
        {0, "システムのエラーが起きました（エラー番号 0）。"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemReason(c.code), c.reason) << c.code;
    // No cause the system has shows its English words.
    for (int code = 1; code < 200; ++code) {
        const std::string reason = SystemReason(code);
        EXPECT_EQ(reason.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), std::string::npos)
            << code << ": " << reason;
        EXPECT_TRUE(reason.ends_with("。")) << code << ": " << reason;
    }
}

}  // namespace
}  // namespace nanakamado
