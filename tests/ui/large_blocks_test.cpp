// The window's large blocks of memory stay in mappings of their own after a larger one was freed.
#include "ui/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// glibc's own allocator, which a sanitizer replaces with its own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NANAKAMADO_OTHER_ALLOCATOR
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(NANAKAMADO_OTHER_ALLOCATOR)
#define NANAKAMADO_GLIBC_ALLOCATOR
#endif

namespace nanakamado::ui {
namespace {

#if defined(NANAKAMADO_GLIBC_ALLOCATOR)
// Touched, so that no compiler drops the allocation.
void* Allocate(std::size_t size) {
    void* volatile block = std::malloc(size);
    std::memset(block, 1, size);
    return block;
}
#endif

TEST(LargeBlocksTest, ABlockOfSomeMegabytesIsMappedApartAfterALargerOneWasFreed) {
#if defined(NANAKAMADO_GLIBC_ALLOCATOR)
    MapLargeBlocksApart();
    // The text of a large file, read and freed: glibc would take it as the size to map apart.
    std::free(Allocate(16u << 20));
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* grown = Allocate(4u << 20);  // a pane's block map as it doubles
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (4u << 20));
    std::free(grown);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);  // and given back when freed
#else
    GTEST_SKIP() << "glibc's own allocator only";
#endif
}

}  // namespace
}  // namespace nanakamado::ui
