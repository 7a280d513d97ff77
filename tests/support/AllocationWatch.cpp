/*
 * Counts how often one thread allocates and frees while a watch object lives. The replaced
 * allocator entry points note each call and then pass it on to the real allocator. They serve the
 * whole process, so they must not allocate themselves: that would enter them again. The watch and
 * the hooks meet only in the file-level variables below, so a second watch would reset the counts
 * of the first.
 */
#include "support/AllocationWatch.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <pthread.h>

namespace
{
std::atomic<bool> watching { false };
std::atomic<int> allocations { 0 };
std::atomic<int> releases { 0 };
pthread_t watchedThread {};

void noteAllocation() noexcept
{
    if (watching.load (std::memory_order_relaxed) && pthread_equal (pthread_self(), watchedThread))
        allocations.fetch_add (1, std::memory_order_relaxed);
}

void noteFree (void* block) noexcept
{
    // Freeing null releases nothing, so it is not counted.
    if (block != nullptr && watching.load (std::memory_order_relaxed) && pthread_equal (pthread_self(), watchedThread))
        releases.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

namespace vlm::test
{

AllocationWatch::AllocationWatch() noexcept
{
    allocations = 0;
    releases = 0;
    watchedThread = pthread_self();
    // Raised last, so that this thread's calls are counted only from zeroed counts.
    watching = true;
}

AllocationWatch::~AllocationWatch()
{
    watching = false;
}

int AllocationWatch::count() const noexcept
{
    return allocations.load();
}

int AllocationWatch::frees() const noexcept
{
    return releases.load();
}

} // namespace vlm::test

#if defined(__GLIBC__)
// glibc: every allocation, JUCE's HeapBlock (malloc/realloc) and operator new alike, comes
// through these.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void __libc_free (void*);

extern "C" void* malloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* block, std::size_t size) noexcept
{
    // Counts as one allocation even if the block stays where it is; the old block is not counted
    // as a free.
    noteAllocation();
    return __libc_realloc (block, size);
}

extern "C" void free (void* block) noexcept
{
    noteFree (block);
    __libc_free (block);
}

bool vlm::test::AllocationWatch::seesEveryAllocation() noexcept
{
    return true;
}
#else
void* operator new (std::size_t size)
{
    noteAllocation();

    // malloc (0) may return null, which would be taken for a failure here, so an empty request
    // asks for one byte.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

bool vlm::test::AllocationWatch::seesEveryAllocation() noexcept
{
    return false;
}
#endif
