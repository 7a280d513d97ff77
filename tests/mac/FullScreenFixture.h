#pragma once

#include "StandIns.h"
#include "mac/FullScreenWindow.h"
#include "model/VlmLog.h"
#include "support/TestSupport.h"

namespace vlm::test
{

/** A view that records the keys handed to it. */
struct KeyRecordingView : juce::Component
{
    std::vector<juce::KeyPress> keys;
    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key);
        return true;
    }
};

/** A full-screen window on the in-memory layer, with the host (pid 300) in front, one display of
    1920 × 1080 whose user area leaves 25 points for the menu bar and 55 for the Dock, and the
    watch's clocks stepped by hand. */
class FullScreenScenario : public WindowStandIns
{
protected:
    static constexpr int32_t host = 300, otherApp = 77;
    const juce::Rectangle<int> display { 0, 0, 1920, 1080 }, user { 0, 25, 1920, 1000 };

    FullScreenScenario()
    {
        server.front = host;
        window = std::make_unique<ui::FullScreenWindow> (view, 1100, 604, juce::Colours::darkgrey);
        window->onTrace = [this] (const juce::String& t) { traces.push_back (t); };
        window->onLeft = [this] { ++left; };
        window->mouseHeld = [this] { return mouseDown; };
        window->setKeysWaitWhile ([this] { return notesHeld; });
    }

    ui::FloatingPanel& panel() { return window->getPanel(); }
    platform::InMemoryPanel& native() { return *panels.last; }
    void enter() { window->enter (display, user); }
    /** Runs the watch for `ms` milliseconds. */
    void run (double ms) { clocks.advanceMs (ms); }
    /** The trace lines since the last call. */
    std::vector<juce::String> newTraces()
    {
        auto t = std::move (traces);
        traces.clear();
        return t;
    }
    /** How many log lines say exactly this. */
    static int logged (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (log::recent (1 << 20));
        int n = 0;
        for (const auto& l : lines)
            if (l.endsWith ("  " + text))
                ++n;
        return n;
    }
    void hostWindow (int onLayer, int32_t number, double x, double y, double w, double h)
    {
        server.windows->push_back ({ onLayer, host, x, y, w, h, number, 1.0 });
    }
    /** The panel's keys, taken by a click while a text field in the view has the focus. */
    void takeKeys()
    {
        focus.place = platform::FocusPlace::inside;
        native().click();
        ASSERT_TRUE (panel().hasKeys());
    }

    ScopedUserFolders folders;
    KeyRecordingView view;
    std::unique_ptr<ui::FullScreenWindow> window;
    std::vector<juce::String> traces;
    int left = 0;
    bool mouseDown = false, notesHeld = false;
};

} // namespace vlm::test
