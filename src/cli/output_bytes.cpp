#include "cli/output_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace nanakamado::cli {
namespace {

std::size_t RoundUp(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

}  // namespace

#ifdef __linux__
// Address space is taken in large steps, memory in small ones.
constexpr std::size_t kReserveStep = std::size_t{1} << 20;
constexpr std::size_t kCommitStep = std::size_t{256} << 10;

// Memory of its own, so that growing moves the page tables (mremap) instead of the bytes. Its
// pages are handed out a quarter of a megabyte at a time in one call each, instead of one fault
// for every 4 KB written, and no sooner: the resident memory stays within that of the bytes held.
void OutputBytes::Grow(std::size_t more) {
    if (more > SIZE_MAX / 2 - size_) throw std::bad_alloc();
    const std::size_t needed = size_ + more;
    if (needed > reserved_) {
        const std::size_t reserve = RoundUp(std::max({needed, reserved_ * 2, kReserveStep}), kReserveStep);
        void* grown = data_ == nullptr
                          ? ::mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                          : ::mremap(data_, reserved_, reserve, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<char*>(grown);
        reserved_ = reserve;
    }
    const std::size_t capacity = std::min(reserved_, RoundUp(needed, kCommitStep));
#ifdef MADV_POPULATE_WRITE
    // Advice only: where the system lacks it, the pages come as they are first written.
    ::madvise(data_ + capacity_, capacity - capacity_, MADV_POPULATE_WRITE);
#endif
    capacity_ = capacity;
}

OutputBytes::~OutputBytes() {
    if (data_ != nullptr) ::munmap(data_, reserved_);
}
#else
void OutputBytes::Grow(std::size_t more) {
    if (more > SIZE_MAX / 2 - size_) throw std::bad_alloc();
    const std::size_t capacity = RoundUp(std::max({size_ + more, capacity_ * 2, std::size_t{1} << 16}), 4096);
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

OutputBytes::~OutputBytes() {
    std::free(data_);
}
#endif

}  // namespace nanakamado::cli
