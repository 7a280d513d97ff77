#include "editor/VlmEditor.h"

// Compiled into the plug-in binary itself (not through the editor library, whose unreferenced
// objects the linker would leave out): installs the editor window's maker in the processor,
// which sits below the views and cannot name them.
namespace
{
juce::AudioProcessorEditor* makeEditor (VlmProcessor& copy)
{
    return new VlmEditor (copy);
}

[[maybe_unused]] const bool installed = (VlmProcessor::setEditorMaker (&makeEditor), true);
} // namespace
