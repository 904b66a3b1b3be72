#include "documents/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nanakamado {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinkHops = 40;

// The file that a write to target replaces or creates: symbolic links are followed one hop at a
// time, so that a link to a file that does not exist yet names the file to create.
std::filesystem::path FollowLinks(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    for (int hop = 0;; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
        if (hop == kMaxLinkHops) throw FileError(target, ELOOP);
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) throw FileError(target, error.value());
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

std::filesystem::path TemporarySibling(const std::filesystem::path& file, unsigned attempt) {
    static std::random_device device;
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(device() ^ attempt);
    return temporary;
}

#ifndef _WIN32

// Writes all of bytes, then makes them durable, so that the rename never publishes a file whose
// content is still only in memory.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return ::fsync(fd) == 0;
}

// A rename needs write permission on the folder only, so without this test a save would replace
// a file the user may not change. A file that nobody may write is marked read-only; that mark is
// honoured for the superuser too, for whom the access test always passes.
void RequireWritable(const std::filesystem::path& file, const struct stat& info, const std::filesystem::path& target) {
    if (S_ISDIR(info.st_mode)) throw FileError(target, EISDIR);
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FileError(target, EACCES);
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) throw FileError(target, errno);
}

#endif

}  // namespace

#ifndef _WIN32

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path file = FollowLinks(target);
    struct stat old {};
    const bool replacing = ::stat(file.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) throw FileError(target, errno);
    if (replacing) RequireWritable(file, old, target);

    std::filesystem::path temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0; ++attempt) {
        temporary = TemporarySibling(file, attempt);
        // A new file gets the usual mode less the umask; a replacement starts private and then
        // takes the old file's owner and mode.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) throw FileError(target, errno);
    }
    // Keeping the owner works for the superuser and keeping the group for its members; for anyone
    // else the new file is theirs, as any file they write. The mode comes after, since a change of
    // owner clears the set-id bits.
    if (replacing && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    bool done = WriteAll(fd, bytes) && (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0);
    int error = errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.c_str(), file.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        ::unlink(temporary.c_str());
        throw FileError(target, error);
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

#else

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path file = FollowLinks(target);
    std::error_code ignored;
    const auto status = std::filesystem::status(file, ignored);
    const bool replacing = std::filesystem::exists(status);
    if (replacing && (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        throw FileError(target, EACCES);  // the read-only attribute
    }
    std::filesystem::path temporary;
    std::FILE* stream = nullptr;
    for (unsigned attempt = 0; stream == nullptr; ++attempt) {
        temporary = TemporarySibling(file, attempt);
        errno = 0;
        stream = ::_wfopen(temporary.c_str(), L"wbx");  // x: never an existing file
        if (stream == nullptr && (errno != EEXIST || attempt > 100)) throw FileError(target, errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ignored);
        throw FileError(target, written ? errno : writeError);
    }
    if (replacing) std::filesystem::permissions(temporary, status.permissions(), ignored);
    std::error_code renameError;
    std::filesystem::rename(temporary, file, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        throw FileError(target, renameError.value());
    }
}

#endif

}  // namespace nanakamado
