#pragma once

#include "model/Fields.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace vlm::ui
{

/** The Curve selector's segments (DRAWN, LINEAR, EXP, LOG, S-CURVE) as Curve field values. */
inline constexpr std::array<int, 5> kCurveOrder { 4, 0, 1, 2, 3 };

/** One beat unit of the beat menu: its note glyph and its name; the current unit shows by its
    semibold name and bright note rather than a tick. */
class NoteMenuItem : public juce::PopupMenu::CustomComponent
{
public:
    NoteMenuItem (vlm::BeatUnit unit, bool ticked);

    vlm::BeatUnit unit;
    bool ticked;

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;
};

/** A picture header "Beat", then the six units, ids unit + 1, each a NoteMenuItem. */
juce::PopupMenu beatMenu (vlm::BeatUnit current);

/** The field panel's beat-unit chip: shows the slot's Beat Unit as its note followed by "=", and
    picks another from a menu. Owns no slot data: the owner writes `unit` and `slot` for the
    focused slot and hears of a pick with the slot the chip showed when its menu opened. */
class BeatChip : public juce::Component, public juce::TooltipClient
{
public:
    BeatChip();
    ~BeatChip() override;

    std::function<void (vlm::BeatUnit unit, int slot)> onChange;
    vlm::BeatUnit unit = vlm::BeatUnit::quarter;
    int slot = 0;
    bool hovered = false;

    /** beatMenu of the chip's unit. */
    juce::PopupMenu menu() const;
    /** What a menu result does: an id in range stores its unit and calls onChange with the slot
        shown at opening; anything else does nothing. */
    void picked (int id, int slotAtOpening);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    juce::String getTooltip() override;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (BeatChip)
    JUCE_DECLARE_NON_COPYABLE (BeatChip)
};

/** The Starts On chip: shows the slot's start grid ("KEY", "1/8", "BEAT", "1/2", "BAR") and
    picks another from a menu; as BeatChip for its slot and hook. */
class StartsOnChip : public juce::Component, public juce::TooltipClient
{
public:
    StartsOnChip();
    ~StartsOnChip() override;

    std::function<void (vlm::StartGrid grid, int slot)> onChange;
    vlm::StartGrid grid = vlm::StartGrid::key;
    int slot = 0;
    bool hovered = false;

    /** Stores the grid; repaints only when it changed. */
    void setGrid (vlm::StartGrid newGrid);

    /** A section header, then the five grids, ids grid + 1, the current one ticked. */
    juce::PopupMenu menu() const;
    void picked (int id, int slotAtOpening);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    juce::String getTooltip() override;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (StartsOnChip)
    JUCE_DECLARE_NON_COPYABLE (StartsOnChip)
};

/** The chip that opens and closes the tempo window; the owner keeps `windowOpen` and `automated`
    current for the focused slot. Fires on release inside its bounds grown by 16 px. */
class TempoChip : public juce::Component, public juce::TooltipClient
{
public:
    TempoChip();
    ~TempoChip() override;

    std::function<void()> onClick;
    bool windowOpen = false;
    bool automated = false;
    bool hovered = false;

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    juce::String getTooltip() override;

private:
    JUCE_DECLARE_NON_COPYABLE (TempoChip)
};

} // namespace vlm::ui
