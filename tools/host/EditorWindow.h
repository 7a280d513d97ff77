#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace host
{

/** The loaded plug-in's own editor in a window of the host, the way a host shows it. Message
    thread. */
class EditorWindow
{
public:
    /** Opens the editor; on failure (the plug-in has none) returns nullptr and says why. */
    static std::unique_ptr<EditorWindow> open (juce::AudioPluginInstance& plugin, juce::String& error);
    ~EditorWindow();

    /** Lets the window and the editor run for a while (messages, timers, painting). */
    static void run (int milliseconds);

    /** Saves what the screen shows of the editor as a PNG. False with a reason when it cannot. */
    bool saveScreenshot (const juce::File& file, juce::String& error);

    juce::Rectangle<int> editorSize() const;

    /** Where the editor is on the screen, as the window server last told the host. */
    juce::Rectangle<int> screenBounds() const;

    /** Whether the window is still open: closing it (its close button, or the window manager's
        close) hides it. */
    bool isOpen() const;

private:
    EditorWindow() = default;

    std::unique_ptr<juce::DocumentWindow> window;
};

} // namespace host
