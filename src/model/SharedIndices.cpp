#include "model/SharedIndices.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vlm
{

void forEachIndexShared (std::size_t count, int helpers, const std::function<void (std::size_t)>& work)
{
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> stopped { false };
    std::mutex failureLock; // guards failure: taken only by a call that threw
    std::exception_ptr failure;

    const auto share = [&]() noexcept
    {
        while (! stopped.load (std::memory_order_relaxed))
        {
            const auto i = next.fetch_add (1, std::memory_order_relaxed);
            if (i >= count)
                return;
            try
            {
                work (i);
            }
            catch (...)
            {
                const std::lock_guard<std::mutex> hold (failureLock);
                if (failure == nullptr)
                    failure = std::current_exception();
                stopped.store (true, std::memory_order_relaxed);
                return;
            }
        }
    };

    // No more helpers than indices the caller would not take itself.
    const auto wanted = count > 1 ? std::min<std::size_t> ((std::size_t) std::max (helpers, 0), count - 1) : 0;
    std::vector<std::thread> threads;
    threads.reserve (wanted);
    for (std::size_t k = 0; k < wanted; ++k)
    {
        try
        {
            threads.emplace_back (share);
        }
        catch (const std::system_error&)
        {
            break; // the system has no thread to spare: the others take its share
        }
    }

    share();
    for (auto& thread : threads)
        thread.join(); // what each call wrote happens before its thread's end, and so before here

    if (failure != nullptr)
        std::rethrow_exception (failure);
}

} // namespace vlm
