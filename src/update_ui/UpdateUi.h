#pragma once

#include "update_ui/UpdateNotice.h"
#include "update_ui/UpdatePanel.h"
#include "update_ui/WhatsNewPanel.h"
#include "updates/UpdateService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace fwk::update_ui
{

/** The update interface of one main view over the process's update service: it listens to the
    checker and the installer, offers the settings menu's update rows, owns the header notice,
    the update card and the What's New card, and tells its owner what to show through three
    hooks. The owner adds the notice and both cards as hidden children, gives the cards its whole
    area and places the notice in its header. Message thread only. */
class Ui : public fwk::updates::UpdateChecker::Listener, public fwk::updates::PackageInstall::Listener
{
public:
    /** One settings-menu row with a submenu, drawn by the owner like its own setting rows. */
    struct Setting
    {
        juce::String title;
        juce::String value; // the current choice, shown beside the title
        juce::PopupMenu submenu;
    };

    /** Wires the cards' callbacks and listens to the service's checker and installer. */
    explicit Ui (std::shared_ptr<Service> service);

    /** Stops listening, stops an install while the update card shows, turns pending menu actions
        into no-ops, then lets go of the service. */
    ~Ui() override;

    fwk::ui::UpdateNotice notice;
    fwk::ui::UpdatePanel updatePanel;
    fwk::ui::WhatsNewPanel whatsNewPanel;

    /** A sentence for the user; `problem` selects the warning style. */
    std::function<void (const juce::String& text, bool problem)> onMessage;
    /** The update state changed (re-place the notice, refresh the settings badge). */
    std::function<void()> onChanged;
    /** A card was closed (give the keyboard focus back). */
    std::function<void (juce::Component& card)> onPanelClosed;

    /** "Check for Updates…" was chosen and its outcome is still to be told. */
    bool manualCheckPending = false;

    /** "There is a newer version available." (warning colour), opening the update card; empty
        when no newer release is known. */
    std::optional<juce::PopupMenu::Item> topRow();

    /** "Update Check" with "Daily" or "Off"; empty when this build cannot check. */
    std::optional<Setting> setting();

    /** "What's New…", opening the What's New card. */
    juce::PopupMenu::Item whatsNewRow();

    /** "Install Update…" (warning colour) when a newer release is known, else "Check for
        Updates…". */
    juce::PopupMenu::Item checkRow();

    /** Shows the update card for the newer release (nothing when none is known) and re-checks in
        the background when the last success is 600 s old or more and no request is in flight. */
    void openUpdateWindow();

    /** Shows the What's New card for the running version. */
    void openWhatsNew();

    /** What the update card shows now. */
    fwk::ui::UpdatePanel::View view() const;

    /** Tells the user that the running version is the newest. */
    void sayNewest();

    /** Whether the checker knows a newer release (the notice and the settings badge show it). */
    bool newerKnown() const;

    const std::shared_ptr<Service>& getService() const noexcept { return service; }

    void updateCheckChanged() override;
    void installChanged() override;

    /** How long after a successful check opening the card re-checks. */
    static constexpr int64_t recheckAfterSeconds = 600;

private:
    void showCard (juce::Component& card);
    void refreshCard();
    void closeUpdateCard();
    void closed (juce::Component& card);
    void tellOutcome (fwk::updates::UpdateChecker::Status status);
    void message (const juce::String& text, bool problem);

    std::shared_ptr<Service> service;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Ui)
    JUCE_DECLARE_NON_COPYABLE (Ui)
};

/** The What's New card's content for a product: the items of the first release-notes section
    whose heading names the running version (none for a missing or unreadable file or no such
    section) and the link "<site host>/<id>/whats-new". Reads the file. */
fwk::ui::WhatsNewPanel::View whatsNewFor (const Product& product);

} // namespace fwk::update_ui
