#include "editor/VlmView.h"

#include "consoles/DeskTable.h"
#include "engine/SharedMidiPort.h"
#include "model/Preferences.h"
#include "processor/VlmProcessor.h"
#include "state/Settings.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/ShowMenuFrom.h"

// The footer's port menu and the concert's console menu. The destination list is a snapshot
// taken when a menu is built: a destination that goes away while the menu is open is still
// chosen by its name and id, and the status sentence says it is unavailable until it returns.

namespace vlm::ui
{
namespace
{
using Weak = juce::Component::SafePointer<VlmView>;

/** An item whose action reaches the view only while the view still exists. */
juce::PopupMenu::Item viewItem (const juce::String& text, bool ticked, VlmView& view,
                                std::function<void (VlmView&)> action)
{
    juce::PopupMenu::Item item (text);
    item.setTicked (ticked);
    item.setAction (
        [weak = Weak (&view), action = std::move (action)]
        {
            if (auto* v = weak.getComponent())
                action (*v);
        });
    return item;
}

/** Every destination, the current one ticked; a current port that is not listed now is shown
    ticked and disabled at the end, so the user sees what is chosen but cannot choose it again. */
void addPortChoices (juce::PopupMenu& menu, const vlm::PortRef& current,
                     const std::function<void (const vlm::PortRef&)>& onChoose)
{
    const auto list = vlm::SharedMidiPort::destinations();
    const auto k = vlm::SharedMidiPort::indexIn (list, current);
    if (! list.empty() || current.name.isNotEmpty())
        menu.addSeparator();
    for (size_t i = 0; i < list.size(); ++i)
    {
        juce::PopupMenu::Item item (list[i].label);
        item.setTicked ((int) i == k);
        item.setAction ([onChoose, ref = vlm::PortRef { list[i].name, list[i].uniqueId }] { onChoose (ref); });
        menu.addItem (std::move (item));
    }
    if (k == -1 && current.name.isNotEmpty())
        menu.addItem (juce::PopupMenu::Item (current.name).setEnabled (false).setTicked (true));
}

/** The console's row in the table, or nullptr for none. */
const vlm::desks::Desk* deskAt (int index)
{
    return index >= 0 && index < vlm::desks::kNumDesks ? &vlm::desks::kDesks[(size_t) index] : nullptr;
}

/** The makers in the order in which they first appear in the table. */
juce::StringArray makers()
{
    juce::StringArray all;
    for (const auto& desk : vlm::desks::kDesks)
        all.addIfNotAlreadyThere (juce::String::fromUTF8 (desk.maker));
    return all;
}
} // namespace
} // namespace vlm::ui

void VlmView::fillOutputPortMenu (juce::PopupMenu& menu)
{
    const auto current = processor.getOutputPortRef();
    fwk::ui::addMenuHeader (menu, "Port Sends To");
    menu.addItem (vlm::ui::viewItem ("Velmora port", current.name.isEmpty(), *this,
                                     [] (VlmView& v) { v.outputPortChosen ({}); }));
    vlm::ui::addPortChoices (menu, current,
                             [weak = vlm::ui::Weak (this)] (const vlm::PortRef& ref)
                             {
                                 if (auto* v = weak.getComponent())
                                     v->outputPortChosen (ref);
                             });
}

void VlmView::showOutputPortMenu()
{
    juce::PopupMenu menu;
    fillOutputPortMenu (menu);
    // The menu drops from the PORT segment.
    const auto area = outputMode.localAreaToGlobal (outputMode.segment (0).getSmallestIntegerContainer());
    vlm::ui::showMenuFrom (outputMode, std::move (menu),
                           juce::PopupMenu::Options().withTargetComponent (&outputMode).withTargetScreenArea (area),
                           {});
}

void VlmView::outputPortChosen (const vlm::PortRef& ref)
{
    processor.setOutputPort (ref.name, ref.uniqueId);
    pollNow();
}

void VlmView::addDeskMenus (juce::PopupMenu& menu)
{
    const auto d = processor.getDeskIndex();
    const auto* desk = vlm::ui::deskAt (d);

    juce::PopupMenu consoles;
    consoles.addItem (vlm::ui::viewItem ("None", desk == nullptr, *this, [] (VlmView& v) { v.deskChosen (-1); }));
    for (const auto& maker : vlm::ui::makers())
    {
        juce::PopupMenu models;
        bool holdsChosen = false;
        for (int i = 0; i < vlm::desks::kNumDesks; ++i)
        {
            const auto& row = vlm::desks::kDesks[(size_t) i];
            if (juce::String::fromUTF8 (row.maker) != maker)
                continue;
            holdsChosen = holdsChosen || i == d;
            models.addItem (vlm::ui::viewItem (juce::String::fromUTF8 (row.model), i == d, *this,
                                               [i] (VlmView& v) { v.deskChosen (i); }));
        }
        consoles.addSubMenu (maker, models, true, nullptr, holdsChosen);
    }
    const auto title = desk != nullptr
                           ? juce::String::fromUTF8 (desk->maker) + " " + juce::String::fromUTF8 (desk->model)
                           : juce::String ("None");
    menu.addSubMenu ("Console: " + title, consoles, true);

    const auto channel = processor.getDeskChannel();
    juce::PopupMenu channels;
    if (desk != nullptr)
        for (int n = 1; n <= desk->lastChannel; ++n)
            channels.addItem (vlm::ui::viewItem (juce::String (n), n == channel, *this,
                                                 [n] (VlmView& v) { v.deskChannelChosen (n); }));
    menu.addSubMenu ("Console's MIDI channel: " + juce::String (channel), channels, desk != nullptr);

    const auto port = processor.getDeskPortRef();
    juce::PopupMenu sendTo;
    sendTo.addItem (
        vlm::ui::viewItem ("OUTPUT", port.name.isEmpty(), *this, [] (VlmView& v) { v.deskPortChosen ({}); }));
    vlm::ui::addPortChoices (sendTo, port,
                             [weak = vlm::ui::Weak (this)] (const vlm::PortRef& ref)
                             {
                                 if (auto* v = weak.getComponent())
                                     v->deskPortChosen (ref);
                             });
    const auto sendsTo = port.name.isNotEmpty() ? vlm::SharedMidiPort::labelOf (port) : juce::String ("OUTPUT");
    menu.addSubMenu ("Send to: " + sendsTo, sendTo, desk != nullptr);

    // The setting belongs to the user, not to the view: the flip happens even when the view has
    // gone by the time it is chosen.
    juce::PopupMenu::Item controls ("This device controls the console");
    controls.setEnabled (desk != nullptr);
    controls.setTicked (vlm::mac::sendsToDesk.load());
    controls.setAction (
        [weak = vlm::ui::Weak (this)]
        {
            vlm::mac::setSendsToDesk (! vlm::mac::sendsToDesk.load());
            if (auto* v = weak.getComponent())
                v->pollNow();
        });
    menu.addItem (std::move (controls));
}

void VlmView::showConsoleMenu()
{
    juce::PopupMenu menu;
    addDeskMenus (menu);
    vlm::ui::showMenuFrom (consoleChip, std::move (menu), juce::PopupMenu::Options().withTargetComponent (&consoleChip),
                           {});
}

void VlmView::showDeskMenu (juce::Component& target)
{
    juce::PopupMenu menu;
    addDeskMenus (menu);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target));
}

void VlmView::deskChosen (int console)
{
    processor.setDesk (console);
    deskPickerFollowCopy();
    pollNow();
}

void VlmView::deskChannelChosen (int channel)
{
    processor.setDeskChannel (channel);
    deskPickerFollowCopy();
    pollNow();
}

void VlmView::deskPortChosen (const vlm::PortRef& ref)
{
    processor.setDeskPort (ref.name, ref.uniqueId);
    pollNow();
}
