/*
 * Builds the header's settings menu and connects the cards it opens. makeSettings creates the
 * report panel and the update interface and must run first, since the menu and the notice both use
 * them. The menu is filled afresh each time it opens, so its ticks and values show the state at
 * that moment. Choices either write settings that need no view or go through onView, because the
 * menu is asynchronous and the view may be gone when one is picked.
 */
#include "editor/PanelTexts.h"
#include "editor/SettingsTexts.h"
#include "editor/VlmView.h"

#include "model/Preferences.h"
#include "model/VlmLog.h"
#include "platform/Opener.h"
#include "platform/Paths.h"
#include "processor/Version.h"
#include "processor/VlmProcessor.h"
#include "state/Settings.h"
#include "updates/ReportSender.h"

#include <cmath>

// The header's settings menu: the copy's key rules, the user's settings shared by every copy,
// the window's size and full screen, help, the update service's rows and the report cards.

#ifndef VELMORA_GUIDE_ADDRESS
#define VELMORA_GUIDE_ADDRESS "https://ferrowick.com/velmora/guide/"
#endif

namespace
{
using Weak = juce::Component::SafePointer<VlmView>;

constexpr int kSettingsToolWidth = 34;
constexpr int kReportLogBytes = 16384;
// The header's tools (settings, undo and redo) keep this much of its right end.
constexpr int kHeaderToolsWidth = 100;
constexpr const char* kGuideName = "Velmora-User-Guide.pdf";

// The ellipsis is given as UTF-8 bytes and must go through fromUTF8; the plain char constructor of
// juce::String is meant for ASCII.
juce::String ellipsis (const char* text)
{
    return juce::String (text) + juce::String::fromUTF8 ("\xe2\x80\xa6");
}

/** A row whose value shows in the shortcut column and whose choices open as a submenu. */
juce::PopupMenu::Item valueRow (const juce::String& title, const juce::String& value, juce::PopupMenu choices)
{
    juce::PopupMenu::Item row (title);
    // PopupMenu::Item owns its submenu through a unique_ptr, so the choices are moved to the heap.
    // They must be complete before this call.
    row.subMenu = std::make_unique<juce::PopupMenu> (std::move (choices));
    row.shortcutKeyDescription = value;
    return row;
}

juce::PopupMenu::Item choice (const juce::String& text, bool ticked, std::function<void()> action)
{
    juce::PopupMenu::Item item (text);
    item.setTicked (ticked);
    item.setAction (std::move (action));
    return item;
}

/** An action that reaches the view only while it still exists. */
std::function<void()> onView (VlmView& view, std::function<void (VlmView&)> action)
{
    return [weak = Weak (&view), action = std::move (action)]
    {
        if (auto* v = weak.getComponent())
            action (*v);
    };
}
} // namespace

// Hooks up the header, the report panel and the update interface, and registers the three cards in
// overlays so the view can tell when one is open. The notice and badge are set last, once updates
// exists.
void VlmView::makeSettings()
{
    header.onSettings = [this] { showSettingsMenu(); };

    reportPanel = std::make_unique<vlm::ui::ReportPanel>();
    updates = std::make_unique<fwk::update_ui::Ui> (processor.updateService());

    reportPanel->detailsSource = [this] { return reportDetails(); };
    // The sender is captured by value, so the panel holds its own copy of the handle. Without a
    // sender the panel's hook stays unset.
    if (auto sender = processor.reportSender())
        reportPanel->sender = [sender] (const juce::String& json, vlm::ui::ReportPanel::Done done)
        { sender->sendReport (json, std::move (done)); };
    addChildComponent (*reportPanel);

    addChildComponent (updates->notice);
    updates->onMessage = [this] (const juce::String& text, bool problem) { lane.say (text, problem); };
    updates->onChanged = [this] { showUpdates(); };
    // A closed panel would leave the keyboard focus nowhere useful, so the view takes it back and
    // its key commands keep working.
    updates->onPanelClosed = [this] (juce::Component&) { grabKeyboardFocus(); };
    addChildComponent (updates->updatePanel);
    addChildComponent (updates->whatsNewPanel);

    overlays.reportCard = [this] { return reportPanel->isVisible(); };
    overlays.updateCard = [this] { return updates->updatePanel.isVisible(); };
    overlays.whatsNewCard = [this] { return updates->whatsNewPanel.isVisible(); };

    placeUpdateNotice();
    header.settingsBadge = updates->newerKnown();
}

void VlmView::placeUpdateNotice()
{
    // The header's free band between the preset box and its tools on the right.
    const auto left = places.undoAnchor;
    const auto right = places.header.getRight() - kHeaderToolsWidth;
    // A narrow header can put the right edge left of the left one; the width is then 0 instead of
    // negative.
    updates->notice.placeIn ({ left, places.header.getY(), std::max (0, right - left), places.header.getHeight() },
                             updates->newerKnown());
}

// The notice is placed on every change, but the header repaints only when the badge flips.
void VlmView::showUpdates()
{
    placeUpdateNotice();
    const auto newer = updates->newerKnown();
    if (header.settingsBadge == newer)
        return;
    header.settingsBadge = newer;
    header.repaint();
}

// Gathers plain facts from the processor and the preferences, then lets the settings helpers turn
// them into text. The panel calls this through detailsSource, so the values are those of the
// moment it asks.
vlm::ui::ReportPanel::Details VlmView::reportDetails() const
{
    vlm::settings::ReportFacts f;
    f.slots = processor.getSlotCount();
    // Adds one for each enabled slot: with five slots of which two are off, slotsOn grows by 3.
    for (int i = 0; i < f.slots; ++i)
        f.slotsOn += processor.getSlotSettings (i).enabled ? 1 : 0;
    f.sampleRate = processor.getSampleRate();
    f.blockSize = processor.getBlockSize();
    f.output = (int) processor.getOutput();
    f.outputPort = processor.getOutputPortRef().name;
    f.thru = (int) processor.getThru();
    f.consoleChip = vlm::panel::consoleChipText (processor.getDeskIndex(), processor.getDeskChannel());
    f.outputStatus = processor.getOutputStatus();
    f.keyReleased = (int) processor.getNoteOffAction();
    f.keyPressedAgain = (int) processor.getPressAgainAction();
    f.middleCOctave = vlm::mac::middleCOctave.load();
    f.selectOnTrigger = vlm::mac::selectOnTrigger.load();
    // getZoom is an optional hook, and calling an empty std::function would throw. Without it the
    // zoom keeps its default.
    if (sizer.getZoom)
        f.zoom = sizer.getZoom();

    vlm::ui::ReportPanel::Details details;
    details.versions = vlm::settings::reportVersions (vlm::kVersion, vlm::log::where());
    details.settings = vlm::settings::reportSettings (f);
    details.log = vlm::log::recent (kReportLogBytes);
    return details;
}

void VlmView::showSettingsMenu()
{
    juce::PopupMenu menu;
    fillSettingsMenu (menu);
    // The flag stays set while the menu is open and is cleared in the callback, which also runs
    // when the menu is dismissed without a choice.
    if (! header.settingsActive)
    {
        header.settingsActive = true;
        header.repaint();
    }
    // The menu opens at the gear, the header's rightmost tool.
    const auto toolWidth = std::min (header.getWidth(), kSettingsToolWidth);
    const auto tool = header.getLocalBounds().removeFromRight (toolWidth);
    // The callback holds a weak pointer because the view can be deleted while the menu is still
    // open.
    menu.showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (&header).withTargetScreenArea (header.localAreaToGlobal (tool)),
        [weak = Weak (this)] (int)
        {
            if (auto* v = weak.getComponent())
            {
                v->header.settingsActive = false;
                v->header.repaint();
            }
        });
}

// Adds the rows in display order, reading each current value as it goes. Every submenu is finished
// before valueRow takes it, since it is moved away there.
void VlmView::fillSettingsMenu (juce::PopupMenu& menu)
{
    if (auto top = updates->topRow())
    {
        menu.addItem (std::move (*top));
        menu.addSeparator();
    }

    // Middle C and Select on Trigger are shared settings, so their actions call the preference
    // setters directly and need no view.
    const auto octave = vlm::mac::middleCOctave.load();
    juce::PopupMenu middleC;
    middleC.addItem (choice ("C3", octave == 3, [] { vlm::mac::setMiddleCOctave (3); }));
    middleC.addItem (choice ("C4", octave == 4, [] { vlm::mac::setMiddleCOctave (4); }));
    menu.addItem (valueRow ("Middle C", octave == 4 ? "C4" : "C3", std::move (middleC)));

    // The position of a label doubles as the enum's value: it decides the tick, indexes the
    // current label and is cast back when chosen. The label list must therefore keep the order of
    // vlm::NoteOffAction.
    const auto& releasedLabels = vlm::settings::keyReleasedLabels();
    const auto released = (int) processor.getNoteOffAction();
    juce::PopupMenu releasedMenu;
    for (int i = 0; i < releasedLabels.size(); ++i)
        releasedMenu.addItem (
            choice (releasedLabels[i], i == released,
                    onView (*this, [i] (VlmView& v) { v.processor.setNoteOffAction ((vlm::NoteOffAction) i); })));
    menu.addItem (valueRow ("Key Released", releasedLabels[released], std::move (releasedMenu)));

    // The same pairing holds here between the labels and vlm::PressAgainAction.
    const auto& againLabels = vlm::settings::keyPressedAgainLabels();
    const auto again = (int) processor.getPressAgainAction();
    juce::PopupMenu againMenu;
    for (int i = 0; i < againLabels.size(); ++i)
        againMenu.addItem (
            choice (againLabels[i], i == again,
                    onView (*this, [i] (VlmView& v) { v.processor.setPressAgainAction ((vlm::PressAgainAction) i); })));
    menu.addItem (valueRow ("Key Pressed Again", againLabels[again], std::move (againMenu)));

    const auto selects = vlm::mac::selectOnTrigger.load();
    juce::PopupMenu selectMenu;
    selectMenu.addItem (choice ("On", selects, [] { vlm::mac::setSelectOnTrigger (true); }));
    selectMenu.addItem (choice ("Off", ! selects, [] { vlm::mac::setSelectOnTrigger (false); }));
    menu.addItem (valueRow ("Select on Trigger", selects ? "On" : "Off", std::move (selectMenu)));

    if (auto check = updates->setting())
        menu.addItem (valueRow (check->title, check->value, std::move (check->submenu)));

    const auto least = sizer.zoomLimits[0], greatest = sizer.zoomLimits[1];
    // The size rows appear only when all three zoom hooks are set and the lower limit is above
    // zero, so the actions below can call the hooks without testing them.
    if (sizer.getZoom && sizer.fitZoom && sizer.setZoom && least > 0.0f)
    {
        const auto z = sizer.getZoom();
        const auto full = sizer.isFullScreen && sizer.isFullScreen();
        // In full screen the ceiling comes from maxZoom when that hook is set, otherwise from the
        // general limit. With a ceiling of 1.0, a 125% entry is listed but disabled.
        const auto bound = full && sizer.maxZoom ? sizer.maxZoom() : greatest;

        juce::PopupMenu sizes;
        for (const auto percent : vlm::settings::zoomPercents (least, greatest))
        {
            const auto zoom = (float) percent / 100.0f;
            // The tolerance is half a percent, because the zoom need not be a whole percentage. At
            // z = 1.254 the 125% entry is ticked, the difference being 0.004, and the row's value
            // rounds to 125% as well.
            auto item = choice (juce::String (percent) + "%", std::abs (zoom - z) < 0.005f,
                                onView (*this, [zoom] (VlmView& v) { v.sizer.setZoom (zoom); }));
            item.setEnabled (zoom <= bound + 0.005f);
            sizes.addItem (std::move (item));
        }
        sizes.addSeparator();
        sizes.addItem (
            choice ("Fit to Screen", false, onView (*this, [] (VlmView& v) { v.sizer.setZoom (v.sizer.fitZoom()); })));
        menu.addSeparator();
        menu.addItem (valueRow ("Window Size", juce::String ((int) std::lround (z * 100.0f)) + "%", std::move (sizes)));

        if (sizer.setFullScreen)
        {
            // The action captures the state the label was built from, so it does what the label
            // says even if the window's state changed while the menu was open.
            auto item = choice (full ? "Exit Full Screen" : "Enter Full Screen", false,
                                onView (*this, [full] (VlmView& v) { v.sizer.setFullScreen (! full); }));
            item.shortcutKeyDescription = juce::String::fromUTF8 ("\xe2\x8c\x98") + "F";
            menu.addItem (std::move (item));
        }
    }

    menu.addSeparator();
    menu.addItem (updates->whatsNewRow());
    menu.addItem ("Help", [] { openGuide(); });
    menu.addItem (updates->checkRow());
    // The flag tells the shared panel which report to open: true for a bug, false for a feature
    // request.
    menu.addItem (ellipsis ("Report a Bug"), onView (*this, [] (VlmView& v) { v.reportPanel->open (true); }));
    menu.addItem (ellipsis ("Request a Feature"), onView (*this, [] (VlmView& v) { v.reportPanel->open (false); }));
}

juce::File VlmView::guideIn (const juce::File& bundle)
{
    return bundle.getChildFile ("Contents/Resources").getChildFile (kGuideName);
}

void VlmView::openGuide()
{
    // The platform paths know the bundle's resources folder, which is guideIn's folder in a VST3
    // or macOS bundle; an LV2 bundle has no Contents folder and keeps its resources at its top.
    const auto guide = vlm::platform::paths().bundleResources.getChildFile (kGuideName);
    // The web address is the fallback both for a missing guide and for one that failed to open.
    // The log line records which case it was and is written only on that path; opening the local
    // guide returns before it.
    const auto exists = guide.existsAsFile();
    auto& opener = vlm::platform::opener();
    if (exists && opener.openFile (guide))
        return;
    const juce::String address (VELMORA_GUIDE_ADDRESS);
    const auto opened = opener.openAddress (address);
    vlm::log::write (vlm::settings::guideLogLine (exists, opened, address));
}
