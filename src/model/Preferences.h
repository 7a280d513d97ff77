#pragma once

#include <atomic>
#include <cstdint>

/** The five per-user preferences, shared by every copy in the process and read without a lock
    from any thread (the audio thread and the port's send thread read sendsToDesk). */
namespace vlm::mac
{

enum class PencilMode : int32_t
{
    freehand = 0,
    smooth = 1,
    linesOnGrid = 2,
    stepsOnGrid = 3
};

extern std::atomic<int32_t> middleCOctave; // 3 or 4: the octave shown for note 60
extern std::atomic<PencilMode> pencilMode;
extern std::atomic<bool> sendsToDesk;
extern std::atomic<bool> everyValue;
extern std::atomic<bool> selectOnTrigger;
extern std::atomic<int32_t> revision; // moves with middle C, pencil mode and sends-to-console

} // namespace vlm::mac
