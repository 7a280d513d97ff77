/*
 * Drives edit widgets with hand-made mouse and key events and keeps an ordered log of what a host
 * hears in response. The processor listens to itself, so a gesture or value write on one of its
 * parameters comes back through the listener callbacks into the caller's log. The pointer keeps
 * the press position and modifiers between calls, so a press must come before the drags and the
 * release that belong to it. Events go straight to the component's handlers; work they post waits
 * until the message loop is pumped.
 */
#include "FieldFixture.h"

#include "model/Parameters.h"
#include "support/TestSupport.h"

#include <stdexcept>

namespace vlm::test
{

RecordingProcessor::RecordingProcessor (EditLog& logToFill)
    : log (logToFill)
{
    addListener (this);
}

RecordingProcessor::~RecordingProcessor()
{
    // The listener base is destroyed before the processor base, so without this the processor
    // would be left holding a dangling pointer.
    removeListener (this);
}

juce::RangedAudioParameter& RecordingProcessor::add (const char* id)
{
    for (const auto& spec : vlm::parameterSpecs())
        if (juce::String (spec.id) == id)
        {
            // The reference is taken before release() empties the pointer; addParameter() then
            // owns the object, so the reference lasts as long as the processor.
            auto made = fwk::params::makeParameter (spec);
            auto& parameter = *made;
            addParameter (made.release());
            return parameter;
        }
    throw std::runtime_error (std::string ("no parameter ") + id);
}

juce::RangedAudioParameter& RecordingProcessor::addStepped (const char* id, float start, float end, float interval)
{
    auto made = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, 1 }, id, juce::NormalisableRange<float> (start, end, interval), start);
    auto& parameter = *made;
    addParameter (made.release());
    return parameter;
}

void RecordingProcessor::audioProcessorParameterChanged (juce::AudioProcessor*, int, float value)
{
    log.add ("write");
    // The nth value here belongs to the nth "write" event, as both are added together.
    log.written.push_back (value);
}

void RecordingProcessor::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int)
{
    log.add ("begin");
}

void RecordingProcessor::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int)
{
    log.add ("end");
}

//==============================================================================
juce::MouseEvent Pointer::event (juce::Point<float> at, juce::ModifierKeys mods, bool dragged) const
{
    const auto now = juce::Time::getCurrentTime();
    // The stored press position goes in as the mouse-down point, from which a handler can measure
    // a drag.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, down, now, 1, dragged);
}

void Pointer::press (juce::Point<float> at, juce::ModifierKeys mods)
{
    down = at;
    held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    component.mouseDown (event (at, held, false));
}

void Pointer::pressRight (juce::Point<float> at)
{
    down = at;
    held = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    component.mouseDown (event (at, held, false));
}

void Pointer::dragTo (juce::Point<float> at, juce::ModifierKeys mods)
{
    component.mouseDrag (event (at, mods.withFlags (juce::ModifierKeys::leftButtonModifier), true));
}

void Pointer::release (juce::Point<float> at)
{
    // A release away from the press point counts as dragged: (60, 27) to (60, 23) does, click()
    // does not. The modifiers are those of the press, even if the drag had others.
    component.mouseUp (event (at, held, at != down));
}

void Pointer::move (juce::Point<float> at)
{
    component.mouseMove (event (at, {}, false));
}

void Pointer::enter (juce::Point<float> at)
{
    component.mouseEnter (event (at, {}, false));
}

void Pointer::exit()
{
    component.mouseExit (event ({ -10.0f, -10.0f }, {}, false));
}

void Pointer::wheel (juce::Point<float> at, float deltaY)
{
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    component.mouseWheelMove (event (at, {}, false), details);
}

void Pointer::click (juce::Point<float> at)
{
    press (at);
    release (at);
}

//==============================================================================
void typeKeys (juce::Component& editor, const juce::String& text)
{
    for (auto c : text)
        editor.keyPressed (juce::KeyPress ((int) c, {}, c));
}

void pressKey (juce::Component& editor, const juce::KeyPress& key)
{
    editor.keyPressed (key);
    settle();
}

void settle()
{
    pump (30);
}

juce::ModifierKeys shiftDrag()
{
    // Only shift is set here; press() and dragTo() add the left button.
    return juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
}

} // namespace vlm::test
