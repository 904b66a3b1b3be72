#include "documents/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "documents/c_file.h"
#include "documents/file_error.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define NANAKAMADO_MAP_FILES 1
#endif

namespace nanakamado {

#ifdef NANAKAMADO_MAP_FILES
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace
#endif

FileBytes FileBytes::Read(const std::filesystem::path& path, std::size_t heldLimit) {
    // How much is read at a time into the held bytes: a pipe gives at most 64 KB a read, a device
    // or a file system without mapping as much as is asked.
    constexpr std::size_t kRead = 1 << 20;
    HeldBytes held(heldLimit);
#ifdef NANAKAMADO_MAP_FILES
    // Mapping spares the copy into fresh memory, whose pages cost more to hand out than reading
    // the text costs; anything that is not a plain file of known size is read instead.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) throw FileError(path, errno);
    struct stat status {};
    if (::fstat(fd.Get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<std::uintmax_t>(status.st_size) <= SIZE_MAX) {
        const auto size = static_cast<std::size_t>(status.st_size);
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        // The whole file is read at once: map it in one call, not page by page. Not a file with
        // holes, though, whose holes would each become a page of zeros in memory when the text
        // may well end at the first (a zero ends it), nor one that memory could not hold at once.
        const bool holes = static_cast<std::uintmax_t>(status.st_blocks) * 512 < static_cast<std::uintmax_t>(size);
        if (!holes && size <= MachineMemory() / 2) flags |= MAP_POPULATE;
#endif
        void* address = ::mmap(nullptr, size, PROT_READ, flags, fd.Get(), 0);
        if (address != MAP_FAILED) {
            FileBytes bytes;
            bytes.mapped_ = static_cast<const char*>(address);
            bytes.size_ = size;
            return bytes;
        }
        // No room for the mapping in the address space: reading it would need as much.
        if (errno == ENOMEM) throw FileError(path, ENOMEM);
    }
    // Read through this opening: a pipe's writer may be gone by the time another would be made,
    // and that one would wait for a writer for ever.
    try {
        for (;;) {
            const ssize_t got = ::read(fd.Get(), held.Room(kRead), kRead);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                throw FileError(path, errno);  // a folder fails here, with EISDIR
            }
            held.Added(static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        throw FileError(path, ENOMEM);
    }
#else
    errno = 0;
    const CFile file = OpenForReading(path);
    if (!file) throw FileError(path, errno);
    try {
        while (!std::ferror(file.get()) && !std::feof(file.get())) {
            held.Added(std::fread(held.Room(kRead), 1, kRead, file.get()));
        }
    } catch (const std::bad_alloc&) {
        throw FileError(path, ENOMEM);
    }
    if (std::ferror(file.get())) throw FileError(path, errno != 0 ? errno : EIO);
#endif
    return Hold(std::move(held));
}

FileBytes FileBytes::Hold(HeldBytes bytes) {
    FileBytes result;
    result.held_ = std::move(bytes);
    return result;
}

FileBytes FileBytes::Hold(std::string_view bytes) {
    HeldBytes held;
    std::copy(bytes.begin(), bytes.end(), held.Room(bytes.size()));
    held.Added(bytes.size());
    return Hold(std::move(held));
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      held_(std::move(other.held_)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Unmap();
        mapped_ = std::exchange(other.mapped_, nullptr);
        size_ = std::exchange(other.size_, 0);
        held_ = std::move(other.held_);
    }
    return *this;
}

FileBytes::~FileBytes() {
    Unmap();
}

void FileBytes::Unmap() {
#ifdef NANAKAMADO_MAP_FILES
    if (mapped_ != nullptr) ::munmap(const_cast<char*>(mapped_), size_);
#endif
    mapped_ = nullptr;
    size_ = 0;
}

}  // namespace nanakamado
