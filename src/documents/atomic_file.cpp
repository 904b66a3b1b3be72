#include "documents/atomic_file.h"

#include <cerrno>
#include <csignal>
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

namespace {

// The new content goes into a file without a name in the target's folder, where the system has
// them, so that a failed or killed write leaves nothing behind; -1 where it has none.
int OpenUnnamed(const std::filesystem::path& folder, mode_t mode, const std::filesystem::path& target) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    // Only a file system without unnamed files falls back to a named one.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw FileError(target, errno);
#else
    static_cast<void>(folder);
    static_cast<void>(mode);
    static_cast<void>(target);
#endif
    return -1;
}

// Names the complete unnamed file beside file; false when the system cannot name it, and the
// caller writes a named file instead.
bool NameUnnamed(int fd, const std::filesystem::path& file, std::filesystem::path& named,
                 const std::filesystem::path& target) {
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
    for (unsigned attempt = 0;; ++attempt) {
        named = TemporarySibling(file, attempt);
        // Naming by descriptor needs a capability; naming through /proc needs only /proc.
        if (::linkat(fd, "", AT_FDCWD, named.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno == ENOENT || errno == EPERM) {
            if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        }
        if (errno == EEXIST && attempt < 100) continue;
        if (errno == ENOENT || errno == EPERM || errno == EXDEV) return false;
        throw FileError(target, errno);
    }
}

// Keeping the owner works for the superuser and keeping the group for its members; for anyone
// else the new file is theirs, as any file they write. The mode comes after, since a change of
// owner clears the set-id bits.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const AtomicWriteOptions& options) {
    const std::filesystem::path file = options.followLinks ? FollowLinks(target) : target;
    struct stat old {};
    const bool exists = ::lstat(file.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) throw FileError(target, errno);
    // Only a regular file is replaced: never a folder, a device or a pipe, whatever a link names.
    // Not following links, a link is replaced as a name of the folder's.
    const bool link = exists && S_ISLNK(old.st_mode);
    if (exists && !link) {
        if (const std::optional<FileError> refused = NotARegularFile(file, /*writing=*/true)) {
            throw FileError(target, refused->Reason());
        }
        RequireWritable(file, old, target);
    }
    const bool replacing = exists && !link;
    // A new file gets the usual mode less the umask; a replacement starts private and then takes
    // the old file's owner and mode.
    const mode_t mode = replacing ? 0600 : options.executable ? 0777 : 0666;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");

    // First without a name; where the system has no unnamed files, or cannot name one, through a
    // named file.
    for (const bool unnamed : {true, false}) {
        std::filesystem::path temporary;
        int fd = -1;
        if (unnamed) {
            fd = OpenUnnamed(folder, mode, target);
            if (fd < 0) continue;
        } else {
            for (unsigned attempt = 0; fd < 0; ++attempt) {
                temporary = TemporarySibling(file, attempt);
                fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                if (fd < 0 && (errno != EEXIST || attempt > 100)) throw FileError(target, errno);
            }
        }
        bool done = WriteAll(fd, bytes) && (!replacing || KeepOwnerAndMode(fd, old));
        int error = errno;
        if (done && unnamed) {
            bool named = false;
            try {
                named = NameUnnamed(fd, file, temporary, target);
            } catch (...) {
                ::close(fd);
                throw;
            }
            if (!named) {
                ::close(fd);
                continue;
            }
        }
        if (::close(fd) != 0 && done) {
            done = false;
            error = errno;
        }
        if (done && ::rename(temporary.c_str(), file.c_str()) != 0) {
            done = false;
            error = errno;
        }
        if (!done) {
            if (!temporary.empty()) ::unlink(temporary.c_str());
            throw FileError(target, error);
        }
        break;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

#else

namespace {

// Windows says of a path through a file only that it is not found: say what the other systems
// say, that a part of the path is no folder.
int PathError(const std::filesystem::path& file, int error) {
    if (error != ENOENT) return error;
    std::error_code ignored;
    for (std::filesystem::path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        const auto status = std::filesystem::status(folder, ignored);
        if (std::filesystem::exists(status)) return std::filesystem::is_directory(status) ? ENOENT : ENOTDIR;
    }
    return error;
}

}  // namespace

void IgnoreFileSizeSignal() {}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const AtomicWriteOptions& options) {
    static_cast<void>(options.executable);  // Windows runs files by their name
    const std::filesystem::path file = options.followLinks ? FollowLinks(target) : target;
    if (const std::optional<FileError> refused = NotARegularFile(file, /*writing=*/true)) {
        throw FileError(target, refused->Reason());
    }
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
        if (stream == nullptr && (errno != EEXIST || attempt > 100)) throw FileError(target, PathError(file, errno));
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
