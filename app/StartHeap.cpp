#include "app/StartHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>
#endif

namespace StartHeap {

#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)

namespace {

struct Reserve {
    std::size_t singleRequestLimit = 0;
    std::thread mapper;

    ~Reserve()
    {
        if (mapper.joinable())
            mapper.join();
    }
};

Reserve &reserved()
{
    static Reserve r;
    return r;
}

// Maps the pages and reads one byte of each: a virtual machine maps a page
// for the guest on its first touch, a cost of its own after the kernel's.
// Reading leaves what the program meanwhile writes there untouched.
void mapPages(char *from, std::size_t size)
{
    madvise(from, size, MADV_POPULATE_WRITE);  // kernels before 5.14 refuse; the reads then map the pages
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    for (std::size_t at = 0; at < size; at += page)
        (void)__atomic_load_n(from + at, __ATOMIC_RELAXED);
}

} // namespace

void reserve(std::size_t bytes, std::size_t singleRequestLimit)
{
    Reserve &r = reserved();
    r.singleRequestLimit = singleRequestLimit;
    mallopt(M_MMAP_THRESHOLD, int(singleRequestLimit));
    mallopt(M_TOP_PAD, int(bytes));
    // The heap never shrinks while its pages are being mapped.
    mallopt(M_TRIM_THRESHOLD, -1);

    // A request larger than the free end of the heap and than any free block
    // left by what ran before main() makes the heap grow, by `bytes` more
    // than the request. Just below the mapping limit it is both.
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    auto *before = static_cast<char *>(sbrk(0));
    const std::size_t justBelowLimit = singleRequestLimit > page ? singleRequestLimit - page : page;
    // volatile: the compiler would drop a block that is freed unused.
    void *volatile grow = std::malloc(std::max(justBelowLimit, mallinfo2().keepcost + page));
    auto *after = static_cast<char *>(sbrk(0));
    std::free(grow);
    auto *from = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(before) + page - 1) & ~uintptr_t(page - 1));
    // The start-up goes on meanwhile on the other processor.
    if (after > from)
        r.mapper = std::thread(mapPages, from, std::size_t(after - from));
}

void release()
{
    Reserve &r = reserved();
    if (!r.singleRequestLimit)
        return;
    if (r.mapper.joinable())
        r.mapper.join();
    // glibc's own padding, and its rule of trimming the heap above twice the
    // size that goes to a mapping of its own.
    mallopt(M_TOP_PAD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, int(2 * r.singleRequestLimit));
    malloc_trim(0);
}

#else

void reserve(std::size_t, std::size_t) {}
void release() {}

#endif

} // namespace StartHeap
