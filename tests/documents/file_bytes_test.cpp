#include "documents/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "documents/file_error.h"
#include "documents/text_reader.h"
#include "test_support.h"

namespace nanakamado {
namespace {

using test::ScratchDir;

TEST(FileBytesTest, HoldsEveryByteOfTheFile) {
    const ScratchDir dir;
    std::string large;
    for (int i = 0; large.size() < 300000; ++i) large += "カタカナ\r\n" + std::to_string(i) + std::string(1, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        bool mapped;
    };
    const Case cases[] = {
        {"empty.txt", "", false},
        {"one.txt", "a", true},
        {"large.txt", large, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(dir / c.name, c.bytes);
        const FileBytes bytes = FileBytes::Read(dir / c.name);
        EXPECT_EQ(bytes.View(), c.bytes);
#ifdef __linux__
        EXPECT_EQ(bytes.Mapped(), c.mapped);
#endif
    }
}

#ifdef __linux__
TEST(FileBytesTest, ReadsFilesThatClaimNoSize) {
    // Files of the proc file system are regular, of size 0, and still have bytes to read.
    const std::filesystem::path path = "/proc/self/maps";
    const FileBytes bytes = FileBytes::Read(path);
    EXPECT_FALSE(bytes.Mapped());
    EXPECT_NE(bytes.View().find("[stack]"), std::string_view::npos);
}
#endif

TEST(FileBytesTest, MovingKeepsTheBytesAndTheMapping) {
    const ScratchDir dir;
    test::WriteBytes(dir / "a.txt", "アイウ");
    test::WriteBytes(dir / "b.txt", "エオ");
    FileBytes a = FileBytes::Read(dir / "a.txt");
    FileBytes moved = std::move(a);
    EXPECT_EQ(moved.View(), "アイウ");
    moved = FileBytes::Read(dir / "b.txt");  // the first mapping goes
    EXPECT_EQ(moved.View(), "エオ");
    moved = FileBytes::Hold("held");
    EXPECT_EQ(moved.View(), "held");
    EXPECT_FALSE(moved.Mapped());
}

TEST(FileBytesTest, UnreadablePathsThrowFileErrorWithPathAndReason) {
    const ScratchDir dir;
    std::filesystem::create_directory(dir / "folder");
    for (const std::filesystem::path& path : {dir / "missing.txt", dir / "folder", dir / "no-such-folder" / "a.txt"}) {
        SCOPED_TRACE(path.string());
        try {
            (void)FileBytes::Read(path);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Path(), path);
            EXPECT_NE(e.Code(), 0);
        }
    }
}

}  // namespace
}  // namespace nanakamado
