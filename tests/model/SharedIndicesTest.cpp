/*
 * Checks a loop that shares the indices from 0 up to a count between the calling thread and helper
 * threads. The tests cover complete and single coverage, real overlap of caller and helper, and
 * the passing of an exception to the caller. The lambdas capture locals by reference, so the tests
 * need every thread to be finished with them when the call returns or throws.
 */
#include "model/SharedIndices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using vlm::forEachIndexShared;

TEST (SharedIndices, EveryIndexIsWorkedOnceAndItsResultIsSeenByTheCaller)
{
    for (const std::size_t count : { 0, 1, 2, 7, 1000 })
        for (const int helpers : { 0, 1, 3, 64 })
        {
            // make_unique sets the counters to zero, and the extra element keeps the array from
            // being empty when count is 0.
            auto calls = std::make_unique<std::atomic<int>[]> (count + 1);
            std::vector<std::size_t> results (count); // written without a lock, one slot per index
            forEachIndexShared (count, helpers,
                                [&] (std::size_t i)
                                {
                                    calls[i].fetch_add (1);
                                    // Adding 1 makes the result for index 0 differ from the zero
                                    // that the vector starts with, so a skipped index shows.
                                    results[i] = i * i + 1;
                                });
            for (std::size_t i = 0; i < count; ++i)
            {
                EXPECT_EQ (calls[i].load(), 1) << count << " indices, " << helpers << " helpers, index " << i;
                EXPECT_EQ (results[i], i * i + 1) << count << " indices, " << helpers << " helpers, index " << i;
            }
        }
}

TEST (SharedIndices, AHelperWorksBesideTheCaller)
{
    // Each of the two calls waits until both have begun: worked one after the other, they never
    // would. The limit is only there so that a fault ends the test instead of hanging it.
    std::atomic<int> begun { 0 };
    std::atomic<bool> together[2] { false, false };
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    forEachIndexShared (2, 1,
                        [&] (std::size_t i)
                        {
                            begun.fetch_add (1);
                            while (begun.load() < 2 && std::chrono::steady_clock::now() < limit)
                                std::this_thread::yield();
                            // If the wait ran into the limit, begun is still 1 for the first call
                            // and false is stored.
                            together[i] = begun.load() == 2;
                        });
    EXPECT_TRUE (together[0].load());
    EXPECT_TRUE (together[1].load());
}

TEST (SharedIndices, AFailingCallIsRethrownToTheCallerOnceEveryThreadHasStopped)
{
    for (const int helpers : { 0, 2 })
    {
        std::atomic<int> running { 0 };
        // Stays at -1 when nothing is thrown, so the last check fails in that case too.
        std::atomic<int> runningAtReturn { -1 };
        try
        {
            forEachIndexShared (500, helpers,
                                [&] (std::size_t i)
                                {
                                    running.fetch_add (1);
                                    if (i == 17)
                                    {
                                        // The failing call takes itself off the count before it
                                        // throws, so anything above 0 in the handler means another
                                        // thread is still inside the lambda.
                                        running.fetch_sub (1);
                                        throw std::runtime_error ("index 17");
                                    }
                                    running.fetch_sub (1);
                                });
            ADD_FAILURE() << "nothing was thrown with " << helpers << " helpers";
        }
        catch (const std::runtime_error& e)
        {
            runningAtReturn = running.load();
            EXPECT_STREQ (e.what(), "index 17");
        }
        EXPECT_EQ (runningAtReturn.load(), 0) << helpers << " helpers";
    }
}
