#include "HeapUse.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void mapLargeBlocksApart() {
#ifdef __GLIBC__
    // A fixed threshold also stops the C library raising it after each such block is freed,
    // which would send the next ones to the heap again.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}
