// Loading the settings file when what stands at its path is no ordinary settings file: a named
// pipe, a device, a file far too large. All are refused at once, with a reason, and none is opened
// in a way that could wait or read without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "documents/file_error.h"
#include "settings/ini_file.h"
#include "test_support.h"

namespace nanakamado {
namespace {

namespace fs = std::filesystem;

// The reason Load gives, or "loaded".
std::string LoadOutcome(const fs::path& path) {
    try {
        IniFile::Load(path);
        return "loaded";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), path);
        return e.Reason();
    }
}

const std::string kNotRegular = "通常のファイルではありません（名前付きパイプやデバイスは読み込めません）。";
const std::string kTooLarge = "設定ファイルとしては大きすぎます（4 MB まで）。";

TEST(IniLoadTest, APipeOrADeviceIsRefusedWithoutBeingRead) {
    const test::ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0644), 0);
    EXPECT_EQ(LoadOutcome(dir / "pipe.ini"), kNotRegular);  // with no writer: would wait for ever if opened
    fs::create_symlink("pipe.ini", dir / "link-to-pipe.ini");
    EXPECT_EQ(LoadOutcome(dir / "link-to-pipe.ini"), kNotRegular);
    // A zero device: read, it would give bytes without end.
    if (::mknod((dir / "zero").c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0) {
        GTEST_SKIP() << "only the superuser can make a device node";
    }
    fs::create_symlink("zero", dir / "link-to-zero.ini");
    EXPECT_EQ(LoadOutcome(dir / "link-to-zero.ini"), kNotRegular);
}

TEST(IniLoadTest, AFileLargerThanAnySettingsFileIsRefused) {
    const test::ScratchDir dir;
    // Sparse: the size is what counts, not the bytes on disk.
    for (const auto& [size, outcome] : {std::pair{std::uintmax_t{4 * 1024 * 1024}, std::string("loaded")},
                                        std::pair{std::uintmax_t{4 * 1024 * 1024 + 1}, kTooLarge}}) {
        SCOPED_TRACE(size);
        const fs::path path = dir / "large.ini";
        test::WriteBytes(path, "[MODE]\r\nSaveStatus=1\r\n");
        fs::resize_file(path, size);
        EXPECT_EQ(LoadOutcome(path), outcome);
    }
}

}  // namespace
}  // namespace nanakamado
