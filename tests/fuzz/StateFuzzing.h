#pragma once

#include "processor/VlmProcessor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vlm::test
{

/** One copy that is handed arbitrary bytes as a saved state. A blob the copy refuses must leave
    it exactly as it was; a blob it accepts becomes the state the next bytes start from. */
class StateFuzzing
{
public:
    /** One blob in `checkEvery` is checked, when refused, for having left the saved state as it
        was (1: every one). Saving is most of the work, so a fuzzer that looks for crashes checks
        only some. */
    explicit StateFuzzing (int checkEvery = 1);
    ~StateFuzzing();

    /** False when the copy refused the bytes and its saved state changed all the same. */
    bool feed (const uint8_t* data, size_t size);

    /** Saved states to start from: a fresh copy's, and one with slot data of every kind. */
    static std::vector<juce::MemoryBlock> seeds();

    /** The seeds with one to three random mutations each (bit flips, special bytes, cuts,
        insertions, repeated runs, huge compressed counts), the same for the same `seed`. */
    static std::vector<juce::MemoryBlock> mutatedCorpus (int count, int seed);

private:
    std::unique_ptr<VlmProcessor> copy;
    juce::MemoryBlock saved; // the copy's saved state since the last blob it took; empty: not made yet
    const int checkEvery;
    int fed = 0;
};

} // namespace vlm::test
