/*
 * Gives the process its one instance of each preference, holding these defaults until something
 * stores another value.
 */
#include "model/Preferences.h"

namespace vlm::mac
{
// Constant-initialised like those below, so even another file's static initialiser reads 3 here,
// not zero.
std::atomic<int32_t> middleCOctave { 3 };
std::atomic<PencilMode> pencilMode { PencilMode::freehand };
std::atomic<bool> sendsToDesk { true };
std::atomic<bool> everyValue { false };
std::atomic<bool> selectOnTrigger { true };
std::atomic<int32_t> revision { 0 };
} // namespace vlm::mac
