#pragma once

#include "ui_kit/HeaderText.h"

#include <array>

namespace fwk::ui::header
{

/** What the header's preset box shows. */
struct PresetBox
{
    float width = 0.0f, middle = 0.0f, u = 1.0f; // the bar's width, vertical middle and design unit
    juce::String name, detail;
    float nameSize = 11.5f;
    bool modified = false, browserOpen = false, showSave = false;
    int hovered = 0; // 1 previous, 2 next, 3 name area, 4 save; 0 none
    const juce::Drawable* floppy = nullptr;
    const juce::Drawable* floppyLit = nullptr;
    TextStyle style;
};

/** Rectangles of the previous and next chevrons, the name area and the save button (empty when
    not shown). */
using PresetBoxRects = std::array<juce::Rectangle<float>, 4>;

/** Where the box's parts lie, without painting. */
PresetBoxRects presetBoxRects (const PresetBox& box);

/** Paints the box centred in the bar and returns its parts' rectangles. */
PresetBoxRects paintPresetBox (juce::Graphics& g, const PresetBox& box);

/** x of the name's and the detail's boxes and their widths within the name area: the detail keeps
    its width (up to the area), the name takes what is left, and the group is centred. */
struct NameLayout
{
    float nameX = 0.0f, nameWidth = 0.0f, detailX = 0.0f, detailWidth = 0.0f;
};
NameLayout layOutName (const PresetBox& box, juce::Rectangle<float> nameArea);

} // namespace fwk::ui::header
