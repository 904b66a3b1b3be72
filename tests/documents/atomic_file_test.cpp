#include "documents/atomic_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace nanakamado {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

const std::string kOld = "old word\r\nfile\r\n";
const std::string kNew = "new\r\n";

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The save must fail with the given errno and leave the folder as it was.
void ExpectRefused(const fs::path& target, int code, const ScratchDir& dir, const std::string& bytes = kNew) {
    const std::vector<std::string> before = dir.Entries();
    try {
        WriteFileAtomically(target, bytes);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Code(), code) << e.what();
        EXPECT_EQ(e.Path(), target);
    }
    EXPECT_EQ(dir.Entries(), before);
}

// A soft file-size limit for the life of the object, with SIGXFSZ ignored so that a write past
// it fails with EFBIG instead of ending the process. Limits bind the superuser too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
        struct rlimit limit = saved_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved_ {};
    void (*handler_)(int) = SIG_DFL;
};

TEST(WriteFileAtomicallyTest, AWriteThatFailsPartWayLeavesTheOldFileByteIdentical) {
    const ScratchDir dir;
    const fs::path path = dir / "words.dat";
    test::WriteBytes(path, kOld);
    const std::string large(64 * 1024, 'x');
    {
        const FileSizeLimit limit(4096);
        ExpectRefused(path, EFBIG, dir, large);
    }
    EXPECT_EQ(test::ReadBytes(path), kOld);
    // The same write goes through once the limit is gone: the limit was the only obstacle.
    WriteFileAtomically(path, large);
    EXPECT_EQ(test::ReadBytes(path), large);
}

TEST(WriteFileAtomicallyTest, ReplacesTheFileInsteadOfRewritingIt) {
    const ScratchDir dir;
    const fs::path path = dir / "words.dat";
    test::WriteBytes(path, kOld);
    fs::create_hard_link(path, dir / "other-name.dat");
    WriteFileAtomically(path, kNew);
    EXPECT_EQ(test::ReadBytes(path), kNew);
    // A file rewritten in place would show the new bytes under its other name as well.
    EXPECT_EQ(test::ReadBytes(dir / "other-name.dat"), kOld);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"other-name.dat", "words.dat"}));
}

TEST(WriteFileAtomicallyTest, AReplacedFileKeepsItsPermissions) {
    for (const mode_t mode : {0640, 0600, 0604, 0755, 0664}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const ScratchDir dir;
        const fs::path path = dir / "words.dat";
        test::WriteBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        WriteFileAtomically(path, kNew);
        EXPECT_EQ(test::ReadBytes(path), kNew);
        EXPECT_EQ(ModeOf(path), mode);
    }
}

TEST(WriteFileAtomicallyTest, AReplacedFileKeepsItsOwnerWhereTheWriterMayGiveIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can save a file that another user owns";
    const ScratchDir dir;
    const fs::path path = dir / "words.dat";
    test::WriteBytes(path, kOld);
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteFileAtomically(path, kNew);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534U);
    EXPECT_EQ(info.st_gid, 65534U);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST(WriteFileAtomicallyTest, AFileMarkedReadOnlyIsRefusedAndStaysAsItWas) {
    // No write permission for anyone: refused whoever saves, the superuser included.
    for (const mode_t mode : {0444, 0400, 0555, 0000}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const ScratchDir dir;
        const fs::path path = dir / "words.dat";
        test::WriteBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ExpectRefused(path, EACCES, dir);
        fs::create_symlink("words.dat", dir / "link.dat");
        ExpectRefused(dir / "link.dat", EACCES, dir);
        EXPECT_EQ(ModeOf(path), mode);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(test::ReadBytes(path), kOld);
    }
}

TEST(WriteFileAtomicallyTest, AFileTheUserMayNotWriteIsRefusedThoughTheFolderIsWritable) {
    // The file: readable by all, writable by its group only. Whoever saves here is held to the
    // owner's or everyone else's bits, both read-only: this user, who owns the file, or an
    // unprivileged user in place of the superuser, whom no permission bit would stop.
    const ScratchDir dir;
    const fs::path path = dir / "words.dat";
    test::WriteBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0464), 0);
    // Anyone may create and rename entries in the folder, so only the file's own mode says no.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::vector<std::string> before = dir.Entries();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        int result = 1;  // written
        try {
            WriteFileAtomically(path, kNew);
        } catch (const FileError& e) {
            result = e.Code() == EACCES && e.Path() == path ? 0 : 2;
        }
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced; 2: another error; 3: no unprivileged user";
    EXPECT_EQ(test::ReadBytes(path), kOld);
    EXPECT_EQ(ModeOf(path), 0464U);
    EXPECT_EQ(dir.Entries(), before);
}

TEST(WriteFileAtomicallyTest, ASymbolicLinkIsFollowedAndStays) {
    struct Case {
        const char* name;
        const char* link;    // relative to the folder
        const char* target;  // as the link holds it; "@" stands for the folder's absolute path
        const char* file;    // the file that takes the bytes, relative to the folder
    };
    const Case cases[] = {
        {"relative", "link.dat", "words.dat", "words.dat"},
        {"into a subfolder", "link.dat", "sub/words.dat", "sub/words.dat"},
        {"from a subfolder", "sub/link.dat", "../words.dat", "words.dat"},
        {"absolute", "link.dat", "@/sub/words.dat", "sub/words.dat"},
        {"to a file not yet there", "link.dat", "sub/new.dat", "sub/new.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        fs::create_directory(dir / "sub");
        test::WriteBytes(dir / "words.dat", kOld);
        test::WriteBytes(dir / "sub" / "words.dat", kOld);
        ASSERT_EQ(::chmod((dir / "words.dat").c_str(), 0640), 0);
        ASSERT_EQ(::chmod((dir / "sub" / "words.dat").c_str(), 0640), 0);
        std::string held = c.target;
        if (held[0] == '@') held = dir.Path().string() + held.substr(1);
        fs::create_symlink(held, dir / c.link);
        const auto entries = [&] {
            std::vector<std::string> names;
            for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
                names.push_back(entry.path().lexically_relative(dir.Path()).string());
            }
            std::sort(names.begin(), names.end());
            return names;
        };
        std::vector<std::string> expected = entries();
        if (!fs::exists(dir / c.file)) {
            expected.push_back(c.file);
            std::sort(expected.begin(), expected.end());
        }

        WriteFileAtomically(dir / c.link, kNew);
        EXPECT_EQ(test::ReadBytes(dir / c.file), kNew);
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(dir / c.link)));
        EXPECT_EQ(fs::read_symlink(dir / c.link).string(), held);
        EXPECT_EQ(entries(), expected);  // nothing else written, no temporary left
        if (std::string(c.name) != "to a file not yet there") {
            EXPECT_EQ(ModeOf(dir / c.file), 0640U);
        }
        for (const char* other : {"words.dat", "sub/words.dat"}) {
            if (other != std::string(c.file)) {
                EXPECT_EQ(test::ReadBytes(dir / other), kOld) << other;
            }
        }
    }
}

TEST(WriteFileAtomicallyTest, ALoopOfLinksIsAnErrorAndNothingIsWritten) {
    const ScratchDir dir;
    fs::create_symlink("b.dat", dir / "a.dat");
    fs::create_symlink("a.dat", dir / "b.dat");
    ExpectRefused(dir / "a.dat", ELOOP, dir);
}

// What stands at the path the program writes, made in the test's own folder.
enum class Standing { Fifo, Device, File };

// Makes it at path; false when this user may not (a device node needs the superuser).
bool Make(Standing what, const fs::path& path) {
    switch (what) {
        case Standing::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
        case Standing::Device: return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
        case Standing::File: test::WriteBytes(path, kOld); return true;
    }
    return false;
}

// It is still there as it was made.
void ExpectUntouched(Standing what, const fs::path& path) {
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0) << path;
    EXPECT_EQ(info.st_mode & 07777, 0644U) << path;
    switch (what) {
        case Standing::Fifo: EXPECT_TRUE(S_ISFIFO(info.st_mode)); break;
        case Standing::Device:
            EXPECT_TRUE(S_ISCHR(info.st_mode));
            EXPECT_EQ(info.st_rdev, makedev(1, 3));
            break;
        case Standing::File: EXPECT_EQ(test::ReadBytes(path), kOld); break;
    }
}

TEST(WriteFileAtomicallyTest, OnlyARegularFileIsEverReplacedOrWrittenThroughALink) {
    struct Case {
        const char* name;
        Standing what;
        bool throughLink;
        bool followLinks;
        bool refused;  // else the name at the target is a new regular file and what stood there is kept
    };
    const Case cases[] = {
        {"pipe", Standing::Fifo, false, true, true},
        {"pipe, links not followed", Standing::Fifo, false, false, true},
        {"device", Standing::Device, false, true, true},
        {"link to a pipe", Standing::Fifo, true, true, true},
        {"link to a device", Standing::Device, true, true, true},
        {"link to a pipe, replaced", Standing::Fifo, true, false, false},
        {"link to a device, replaced", Standing::Device, true, false, false},
        {"link to someone's file, replaced", Standing::File, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        const fs::path standing = dir / (c.throughLink ? "important" : "ナナカマド.desktop");
        const fs::path target = dir / "ナナカマド.desktop";
        if (!Make(c.what, standing)) {
            ASSERT_EQ(c.what, Standing::Device);
            GTEST_SKIP() << "only the superuser can make a device node";
        }
        if (c.throughLink) fs::create_symlink("important", target);
        const std::vector<std::string> before = dir.Entries();
        AtomicWriteOptions options;
        options.followLinks = c.followLinks;
        bool threw = false;
        try {
            WriteFileAtomically(target, kNew, options);
        } catch (const FileError& e) {
            threw = true;
            EXPECT_EQ(e.Path(), target);
            EXPECT_EQ(e.Reason(), "通常のファイルではありません（名前付きパイプやデバイスには書き込めません）。");
        }
        EXPECT_EQ(threw, c.refused);
        ExpectUntouched(c.what, standing);
        EXPECT_EQ(dir.Entries(), before);  // no temporary left, nothing else made
        if (!c.refused) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_EQ(test::ReadBytes(target), kNew);
        }
    }
}

TEST(WriteFileAtomicallyTest, ANewFileMayBeMadeExecutable) {
    const ScratchDir dir;
    const mode_t saved = ::umask(022);
    AtomicWriteOptions options;
    options.executable = true;
    WriteFileAtomically(dir / "run.desktop", kNew, options);
    WriteFileAtomically(dir / "plain.dat", kNew);
    ::umask(saved);
    EXPECT_EQ(ModeOf(dir / "run.desktop"), 0755U);
    EXPECT_EQ(ModeOf(dir / "plain.dat"), 0644U);
}

// Runs write in a child process under a 4 KB file-size limit; returns its wait status.
int UnderFileSizeLimit(const std::function<void()>& write) {
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit limit { 4096, RLIM_INFINITY };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(WriteFileAtomicallyTest, AWriteEndedByTheFileSizeLimitLeavesNothingBehind) {
    const ScratchDir dir;
    const fs::path path = dir / "nanakamado.ini";
    test::WriteBytes(path, kOld);
    const std::string large(64 * 1024, 'x');
    // Killed part way, as a program that does not ignore SIGXFSZ is: no temporary file stays.
    int status = UnderFileSizeLimit([&] { WriteFileAtomically(path, large); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"nanakamado.ini"}));
    EXPECT_EQ(test::ReadBytes(path), kOld);
    // With the signal ignored, as the programs start, the write fails with EFBIG instead.
    status = UnderFileSizeLimit([&] {
        IgnoreFileSizeSignal();
        try {
            WriteFileAtomically(path, large);
        } catch (const FileError& e) {
            ::_exit(e.Code() == EFBIG ? 0 : 1);
        }
        ::_exit(2);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another error; 2: no error";
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"nanakamado.ini"}));
    EXPECT_EQ(test::ReadBytes(path), kOld);
}

}  // namespace
}  // namespace nanakamado
