#pragma once

#include "EditorFixture.h"
#include "PointerEvents.h"

namespace vlm::test
{

/** Mouse events delivered straight to an editor's handlers, as the framework would build them:
    a press, drag steps measured from it, a release, and double clicks. */
class MouseFixture : public EditorFixture
{
protected:
    using Mods = juce::ModifierKeys;
    static constexpr int kLeft = juce::ModifierKeys::leftButtonModifier;

    static juce::MouseEvent eventAt (juce::Component& target, juce::Point<float> at, Mods mods,
                                     juce::Point<float> downAt, int clicks, bool dragged)
    {
        return vlm::gallery::pointerEvent (target, at, mods, downAt, clicks, dragged);
    }

    /** The pixel of a clip position and lane value on the 600 x 300 editor's full view. */
    static juce::Point<float> at (double x, double v)
    {
        return { (float) (36.0 + 548.0 * x), (float) (256.0 - v / 127.0 * 224.0) };
    }

    void press (ui::GridEditor& e, juce::Point<float> p, int extra = 0)
    {
        downAt = p;
        e.mouseDown (eventAt (e, p, Mods (kLeft | extra), p, 1, false));
    }

    void dragTo (ui::GridEditor& e, juce::Point<float> p, int extra = 0)
    {
        e.mouseDrag (eventAt (e, p, Mods (kLeft | extra), downAt, 1, true));
    }

    void releaseAt (ui::GridEditor& e, juce::Point<float> p, int extra = 0)
    {
        e.mouseUp (eventAt (e, p, Mods (extra), downAt, 1, p != downAt));
    }

    /** A whole gesture: press, the drag steps, release at the last. */
    void gesture (ui::GridEditor& e, juce::Point<float> from, std::initializer_list<juce::Point<float>> steps,
                  int extra = 0)
    {
        press (e, from, extra);
        auto last = from;
        for (const auto& p : steps)
        {
            dragTo (e, p, extra);
            last = p;
        }
        releaseAt (e, last, extra);
    }

    void doubleClick (ui::GridEditor& e, juce::Point<float> p, int extra = 0)
    {
        press (e, p, extra);
        releaseAt (e, p, extra);
        downAt = p;
        e.mouseDown (eventAt (e, p, Mods (kLeft | extra), p, 2, false));
        e.mouseUp (eventAt (e, p, Mods (extra), p, 2, false));
        e.mouseDoubleClick (eventAt (e, p, Mods (extra), p, 2, false));
    }

    juce::Point<float> downAt;
};

} // namespace vlm::test
