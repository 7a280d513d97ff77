#include "processor/VlmProcessor.h"

// The processor's undo sessions and recording. The undo history fills these in; until then a
// session records nothing and every setter simply changes its data. Message thread.

void VlmProcessor::beginStep (const juce::String&) {}
void VlmProcessor::endStep() {}
void VlmProcessor::endOpenSteps() {}

void VlmProcessor::watchValues (const std::vector<int>&, const std::vector<vlm::Field>&) {}
void VlmProcessor::watchFans (const std::vector<int>&) {}
void VlmProcessor::watchNotes (const std::vector<int>&) {}

void VlmProcessor::beginDrawnEdit (int) {}
void VlmProcessor::endDrawnEdit() {}
void VlmProcessor::beginTempoEdit (int) {}
void VlmProcessor::endTempoEdit() {}

void VlmProcessor::beginRename (const std::vector<int>&) {}
void VlmProcessor::endRename() {}
void VlmProcessor::endRenameLocked() {}
void VlmProcessor::restoreRename() {}

void VlmProcessor::recordGlobalEditLocked (int, float, float, const char*) {}
void VlmProcessor::recordMarkEditLocked (int, const juce::String&, const juce::String&) {}
void VlmProcessor::renameMarksInHistoryLocked (const juce::String&, const juce::String&) {}
