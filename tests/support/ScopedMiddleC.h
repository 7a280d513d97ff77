#pragma once

#include "model/Preferences.h"

#include <cstdint>

namespace vlm::test
{

/** Sets the middle-C octave for a test and puts the old value back. */
class ScopedMiddleC
{
public:
    explicit ScopedMiddleC (int octave)
        : previous (vlm::mac::middleCOctave.exchange (octave))
    {
    }
    ~ScopedMiddleC() { vlm::mac::middleCOctave.store (previous); }

    ScopedMiddleC (const ScopedMiddleC&) = delete;
    ScopedMiddleC& operator= (const ScopedMiddleC&) = delete;

private:
    int32_t previous;
};

} // namespace vlm::test
