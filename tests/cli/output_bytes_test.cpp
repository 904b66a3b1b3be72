#include "cli/output_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace nanakamado::cli {
namespace {

TEST(OutputBytesTest, KeepsEveryByteAcrossGrowth) {
    // Pieces of many sizes, past several regrowths of the buffer.
    OutputBytes bytes;
    std::string expected;
    EXPECT_EQ(bytes.View(), "");
    for (std::size_t i = 0; expected.size() < (std::size_t{9} << 20); ++i) {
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
    EXPECT_TRUE(bytes.View() == expected);
}

}  // namespace
}  // namespace nanakamado::cli
