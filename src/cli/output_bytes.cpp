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

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

}  // namespace

#ifdef __linux__
// Memory of its own, so that growing moves the page tables (mremap) instead of the bytes, and
// so that large pages may back it: a few faults instead of one for every 4 KB.
void OutputBytes::Grow(std::size_t more) {
    if (more > SIZE_MAX / 2 - size_) throw std::bad_alloc();
    const std::size_t capacity = RoundUp(std::max({size_ + more, capacity_ * 2, kHugePage}), kHugePage);
    void* grown = data_ == nullptr
                      ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                      : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(grown, capacity, MADV_HUGEPAGE);  // advice only: without it the pages are small
#endif
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

OutputBytes::~OutputBytes() {
    if (data_ != nullptr) ::munmap(data_, capacity_);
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
