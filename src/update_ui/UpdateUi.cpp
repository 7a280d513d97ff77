/*
 * Connects one view's notice and cards to the checker and installer it shares through the service.
 * User actions go out as calls on those two; their changes come back through updateCheckChanged
 * and installChanged, which rebuild the update card's View as a whole while that card is visible.
 * Its visibility therefore doubles as the state "this Ui is following an install". The owner's
 * hooks may destroy the Ui, so code that continues after one checks a weak reference first.
 */
#include "update_ui/UpdateUi.h"

#include "ui_kit/Theme.h"
#include "updates/ReleaseNotes.h"
#include "updates/UpdateSite.h"

namespace fwk::update_ui
{
namespace
{
using Status = fwk::updates::UpdateChecker::Status;
using Stage = fwk::updates::PackageInstall::Stage;

/** Release notes larger than this are not the bundle's: the card shows no items. */
constexpr int64_t maxNotesBytes = 1 << 20;

juce::String withEllipsis (const char* text)
{
    return juce::String (text) + juce::String::fromUTF8 ("\xe2\x80\xa6");
}

juce::String versionText (const fwk::updates::Version& v)
{
    return juce::String (fwk::updates::toString (v));
}

/** A row whose action runs only while the Ui it was made by still exists. */
juce::PopupMenu::Item row (const juce::String& text, Ui& ui, std::function<void (Ui&)> action)
{
    juce::PopupMenu::Item item (text);
    // A menu can outlive the Ui, so the action holds a weak reference and does nothing once the
    // destructor has cleared it.
    item.setAction (
        [weak = juce::WeakReference<Ui> (&ui), action = std::move (action)]
        {
            if (auto* const living = weak.get())
                action (*living);
        });
    return item;
}
} // namespace

Ui::Ui (std::shared_ptr<Service> s)
    : service (std::move (s))
{
    // The release is looked up at the click, so an offer withdrawn since the card opened starts
    // nothing.
    updatePanel.onInstall = [this]
    {
        if (const auto& newer = service->checker->newer())
            service->install->start (*newer);
    };
    updatePanel.onClose = [this] { closeUpdateCard(); };
    whatsNewPanel.onClose = [this]
    {
        whatsNewPanel.setVisible (false);
        closed (whatsNewPanel);
    };
    notice.onClick = [this] { openUpdateWindow(); };

    updatePanel.setVisible (false);
    whatsNewPanel.setVisible (false);
    notice.setVisible (false);

    // Listening starts last, when the callbacks and the initial visibility that the listener
    // methods rely on are in place.
    service->checker->addListener (this);
    service->install->addListener (this);
}

Ui::~Ui()
{
    // Listeners go first, so a change raised by stop() below cannot reach a Ui that is being
    // destroyed. The installer is shared, so a Ui whose card is hidden leaves a running install
    // alone.
    service->checker->removeListener (this);
    service->install->removeListener (this);
    if (updatePanel.isVisible())
        service->install->stop();
    // Cleared before the service goes, because the menu actions use the service once they find the
    // Ui alive.
    masterReference.clear();
    service.reset();
}

bool Ui::newerKnown() const
{
    return service->hasNewer();
}

std::optional<juce::PopupMenu::Item> Ui::topRow()
{
    if (! newerKnown())
        return std::nullopt;
    auto item = row ("There is a newer version available.", *this, [] (Ui& ui) { ui.openUpdateWindow(); });
    item.setColour (fwk::ui::theme::current()->warning);
    return item;
}

std::optional<Ui::Setting> Ui::setting()
{
    const auto& checker = *service->checker;
    if (! checker.isAvailable())
        return std::nullopt;

    const auto automatic = checker.isAutomatic();
    Setting s;
    s.title = "Update Check";
    s.value = automatic ? "Daily" : "Off";
    // Each row carries its own value of `on`, and the tick shows the setting at the time the menu
    // is built.
    for (const auto on : { true, false })
    {
        auto item = row (on ? "Daily" : "Off", *this, [on] (Ui& ui) { ui.service->checker->setAutomatic (on); });
        item.setTicked (on == automatic);
        s.submenu.addItem (std::move (item));
    }
    return s;
}

juce::PopupMenu::Item Ui::whatsNewRow()
{
    return row (withEllipsis ("What's New"), *this, [] (Ui& ui) { ui.openWhatsNew(); });
}

juce::PopupMenu::Item Ui::checkRow()
{
    if (newerKnown())
    {
        auto item = row (withEllipsis ("Install Update"), *this, [] (Ui& ui) { ui.openUpdateWindow(); });
        item.setColour (fwk::ui::theme::current()->warning);
        return item;
    }
    return row (withEllipsis ("Check for Updates"), *this,
                [] (Ui& ui)
                {
                    // Set before the check starts, so that an outcome reported from within
                    // checkNow is still told.
                    ui.manualCheckPending = true;
                    ui.service->checker->checkNow();
                });
}

fwk::ui::UpdatePanel::View Ui::view() const
{
    const auto& install = *service->install;
    const auto& checker = *service->checker;

    fwk::ui::UpdatePanel::View v;
    v.product = service->product.name;
    v.host = service->product.host;
    v.thisVersion = versionText (service->product.version);

    // Once an install has left idle, its own manifest wins over the checker's offer. If 1.4.0 is
    // downloading when 1.5.0 is found, the card goes on describing 1.4.0.
    const auto& release = install.stage() != Stage::idle && install.manifest() ? install.manifest() : checker.newer();
    if (release)
    {
        v.newVersion = versionText (release->version);
        v.notes = release->notes;
    }
    // The card's stage numbers 0 to 4 have to match the values of PackageInstall::Stage;
    // reordering either breaks the card without a compile error.
    v.stage = (int) install.stage();
    v.progress = install.progress();
    v.error = install.message();
    return v;
}

void Ui::showCard (juce::Component& card)
{
    card.repaint();
    card.setVisible (true);
    card.toFront (false);
    // JUCE expects a component to be on screen when it takes the keyboard focus, and the owner's
    // view may be hidden.
    if (card.isShowing())
        card.grabKeyboardFocus();
}

void Ui::refreshCard()
{
    // applyStage reads the stage from the panel's view, so the view has to be replaced first.
    updatePanel.view = view();
    updatePanel.applyStage();
    updatePanel.repaint();
}

void Ui::openUpdateWindow()
{
    auto& checker = *service->checker;
    if (! checker.newer())
        return;

    // Filled before it is shown, because changes that arrive while the card is hidden do not
    // refresh it.
    refreshCard();
    showCard (updatePanel);

    const auto last = checker.lastSuccess();
    // A last success of 0 counts as due. With a success at 1000, opening the card at 1599 does not
    // check again, but at 1600 it does. manualCheckPending stays untouched, so this check does not
    // ask for its outcome to be told.
    if (checker.isAvailable() && ! checker.isChecking() && (last == 0 || checker.now() - last >= recheckAfterSeconds))
        checker.start();
}

void Ui::openWhatsNew()
{
    whatsNewPanel.setView (whatsNewFor (service->product));
    whatsNewPanel.resized();
    showCard (whatsNewPanel);
}

void Ui::closeUpdateCard()
{
    // Hidden before stop(), so that an installChanged it raises returns at once and does not close
    // the card a second time. The owner's hook comes last, as it may destroy this Ui.
    updatePanel.setVisible (false);
    service->install->stop();
    closed (updatePanel);
}

void Ui::closed (juce::Component& card)
{
    if (onPanelClosed)
        onPanelClosed (card);
}

void Ui::message (const juce::String& text, bool problem)
{
    if (onMessage)
        onMessage (text, problem);
}

void Ui::sayNewest()
{
    message (service->product.name + " " + versionText (service->product.version) + " is the newest version", false);
}

void Ui::updateCheckChanged()
{
    // closeUpdateCard and onChanged both run owner hooks, so the reference is tested after each
    // before a member is used.
    const auto weak = juce::WeakReference<Ui> (this);
    auto& checker = *service->checker;
    auto& install = *service->install;

    if (updatePanel.isVisible())
    {
        const auto& newer = checker.newer();
        const auto stage = install.stage();
        // The card stays while there is an offer or an install under way. With no offer, an idle
        // or failed install has nothing left to show or retry, so the card closes.
        if (newer || stage == Stage::downloading || stage == Stage::checking || stage == Stage::installerOpen)
        {
            // A failed install of an older offer is cleared once a different release is offered.
            if (stage == Stage::failed && newer && install.manifest() && install.manifest()->version != newer->version)
                install.reset();
            // Follows the reset above, since view() would otherwise prefer the failed install's
            // manifest to the new offer.
            refreshCard();
        }
        else
        {
            closeUpdateCard();
            if (weak == nullptr)
                return;
            sayNewest();
        }
    }

    if (weak == nullptr)
        return;
    if (onChanged)
        onChanged();

    // A notice that the check is still running leaves the flag set for the next one. The weak
    // reference is tested first because the other conditions read members.
    if (weak != nullptr && manualCheckPending && checker.status() != Status::checking)
    {
        // Cleared before telling, because tellOutcome can open the card and start another check,
        // whose notice would find the flag still set.
        manualCheckPending = false;
        tellOutcome (checker.status());
    }
}

void Ui::tellOutcome (Status status)
{
    const auto site = fwk::updates::siteHost();
    // A found release opens the card in place of a message; idle and checking are no outcomes and
    // stay silent.
    switch (status)
    {
    case Status::upToDate:
        sayNewest();
        break;
    case Status::newerAvailable:
        openUpdateWindow();
        break;
    case Status::unreachable:
        message ("Couldn't reach " + site + " to check for updates", true);
        break;
    case Status::unreadable:
        message ("Couldn't read the update details on " + site, true);
        break;
    case Status::unavailable:
        message ("Updates can't be checked in this build", true);
        break;
    case Status::idle:
    case Status::checking:
        break;
    }
}

void Ui::installChanged()
{
    if (! updatePanel.isVisible())
        return;
    // Without an offer a retry could not start, as onInstall needs one, so the failed card closes.
    if (service->install->stage() == Stage::failed && ! service->checker->newer())
    {
        const auto weak = juce::WeakReference<Ui> (this);
        closeUpdateCard();
        if (weak != nullptr)
            sayNewest();
        return;
    }
    refreshCard();
}

fwk::ui::WhatsNewPanel::View whatsNewFor (const Product& product)
{
    fwk::ui::WhatsNewPanel::View v;
    v.product = product.name;
    v.version = versionText (product.version);
    v.link = fwk::updates::siteHost() + "/" + product.id + "/whats-new";

    const auto& file = product.releaseNotes;
    // The size is tested before the file is loaded. A missing file or one over 1,048,576 bytes
    // still gives a card with its link.
    if (! file.existsAsFile() || file.getSize() > maxNotesBytes)
        return v;
    for (const auto& section : fwk::updates::parseReleaseNotes (file.loadFileAsString()))
    {
        const auto heading = fwk::updates::detail::headingVersion (section.heading);
        // Versions are compared as parsed values, and headings that name none are passed over.
        if (heading && *heading == product.version)
        {
            v.notes = section.items;
            break;
        }
    }
    return v;
}

} // namespace fwk::update_ui
