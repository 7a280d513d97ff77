// The plug-in binary's window onto its in-memory MIDI services: a host stand-in that loaded the
// plug-in asks it what reached the virtual source and each destination.

#include "platform/InMemoryMidi.h"

#include <cstring>

/** Writes the report (UTF-8, without a terminating zero) into `buffer` when it holds `size`
    bytes, and returns the report's length; times are in milliseconds from `originNs` on the
    process's monotonic clock. */
extern "C" __attribute__ ((visibility ("default"))) int velmoraMidiReport (char* buffer, int size, long long originNs)
{
    const auto text = vlm::platform::inMemoryMidi().report ((int64_t) originNs);
    const auto length = (int) text.getNumBytesAsUTF8();

    if (buffer != nullptr && size >= length)
        std::memcpy (buffer, text.toRawUTF8(), (size_t) length);

    return length;
}
