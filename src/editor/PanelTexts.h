#pragma once

#include "consoles/DeskTable.h"
#include "model/SlotSettings.h"

#include <juce_core/juce_core.h>

#include <optional>

/** The words the main view's poll writes into the field panel, the footer and the lane, as pure
    functions of what it read from the processor. Kept apart from the view so that each rule can be
    checked on its own, without widgets. Message thread (they build strings). */
namespace vlm::panel
{

/** The tempo the Tempo field shows: MainStage's tempo in the slot's beat unit when the slot
    follows it and `hostBpm` is usable (strictly between 0 and 10000), else the slot's own tempo.
    A beat unit above the table counts as the quarter. */
double shownTempo (const SlotSettings& settings, double hostBpm) noexcept;

/** " → " and the tempo curve's end tempo rounded to a whole number, or empty without an end. */
juce::String tempoArrow (std::optional<float> endShare, double tempo);

/** What the poll compares to know whether the Tempo field must be rewritten: the source, the
    arrow and the tempo. */
juce::String tempoKey (bool followsHost, const juce::String& arrow, double tempo);

/** The Length field's suffix: " s" in seconds, " beat"/" beats" or " bar"/" bars" in the
    musical modes (singular only for exactly 1). */
juce::String lengthSuffix (int timeMode, double duration);

/** The message kind the panel shows: the slot's own, except that 14-bit CC above CC 31 (which has
    no partner CC) shows as plain CC. */
int shownMessageKind (const SlotSettings& settings) noexcept;

/** The name of a shown message kind: "Program Change" for 31. */
juce::String messageName (int kind);

/** Whether a console label names a control of a chosen console (index 0 … 25). */
bool showsConsoleTarget (const juce::String& consoleLabel, int deskIndex) noexcept;

/** The caption over the CC field and the message menu: the console's short name for a console
    target, "Program" for a program change, else the message name. */
juce::String caption (const juce::String& consoleLabel, int deskIndex, int kind);

/** The CC field's fixed text, empty when the field shows its number: the console label for a
    console target, the program number counted from 1, the fan's number list (after its first
    "CC "), or "—" for messages without a CC number. */
juce::String ccFixedText (const SlotSettings& settings, int kind, bool consoleTarget, const juce::String& consoleLabel,
                          const juce::String& fanLabel);

/** Whether a click on the CC field opens the CC picker: a program change, or a CC kind with a fan. */
bool ccClickOpensPicker (int kind, const juce::String& fanLabel) noexcept;

/** The message menu's tooltip: the 14-bit CC warning, the console-message hint, or empty. */
juce::String messageTooltip (const SlotSettings& settings, int kind, bool consoleTarget);

/** How a console control's value reads, as the lane's readout words it ("in dB", "as colors" …). */
juce::String lawWords (desks::Scale scale);

/** What the lane's readout adds for a valid console pick: separator, label and value law. */
juce::String readoutConsoleTail (const juce::String& consoleLabel, desks::Scale scale);

/** The Output selector's segments, in the order of vlm::Output (the report's settings name them
    the same way). */
const juce::StringArray& outputLabels();

/** The MIDI Thru selector's segments, in the order of the thru modes. */
const juce::StringArray& thruLabels();

/** The Output selector's tooltip while "Send to" has taken the copy's output. */
juce::String outputTakenTooltip (const juce::String& routeLabel);

/** The console chip's text: the console's short name, with " · CH " and the channel when the
    console listens on more than one channel; "NONE" without a console. */
juce::String consoleChipText (int deskIndex, int deskChannel);

/** The Curve selector's segment: 0 for the drawn curve, curve + 1 for the four shapes. */
int curveSegment (int curve) noexcept;

/** The header's preset name: the copy's `presetName` when not empty, else the library entry's
    name when there is one, else the id's file part (after its first ":" and its last "/"); cut to
    256 characters. */
juce::String presetTitle (const juce::String& presetName, const std::optional<juce::String>& entryName,
                          const juce::String& id);

/** The id the header shows when the copy has none. */
juce::String presetIdOrInit (const juce::String& id);

} // namespace vlm::panel
