#pragma once

#include "ui_kit/HintField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the console and trigger-note pickers share: the dimmed view with the card drawn on it, and
    the quick-entry field at the card's top left (one line, 13 px text, the theme's field colours,
    its capitals centred in the field's height). Message thread. */
namespace vlm::ui::pickerCard
{

/** A card's own keys: Escape and Return run their action and are taken; others are not. */
bool answerKey (const juce::KeyPress& key, const std::function<void()>& onEscape,
                const std::function<void()>& onReturn);

/** Dims the whole component and draws the card's ground and outline. */
void paintGround (juce::Graphics& g, juce::Rectangle<int> card);

/** Sets the field up once: single line, font, colours and the hint in the muted colour. */
void styleField (fwk::ui::HintField& field, const juce::String& hint);

/** Places the field and sets the top indent that centres the capitals in its height. */
void placeField (fwk::ui::HintField& field, juce::Rectangle<int> bounds);

} // namespace vlm::ui::pickerCard
