/*
 * Shows a view at a chosen zoom and moves it between the host's window and a full-screen window.
 * The view keeps its base size and resized() scales it by a transform, so zooming here means
 * resizing the editor. The view shown is ownView or, for another processor copy, otherView; in
 * full screen it lives in the other window while the editor holds a small bar and barZoom keeps
 * the zoom. sizingItself and sizes separate the editor's own resizes from those of the host and
 * the user. Full screen ends in two steps: leave() first, then a posted finishFullScreen().
 */
#include "editor/VlmEditor.h"

#include "editor/EditorZoom.h"
#include "editor/MouseHeld.h"
#include "model/VlmLog.h"
#include "platform/Displays.h"
#include "platform/HostClock.h"
#include "platform/WindowLayer.h"
#include "ui_kit/Theme.h"

#include <algorithm>
#include <cmath>

namespace zoom = vlm::editor_zoom;

VlmEditor::PressPlaces::PressPlaces (juce::Component& editor)
{
    juce::Component::SafePointer<juce::Component> safe (&editor);
    handle = vlm::ui::repairPressPlaces (
        [safe]() -> void*
        {
            // The editor may be gone or not yet in a window when this is called; the answer is
            // then null.
            if (auto* c = safe.getComponent())
                if (auto* peer = c->getPeer())
                    return peer->getNativeHandle();
            return nullptr;
        });
}

VlmEditor::PressPlaces::~PressPlaces()
{
    stop();
}

void VlmEditor::PressPlaces::stop()
{
    // The editor's destructor calls stop() before this object's own destructor does; the flag lets
    // only the first call through.
    if (! running)
        return;
    running = false;
    vlm::ui::stopRepairingPressPlaces (handle);
}

//==============================================================================
VlmEditor::VlmEditor (VlmProcessor& copy)
    : juce::AudioProcessorEditor (copy)
    , processor (copy)
    , ownView (copy)
    , places (*this)
{
    addAndMakeVisible (ownView);

    auto& screens = vlm::platform::displays();
    const auto opening = zoom::opening (processor.getEditorZoom(), screens.all(), screens.primary());

    // Raised over both calls because setting the limits can itself resize the editor. sizeItself()
    // puts back the value it found, which is true here.
    sizingItself = true;
    makeResizable();
    sizeItself (zoom::scaled (baseWidth, opening), zoom::scaled (baseHeight, opening));
    sizingItself = false;

    hookUp (ownView);
    VlmProcessor::watchCopies (this);
}

VlmEditor::~VlmEditor()
{
    // Ends the notices of closing copies first. The full-screen window goes next, while the view
    // it shows still exists, and only then the other view.
    VlmProcessor::unwatchCopies (this);
    fullScreen.reset();
    if (otherView != nullptr)
    {
        otherView->processor.endOpenSteps();
        otherView.reset();
    }
    processor.endOpenSteps();
    places.stop();
    bar.reset();
}

void VlmEditor::makeResizable()
{
    setResizable (true, true);
    // The fixed ratio leaves the zoom as the only freedom; the limits are the base size at the
    // lowest and highest zoom.
    getConstrainer()->setFixedAspectRatio ((double) baseWidth / (double) baseHeight);
    setResizeLimits (zoom::scaled (baseWidth, zoomLimits[0]), zoom::scaled (baseHeight, zoomLimits[0]),
                     zoom::scaled (baseWidth, zoomLimits[1]), zoom::scaled (baseHeight, zoomLimits[1]));
}

void VlmEditor::sizeItself (int width, int height)
{
    const juce::ScopedValueSetter<bool> own (sizingItself, true);
    setSize (width, height);
    // Records the size read back from the editor, not the one asked for.
    sizes.opened (getWidth(), getHeight());
}

void VlmEditor::restoreOpeningSizeLater()
{
    // Not from inside this resize: the host's wrapper is sizing the editor to fit itself and would
    // not pass a size the editor sets now on to the host's window.
    juce::Component::SafePointer<VlmEditor> safe (this);
    juce::MessageManager::callAsync (
        [safe]
        {
            // Tested again when the message runs: by then the editor may be deleted or in full
            // screen, or the restore already taken.
            if (safe == nullptr || safe->bar != nullptr || ! safe->sizes.takeRestore())
                return;
            safe->sizeItself (safe->sizes.openingWidth(), safe->sizes.openingHeight());
        });
}

void VlmEditor::paintOverChildren (juce::Graphics&)
{
    // Draws nothing; it only tells sizes that the window has been painted, which decides how later
    // sizes are judged.
    sizes.painted();
}

float VlmEditor::currentZoom() const
{
    // While the bar is there the editor's width is the bar's and says nothing about the view's
    // zoom.
    return bar != nullptr ? barZoom : (float) getWidth() / (float) baseWidth;
}

void VlmEditor::hookUp (VlmView& view)
{
    // The hooks that need the editor hold a weak pointer. Once it is gone they do nothing or
    // answer with a default, such as zoom 1.
    juce::Component::SafePointer<VlmEditor> safe (this);
    auto& s = view.sizer;
    s.getZoom = [safe] { return safe != nullptr ? safe->currentZoom() : 1.0f; };
    s.fitZoom = []
    {
        auto& screens = vlm::platform::displays();
        return zoom::fit (screens.underMouse(), screens.primary());
    };
    s.setZoom = [safe] (float z)
    {
        if (safe != nullptr)
            safe->setZoom (z);
    };
    s.zoomLimits[0] = zoomLimits[0];
    s.zoomLimits[1] = zoomLimits[1];
    s.isFullScreen = [safe] { return safe != nullptr && safe->fullScreen != nullptr; };
    s.setFullScreen = [safe] (bool on)
    {
        if (safe != nullptr)
            safe->setFullScreen (on);
    };
    s.maxZoom = [safe]
    {
        // In full screen the highest zoom is the one that fits that window, within the general
        // limits.
        if (safe != nullptr && safe->fullScreen != nullptr)
            return zoom::clamp (safe->fullScreen->fitZoom());
        return zoom::kHighest;
    };
    // Stays this editor's own processor even when the view shows another copy.
    s.homeCopy = &processor;
    s.showCopy = [safe] (VlmProcessor& copy)
    {
        if (safe != nullptr)
            safe->showCopy (copy);
    };
}

void VlmEditor::resized()
{
    const auto width = getWidth(), height = getHeight();
    if (bar != nullptr)
    {
        if (width >= 1)
        {
            // The bar is laid out at its fixed width and scaled. Rounding its height up makes it
            // cover the editor: at scale 1.5 a height of 100 gives 67, drawn as 100.5.
            const auto s = (float) width / (float) vlm::ui::FullScreenBar::kWidth;
            bar->setBounds (0, 0, vlm::ui::FullScreenBar::kWidth, (int) std::ceil ((float) height / s));
            bar->setTransform (juce::AffineTransform::scale (s));
        }
        return;
    }
    auto& shown = shownView();
    // A view that is in the full-screen window is not laid out here.
    if (shown.getParentComponent() == this)
    {
        shown.setBounds (0, 0, baseWidth, baseHeight);
        // The larger ratio wins, so when rounding makes the two differ the view still covers the
        // whole editor.
        shown.setTransform (juce::AffineTransform::scale (
            std::max ((float) width / (float) baseWidth, (float) height / (float) baseHeight)));
    }
    if (sizingItself)
        return;
    // Inside a host, a size given before the window was first painted is the host's or the window
    // manager's first layout, never the user's choice.
    const auto hosted = getParentComponent() != nullptr || getPeer() != nullptr;
    const auto verdict = sizes.sized (width, height, hosted);
    if (verdict == zoom::SizeChoice::Verdict::restore)
        restoreOpeningSizeLater();
    // Only a size judged as the user's choice is stored.
    if (verdict == zoom::SizeChoice::Verdict::keep)
    {
        const auto z = (float) width / (float) baseWidth;
        processor.setEditorZoom (z);
        if (fullScreen != nullptr)
            fullScreen->setZoom (z);
    }
}

void VlmEditor::setZoom (float wanted)
{
    const auto z = zoom::clamp (wanted);
    if (bar != nullptr)
    {
        // The editor shows only the bar here, so the zoom goes to barZoom and the bar is resized
        // to match.
        barZoom = z;
        processor.setEditorZoom (z);
        sizeBar();
    }
    else
    {
        // The user's own choice, stored even before the window has been painted.
        sizes.chose();
        const auto before = getBounds();
        sizeItself (zoom::scaled (baseWidth, z), zoom::scaled (baseHeight, z));
        // The zoom stored is the one the whole-pixel width really gives, and only when the bounds
        // changed.
        if (getBounds() != before)
            processor.setEditorZoom ((float) getWidth() / (float) baseWidth);
    }
    if (fullScreen != nullptr)
        fullScreen->setZoom (z);
}

void VlmEditor::copyGoing (VlmProcessor& closing)
{
    // The other view refers to the closing processor, so it is replaced by the editor's own view
    // before that processor goes.
    if (otherView != nullptr && &otherView->processor == &closing)
        showCopy (processor);
}

void VlmEditor::showCopy (VlmProcessor& copy)
{
    auto& shown = shownView();
    if (&copy == &shown.processor)
        return;
    if (&copy != &processor)
    {
        // Only the address is compared; a copy no longer in the list is ignored.
        const auto all = VlmProcessor::everyCopy();
        if (std::find (all.begin(), all.end(), &copy) == all.end())
            return;
    }

    // Open undo steps and the tempo card belong to the copy being left, so they are closed before
    // the switch.
    shown.processor.endOpenSteps();
    shown.tempoCard->close (true);

    std::unique_ptr<VlmView> made;
    VlmView* next = &ownView;
    if (&copy != &processor)
    {
        made = std::make_unique<VlmView> (copy);
        hookUp (*made);
        next = made.get();
    }
    next->claimUndoView();

    if (fullScreen != nullptr)
        fullScreen->setView (*next);
    else
    {
        removeChildComponent (&shown);
        shown.setTransform ({});
        // Order 0 puts the view behind the editor's other children, such as the corner resizer.
        addAndMakeVisible (*next, 0);
    }
    // Destroys the previous other view, which by now no window shows. Going back to the own view
    // leaves this null.
    otherView = std::move (made);
    // The editor's size has not changed, so the new view must be laid out by hand.
    resized();
}

void VlmEditor::showBar()
{
    // Must come before the bar exists and the editor shrinks to it, while the width still tells
    // the zoom.
    barZoom = (float) getWidth() / (float) baseWidth;
    bar = std::make_unique<vlm::ui::FullScreenBar>();
    juce::Component::SafePointer<VlmEditor> safe (this);
    bar->onExit = [safe]
    {
        if (safe != nullptr && safe->fullScreen != nullptr)
            safe->fullScreen->leave();
    };
    addAndMakeVisible (*bar);
    setResizable (false, false);
    getConstrainer()->setFixedAspectRatio (0.0);
    sizeBar();
}

void VlmEditor::sizeBar()
{
    const auto width = zoom::scaled (vlm::ui::FullScreenBar::kWidth, barZoom);
    const auto height = std::max (80, zoom::scaled (48, barZoom));
    // Equal lower and upper limits lock the size; the ratio was released in showBar() because the
    // bar has its own shape.
    setResizeLimits (width, height, width, height);
    setSize (width, height);
    // setSize() lays out only on a change, but a new bar needs its bounds in any case.
    resized();
}

void VlmEditor::setFullScreen (bool on)
{
    if (! on)
    {
        // Only starts the exit; onLeft later posts finishFullScreen(), which restores the editor.
        if (fullScreen != nullptr)
            fullScreen->leave();
        return;
    }
    if (fullScreen != nullptr)
        return;
    auto& screens = vlm::platform::displays();
    auto display = screens.underMouse();
    if (! display)
        display = screens.primary();
    if (! display)
        return;

    auto& shown = shownView();
    shown.claimUndoView();
    removeChildComponent (&shown);
    shown.setTransform ({});

    fullScreen = std::make_unique<vlm::ui::FullScreenWindow> (shown, baseWidth, baseHeight,
                                                              fwk::ui::theme::current()->backdropTop);
    // Read before showBar(), which changes the editor's width.
    fullScreen->setZoom ((float) getWidth() / (float) baseWidth);
    showBar();

    // While notes are being played, a click does not take the keyboard from the host.
    auto* port = processor.getSharedPort();
    fullScreen->setKeysWaitWhile (
        [port]
        {
            if (port == nullptr)
                return false;
            const auto now = (uint64_t) vlm::hostNowNs();
            const auto heldUntil = port->notesHeldUntilNs.load (std::memory_order_relaxed);
            const auto lastNoteOn = port->lastNoteOnNs.load (std::memory_order_relaxed);
            // Times are in nanoseconds. Keys wait while notes are held, but at most 5 s after the
            // last note-on: with one at 10 s and notes held until 20 s, the wait ends at 15 s.
            return now < heldUntil && now < lastNoteOn + 5'000'000'000ull;
        });

    juce::Component::SafePointer<VlmEditor> safe (this);
    fullScreen->onLeft = [safe]
    {
        // The window is never deleted from inside its own callback.
        juce::MessageManager::callAsync (
            [safe]
            {
                if (safe != nullptr)
                    safe->finishFullScreen();
            });
    };
    fullScreen->onTrace = [] (const juce::String&) {};
    fullScreen->mouseHeld = [] { return vlm::ui::mouseButtonHeld(); };
    fullScreen->onCommandKey = [safe] (const juce::KeyPress& key)
    {
        if (safe != nullptr)
            safe->shownView().lane.say (key.getTextDescriptionWithIcons() + " didn't reach MainStage. Press it again.",
                                        true);
    };
    resized();
    // Entered last, when the hooks are set and the view has left the editor.
    fullScreen->enter (display->total, display->user);
}

void VlmEditor::finishFullScreen()
{
    // A second posted call finds no window and does nothing.
    if (fullScreen == nullptr)
        return;
    fullScreen.reset();
    if (bar != nullptr)
        removeChildComponent (bar.get());
    // The bar must be gone before the sizing below, or resized() would lay out the bar and not the
    // view.
    bar.reset();
    addAndMakeVisible (shownView(), 0);

    sizingItself = true;
    makeResizable();
    const auto z = zoom::clamp (barZoom);
    sizeItself (zoom::scaled (baseWidth, z), zoom::scaled (baseHeight, z));
    sizingItself = false;
    // Lays out the returned view even if the size did not change.
    resized();
    vlm::log::write ("Full screen: off");
}
