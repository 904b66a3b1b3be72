#include "documents/held_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace nanakamado {
namespace {

// The block grows by whole large pages.
constexpr std::size_t kUnit = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t size, std::size_t unit) {
    return size > SIZE_MAX - unit ? SIZE_MAX / unit * unit : (size + unit - 1) / unit * unit;
}

}  // namespace

std::size_t MachineMemory() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0 &&
        static_cast<std::uintmax_t>(pages) <=
            std::numeric_limits<std::size_t>::max() / static_cast<std::uintmax_t>(pageSize)) {
        return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
    }
#endif
    return std::numeric_limits<std::size_t>::max();
}

HeldBytes::HeldBytes(HeldBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      limit_(other.limit_) {}

HeldBytes& HeldBytes::operator=(HeldBytes&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        limit_ = other.limit_;
    }
    return *this;
}

HeldBytes::~HeldBytes() {
    Release();
}

char* HeldBytes::Room(std::size_t n) {
    if (n > limit_ - size_) throw std::bad_alloc();
    if (capacity_ - size_ >= n) return data_ + size_;
    // An eighth more at a time: growing costs no copy (below), so the block can stay close to
    // the bytes it holds, which is what an address-space limit counts.
    const std::size_t growth = std::max(capacity_ / 8, kUnit);
    const std::size_t wanted = limit_ - capacity_ > growth ? capacity_ + growth : limit_;
    Grow(RoundUp(std::max(size_ + n, wanted), kUnit));
    return data_ + size_;
}

#ifdef __linux__
// Memory of its own, so that growing moves the page tables (mremap) instead of the bytes: the
// input is held at the cost of its size, never of the two blocks of a copy (three times the old
// one's size after a string's doubling). Large pages may back it: fewer faults.
void HeldBytes::Grow(std::size_t capacity) {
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

void HeldBytes::Release() {
    if (data_ != nullptr) ::munmap(data_, capacity_);
}
#else
void HeldBytes::Grow(std::size_t capacity) {
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

void HeldBytes::Release() {
    std::free(data_);
}
#endif

}  // namespace nanakamado
