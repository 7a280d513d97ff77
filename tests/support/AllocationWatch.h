#pragma once

namespace vlm::test
{

/** Counts the allocations (and frees) the calling thread makes while the object lives. Works only in a test
    binary that links the allocation-watch library, which replaces the process's allocator entry
    points (malloc, calloc and realloc on glibc, so JUCE's own buffers are counted too; operator
    new elsewhere). One watch at a time. */
class AllocationWatch
{
public:
    AllocationWatch() noexcept;
    ~AllocationWatch();

    int count() const noexcept;

    /** The blocks the calling thread has freed meanwhile (glibc only: elsewhere always 0). */
    int frees() const noexcept;

    /** Whether every allocation is seen (true on glibc) or only operator new. */
    static bool seesEveryAllocation() noexcept;
};

} // namespace vlm::test
