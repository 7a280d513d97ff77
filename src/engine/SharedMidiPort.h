#pragma once

#include "engine/ControlClaims.h"

#include <atomic>
#include <cstdint>

namespace vlm
{

/** The process-wide virtual MIDI port that every copy shares.

    Minimal stand-in until the port itself lands: it holds the parts the block writes and reads
    (the two note times and the claims table); nothing is sent. A copy holds no port until the
    real one exists.
*/
struct SharedMidiPort
{
    std::atomic<uint64_t> lastNoteOnNs { 0 };     ///< host time of the newest note-on of any copy
    std::atomic<uint64_t> notesHeldUntilNs { 0 }; ///< notes are held at least until then
    ControlClaims claims;
};

} // namespace vlm
