#pragma once

#include "curve_editor/NoteText.h"
#include "model/SlotSettings.h"
#include "processor/ProgramChange.h"

#include <juce_core/juce_core.h>

#include <optional>

/** The texts a slot row shows, made from what the row read of its slot. Pure (the note names read
    the middle-C setting); message thread in practice, as they build strings. */
namespace vlm
{

/** "Program " and the program counted from 1, then " · LSB n" or " · MSB n" when one bank is
    sent, or " · msb/lsb" when both are. */
juce::String programText (const ProgramChange& change);

namespace ui
{

/** The right-hand summary of a row: the length with " s" in seconds; in beats or bars the length,
    the unit word with two trailing spaces, then the tempo (with its end tempo when the share is
    given). With a beat unit other than the quarter the tempo follows the unit's note and "=".
    The settings' tempo is the one to show (the row puts the host's in its place). */
NoteText summary (const SlotSettings& settings, std::optional<float> endShare);

/** What the slot sends, upper-cased for the row's meta line: "BEND", "CC 7/39", "NRPN 1/2",
    "PROGRAM 5 · MSB 1", "MUTE", ... A 14-bit CC on CC 32 or above reads as a plain CC. */
juce::String targetText (const SlotSettings& settings);

/** The row's meta line: the note part (the trigger-note text when given, else the Trigger Note's
    name), then three spaces and the console label when there is one; else the fan label
    upper-cased (or the target), then the MIDI channel unless the slot sends a bank select. */
juce::String metaText (const SlotSettings& settings, const juce::String& consoleLabel, const juce::String& fanLabel,
                       const juce::String& notesText);

} // namespace ui
} // namespace vlm
