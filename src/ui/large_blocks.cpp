#include "ui/large_blocks.h"

#include <cstdlib>  // defines __GLIBC__ where the library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nanakamado::ui {

void MapLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed threshold also ends glibc's raising of it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace nanakamado::ui
