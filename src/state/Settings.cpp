// Temporary: replaced by the real settings file.
#include "state/Settings.h"
#include "platform/Paths.h"

namespace vlm::mac
{
std::atomic<int32_t> middleCOctave { 3 };
std::atomic<PencilMode> pencilMode { PencilMode::freehand };
std::atomic<bool> sendsToDesk { true };
std::atomic<bool> everyValue { false };
std::atomic<bool> selectOnTrigger { true };
std::atomic<int32_t> revision { 0 };

void load() {}
void setMiddleCOctave (int) {}
void setPencilMode (PencilMode) {}
void setSendsToDesk (bool) {}
void setEveryValue (bool) {}
void setSelectOnTrigger (bool) {}
bool writeSetting (const juce::File&, const juce::String&, int) { return false; }
juce::File settingsFile() { return platform::paths().settingsFile; }
} // namespace vlm::mac
