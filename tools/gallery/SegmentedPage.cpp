/*
 * Shows the segmented selector in seven rows, each made by one helper that places it, sets labels
 * and selection, and moves down.
 */
#include "SegmentedPage.h"

#include "ui_kit/Segmented.h"

namespace vlm::gallery
{

SegmentedPage::SegmentedPage()
    : GalleryPage ("Segmented selector", 720, kTitleHeight + 7 * 34 + 6)
{
    int y = kTitleHeight;
    const auto row = [&] (const juce::String& what, juce::StringArray labels, int selected, int width = 300)
    {
        auto& s = add (std::make_unique<vlm::ui::Segmented>(), { kNameWidth, y + 4, width, 26 });
        s.labels = std::move (labels);
        s.selected = selected;
        name (what, y, 34);
        y += 34;
        // Without std::ref the deduced return type would be a value, and a component cannot be
        // copied.
        return std::ref (s);
    };
    row ("selected", { "SECONDS", "BEATS", "BARS" }, 0);
    vlm::ui::Segmented& hovered = row ("hovered", { "SECONDS", "BEATS", "BARS" }, 1);
    // Segment 2 is BARS while BEATS is selected, so hover and selection show apart. The segment's
    // place is asked for after bounds and labels are set.
    hover (hovered, hovered.segment (2).getCentre());

    vlm::ui::Segmented& caret = row ("caret hovered", { "STRIP", "PORT", "BOTH" }, 0);
    // Chosen before the caret's place is asked for in the next line.
    caret.menuSegment = 1;
    hover (caret, caret.caretZone().getCentre());

    vlm::ui::Segmented& open = row ("caret, menu open", { "STRIP", "PORT", "BOTH" }, 2);
    open.menuSegment = 1;
    open.menuOpen = true;

    vlm::ui::Segmented& natural = row ("natural widths", { "DRAWN", "LINEAR", "EXP", "LOG", "S-CURVE" }, 4, 420);
    natural.naturalWidths = true;
    natural.minSegmentWidth = 44.0f;

    vlm::ui::Segmented& disabled = row ("disabled", { "SECONDS", "BEATS", "BARS" }, 2);
    disabled.setEnabled (false);
    row ("no labels", {}, 0);
}

} // namespace vlm::gallery
