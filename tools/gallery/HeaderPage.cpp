/*
 * Shows five header bars: three with the product's settings and two that keep the bar's own
 * defaults for those settings. Each bar is created by a row helper, given its state, and finally
 * hovered over one tool. The hover has to come last because it paints the bar to find the tool's
 * place, and that painting should see the finished state.
 */
#include "HeaderPage.h"

#include "PointerEvents.h"

#include "ui_kit/HeaderBar.h"

namespace vlm::gallery
{
namespace
{
constexpr int kRow = 45;
constexpr int kBarWidth = 1100;

/** The product's settings of the bar. */
void asProduct (fwk::ui::HeaderBar& bar)
{
    bar.brand = "Ferrowick";
    bar.title = "Velmora";
    bar.version = "v2.1.0";
    bar.flags = 49;
    bar.capCentredText = true;
    bar.brandSize = 10.2f;
    bar.titleSize = 13.0f;
    bar.versionSize = 10.4f;
    bar.presetNameSize = 14.0f;
    bar.setBeepBoopCog (true);
    // Empty functions give the bar callbacks it can call, while a click in the gallery changes
    // nothing.
    for (auto* callback : { &bar.onUndo, &bar.onRedo, &bar.onSettings, &bar.onPreviousPreset, &bar.onNextPreset,
                            &bar.onBrowsePresets, &bar.onSavePreset })
        *callback = [] {};
}

/** Paints once so the tools have their places, then puts the pointer over one. */
void hoverTool (fwk::ui::HeaderBar& bar, int tool)
{
    // The image is thrown away; the painting matters only for the places it leaves in the bar. It
    // has the bar's size, so the bar needs its bounds before this call.
    juce::Image scratch (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (scratch);
    bar.paint (g);
    bar.mouseMove (pointerEvent (bar, bar.toolRect (tool).getCentre(), {}));
}
} // namespace

HeaderPage::HeaderPage()
    : GalleryPage ("Header bar", kNameWidth + kBarWidth + 12, kTitleHeight + 5 * kRow + 4)
{
    int y = kTitleHeight;
    // The explicit return type keeps this a reference; a plain auto would try to copy the bar. The
    // reference stays valid as more rows are added, because the page owns each bar through its own
    // pointer.
    const auto row = [&] (const juce::String& what) -> fwk::ui::HeaderBar&
    {
        name (what, y, kRow);
        auto& bar = add (std::make_unique<fwk::ui::HeaderBar>(), { kNameWidth, y + 4, kBarWidth, 37 });
        y += kRow;
        return bar;
    };

    auto& plain = row ("product, undo only");
    asProduct (plain);
    plain.canUndo = true;
    plain.presetName = "Default";
    hoverTool (plain, fwk::ui::HeaderBar::undoTool);

    auto& modified = row ("modified, with detail");
    asProduct (modified);
    modified.canUndo = modified.canRedo = true;
    modified.presetName = "Ballad in E";
    modified.presetDetail = "Factory";
    modified.modified = true;
    hoverTool (modified, fwk::ui::HeaderBar::nextTool);

    auto& browsing = row ("browser open, settings lit");
    asProduct (browsing);
    browsing.presetName = "A preset name far too long for the box to hold";
    browsing.browserOpen = true;
    browsing.settingsActive = true;
    browsing.settingsBadge = true;
    hoverTool (browsing, fwk::ui::HeaderBar::saveTool);

    // Both bars have the same callbacks. Mode 1 is bypassed and hovered over the die, mode 2 is
    // not bypassed and hovered over the browse tool.
    for (int mode : { 1, 2 })
    {
        auto& kit = row (mode == 1 ? "every part, bypassed, CLIP" : "every part, TP, gear");
        kit.canUndo = true;
        kit.bypassed = mode == 1;
        kit.protectionMode = mode;
        for (auto* callback : { &kit.onUndo, &kit.onRedo, &kit.onBypass, &kit.onOutputProtection, &kit.onRandomize,
                                &kit.onSettings, &kit.onPreviousPreset, &kit.onNextPreset, &kit.onBrowsePresets })
            *callback = [] {};
        if (mode == 1)
            hoverTool (kit, fwk::ui::HeaderBar::dieTool);
        else
            hoverTool (kit, fwk::ui::HeaderBar::browseTool);
    }
}

} // namespace vlm::gallery
