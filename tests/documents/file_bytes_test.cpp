#include "documents/file_bytes.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define NANAKAMADO_TEST_PIPES 1
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>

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

#ifdef NANAKAMADO_TEST_PIPES
// A writer that opens the pipe at path (waiting for a reader), writes all of text and closes it.
// text must outlive the thread.
std::thread WriteToPipe(const std::filesystem::path& path, std::string_view text) {
    return std::thread([path, text] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
            if (n <= 0) {
                ADD_FAILURE() << "write";
                break;
            }
            at += static_cast<std::size_t>(n);
        }
        ::close(fd);
    });
}
#endif

#ifdef NANAKAMADO_TEST_PIPES
TEST(FileBytesTest, ReadsANamedPipeThroughTheOneOpening) {
    // A pipe whose writer has come and gone has nothing more to give another opening, which
    // would wait for a writer for ever: the bytes are read through the descriptor already open.
    const ScratchDir dir;
    const std::filesystem::path path = dir / "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer = WriteToPipe(path, "アイウ\n");
    auto reading = std::async(std::launch::async, [&path] { return std::string(FileBytes::Read(path).View()); });
    // Only a broken read waits this long; a writer that opens without blocking then frees it.
    if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the read still waits for a writer";
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }
    writer.join();
    EXPECT_EQ(reading.get(), "アイウ\n");
}
#endif

#ifdef NANAKAMADO_TEST_PIPES
TEST(FileBytesTest, AStreamIsHeldWholeUpToTheLimitAndNoFurther) {
    // A pipe's bytes, many reads' worth, come whole; a device that never ends stops at the limit
    // with the reason a full memory gives, not when the memory is gone.
    const ScratchDir dir;
    const std::filesystem::path path = dir / "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string large;
    for (int i = 0; large.size() < 5'000'000; ++i) large += "カタカナ" + std::to_string(i) + "\r\n";
    std::thread writer = WriteToPipe(path, large);
    const std::size_t limit = 8 << 20;
    const FileBytes piped = FileBytes::Read(path, limit);
    writer.join();
    EXPECT_FALSE(piped.Mapped());
    EXPECT_TRUE(piped.View() == large) << piped.View().size() << " bytes of " << large.size();

    try {
        (void)FileBytes::Read("/dev/zero", limit);
        ADD_FAILURE() << "/dev/zero read to its end";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), "/dev/zero");
        EXPECT_EQ(e.Code(), ENOMEM);
        EXPECT_EQ(e.Reason(), "メモリが足りません。");
    }
}
#endif

#ifdef __linux__
TEST(FileBytesTest, TheHolesOfASparseFileAreNotReadIntoMemory) {
    // 256 MB that are a hole but for their first bytes: mapped, only the pages that are read come
    // into memory, with what the system reads ahead of them (megabytes), not all of the file.
    // A UTF-16 text ends at its first zero character, the hole's first.
    const ScratchDir dir;
    const std::filesystem::path path = dir / "sparse.txt";
    test::WriteBytes(path, "\xFF\xFE\xA2\x30\x0A\x00");
    std::filesystem::resize_file(path, std::uintmax_t{256} << 20);
    const FileBytes bytes = FileBytes::Read(path);
    ASSERT_TRUE(bytes.Mapped());
    EXPECT_EQ(bytes.View().size(), std::size_t{256} << 20);
    EXPECT_EQ(DecodeTextLines(bytes.View()).lines, std::vector<std::u16string>{u"ア"});
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    ASSERT_GT(pageSize, 0);
    std::vector<unsigned char> resident((bytes.View().size() + static_cast<std::size_t>(pageSize) - 1) /
                                        static_cast<std::size_t>(pageSize));
    ASSERT_EQ(::mincore(const_cast<char*>(bytes.View().data()), bytes.View().size(), resident.data()), 0);
    std::size_t inMemory = 0;
    for (unsigned char page : resident) inMemory += page & 1;
    EXPECT_LT(inMemory, resident.size() / 4) << "of " << resident.size() << " pages";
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
