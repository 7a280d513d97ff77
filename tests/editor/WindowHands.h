#pragma once

// Mouse and keys delivered through a window's peer, as the windowing system would deliver them,
// for scripted sessions in real editor windows.

#include "editor/EditorFixture.h"

namespace vlm::test
{

/** Mouse and keys through a window's peer. */
struct Hands
{
    juce::ComponentPeer& peer;
    juce::int64 time = juce::Time::currentTimeMillis();

    juce::Point<float> onPeer (juce::Component& target, juce::Point<int> local) const
    {
        return peer.getComponent().getLocalPoint (&target, local).toFloat();
    }

    void mouse (juce::Point<float> at, juce::ModifierKeys mods)
    {
        time += 40;
        // The windowing system keeps the keyboard's modifiers here before it hands an event on.
        juce::ModifierKeys::currentModifiers = mods;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time);
    }

    void click (juce::Component& target, juce::ModifierKeys mods = {})
    {
        clickAt (target, target.getLocalBounds().getCentre(), mods);
    }

    void clickAt (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods = {})
    {
        const auto at = onPeer (target, local);
        mouse (at, mods);
        mouse (at, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
        mouse (at, mods);
        time += 600; // no double click with the next one
        vlm::test::pump (10);
    }

    void drag (juce::Component& target, int dy)
    {
        dragAt (target, target.getLocalBounds().getCentre(), { 0, dy });
    }

    /** A press at `local`, ten steps to `local` + `by`, and the release there. */
    void dragAt (juce::Component& target, juce::Point<int> local, juce::Point<int> by)
    {
        const auto from = onPeer (target, local);
        const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        mouse (from, {});
        mouse (from, down);
        for (int step = 1; step <= 10; ++step)
            mouse (from + (by * step / 10).toFloat(), down);
        mouse (from + by.toFloat(), {});
        time += 600;
        vlm::test::pump (10);
    }

    bool key (int code, juce::ModifierKeys mods = {}, juce::juce_wchar character = 0)
    {
        juce::ModifierKeys::currentModifiers = mods;
        const auto used = peer.handleKeyPress (juce::KeyPress (code, mods, character));
        juce::ModifierKeys::currentModifiers = {};
        vlm::test::pump (10);
        return used;
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            key ((int) c, {}, c);
    }
};

inline const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);
inline const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
inline const juce::ModifierKeys ctrlShift (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);

/** Writes a picture of the window when VELMORA_SCREENSHOTS names a folder (regenerating the
    pictures in docs/screenshots is done on purpose, never by a plain test run). */
inline void keepPicture (juce::Component& window, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VELMORA_SCREENSHOTS", {});
    if (folder.isEmpty())
        return;
    const auto image = window.createComponentSnapshot (window.getLocalBounds());
    const auto file = juce::File (folder).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** Brings a window to the front and lets the window manager's answers (activation, focus,
    pointer crossing) arrive before the script starts, so none of them lands inside it. */
inline void settleInFront (juce::Component& window)
{
    window.toFront (true);
    vlm::test::runUntil ([&window] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, vlm::test::kPatienceMs);
    vlm::test::pump (200);
}

} // namespace vlm::test
