#include "documents/file_bytes.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include "documents/file_error.h"
#include "documents/text_reader.h"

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

FileBytes FileBytes::Read(const std::filesystem::path& path) {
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
        flags |= MAP_POPULATE;  // the whole file is read at once: map it in one call, not page by page
#endif
        void* address = ::mmap(nullptr, size, PROT_READ, flags, fd.Get(), 0);
        if (address != MAP_FAILED) {
            FileBytes bytes;
            bytes.mapped_ = static_cast<const char*>(address);
            bytes.size_ = size;
            return bytes;
        }
    }
    // Read through this opening: a pipe's writer may be gone by the time another would be made,
    // and that one would wait for a writer for ever.
    std::string held;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError(path, errno);  // a folder fails here, with EISDIR
        }
        held.append(buffer, static_cast<std::size_t>(got));
    }
    return Hold(std::move(held));
#else
    return Hold(ReadFileBytes(path));
#endif
}

FileBytes FileBytes::Hold(std::string bytes) {
    FileBytes result;
    result.held_ = std::move(bytes);
    return result;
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
