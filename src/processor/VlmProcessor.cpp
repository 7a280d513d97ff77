#include "processor/VlmProcessor.h"

#include "editor/VlmEditor.h"
#include "processor/Parameters.h"
#include "processor/Version.h"
#include "processor/VlmLog.h"
#include "state/Settings.h"
#include "updates/UpdateService.h"

#include <algorithm>

namespace
{
// The registry of live copies and of the watchers that want to hear when one closes. Made on
// first use and kept until the plug-in is unloaded.
struct Registry
{
    std::mutex copiesLock;
    std::vector<VlmProcessor*> copyList;
    std::vector<VlmProcessor::CopyWatcher*> watcherList;
};

Registry& registry()
{
    static auto* const instance = new Registry(); // never destroyed: copies may close during unload
    return *instance;
}

std::atomic<bool> loadLogged { false };
std::atomic<bool> offLogged { false };
std::atomic<bool> namedLogged { false };

bool takeOnce (std::atomic<bool>& flag)
{
    return ! flag.exchange (true);
}

juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& spec : vlm::parameterSpecs())
        layout.add (fwk::params::makeParameter (spec));
    return layout;
}
} // namespace

//==============================================================================
class VlmProcessor::Ticker : public juce::Timer
{
public:
    explicit Ticker (VlmProcessor& p)
        : owner (&p)
    {
    }

    void timerCallback() override
    {
        const std::lock_guard<std::mutex> lock (ownerLock);
        if (owner != nullptr)
            owner->timerCallback();
    }

    /** After this returns no tick runs on the owner: a running one has finished. */
    void detach()
    {
        const std::lock_guard<std::mutex> lock (ownerLock);
        owner = nullptr;
    }

private:
    std::mutex ownerLock;
    VlmProcessor* owner;
};

//==============================================================================
VlmProcessor::VlmProcessor()
    : juce::AudioProcessor (BusesProperties())
    , treeState (*this, nullptr, "Velmora", makeLayout())
{
    // The tree state's own timer only mirrors into its value tree the parameters whose change
    // it was told of, which copyState does too; neither sees the quiet writes, which never tell
    // the parameters' listeners: the state save writes those values itself (writeLiveValues).
    // Left running, the timer would have the same gap as any framework timer when a copy closes
    // off the message thread (stopTimer does not wait for a tick already running), so it is
    // stopped before it can first fire.
    ((juce::Timer&) treeState).stopTimer();

    slotStore.setVoiceMemory (&scheduler.voiceMemory());

    static std::once_flag settingsRead;
    std::call_once (settingsRead, [] { vlm::mac::load(); });

    if (takeOnce (loadLogged))
        vlm::log::write (juce::String ("Velmora ") + vlm::kVersion + " loaded: " + vlm::log::where());

    cacheParameters();
    addListener (&parameterChanges);
    steppedEcho = std::make_unique<vlm::SteppedEcho> (*this);

    for (int slot = 0; slot < vlm::kMaxSlots; ++slot)
        slotWriters.setToken (slot, slotWriters.drawToken());

    // The port's retry dither differs per copy, so that held messages of several copies are
    // retried on different blocks.
    portHold.seed ((uint32_t) (reinterpret_cast<uintptr_t> (this) >> 4));

    portHolder = vlm::SharedMidiPort::acquire();
    sharedPort = portHolder.get();
    sharedPort->attach (portQueue);

    updates = vlm::updates::shared();
    followConcertDesk();
    ticker = std::make_unique<Ticker> (*this);
    ticker->startTimerHz (kTimerHz);

    auto& reg = registry();
    const std::lock_guard<std::mutex> lock (reg.copiesLock);
    reg.copyList.push_back (this);
}

void VlmProcessor::cacheParameters()
{
    for (int slot = 0; slot < vlm::kMaxSlots; ++slot)
    {
        for (int f = 0; f < vlm::kNumFields; ++f)
        {
            const auto id = vlm::paramId (slot, (vlm::Field) f);
            slotValues[(size_t) slot][(size_t) f] = treeState.getRawParameterValue (id);
            slotParams[(size_t) slot][(size_t) f] = treeState.getParameter (id);
            jassert (slotValues[(size_t) slot][(size_t) f] != nullptr);
        }
    }
    outputValue = treeState.getRawParameterValue ("output");
    outputParam = treeState.getParameter ("output");
    thruValue = treeState.getRawParameterValue ("thru");
    thruParam = treeState.getParameter ("thru");
}

VlmProcessor::~VlmProcessor()
{
    closing.store (true, std::memory_order_release);
    removeListener (&parameterChanges);

    bool anyWatcher = false;
    {
        auto& reg = registry();
        const std::lock_guard<std::mutex> lock (reg.copiesLock);
        reg.copyList.erase (std::remove (reg.copyList.begin(), reg.copyList.end(), this), reg.copyList.end());
        anyWatcher = ! reg.watcherList.empty();
    }

    auto* const messageManager = juce::MessageManager::getInstanceWithoutCreating();
    const bool onMessageThread = messageManager != nullptr && messageManager->isThisTheMessageThread();

    if (onMessageThread || messageManager == nullptr)
    {
        if (anyWatcher)
            tellWatchers();
    }
    else
    {
        if (takeOnce (offLogged))
            vlm::log::write ("a copy closed off the main thread");
        if (anyWatcher)
        {
            const juce::MessageManagerLock mmLock;
            tellWatchers();
        }
    }

    // juce::Timer::stopTimer does not wait for a tick already running on the message thread.
    // Detaching waits for such a tick and keeps any later one off this copy; the timer object
    // itself is deleted on the message thread, after any tick that is still unwinding.
    ticker->detach();
    ticker->stopTimer();
    if (onMessageThread || messageManager == nullptr)
        ticker.reset();
    else
        juce::MessageManager::callAsync ([t = std::shared_ptr<Ticker> (std::move (ticker))] {});

    // The send thread lets go of the pool and the queue before these return.
    if (portHolder != nullptr)
    {
        portHolder->setHandoffs (portQueue, nullptr);
        portHolder->detach (portQueue);
    }

    if (! onMessageThread && messageManager != nullptr && updates != nullptr)
    {
        // The service's last release, and with it its closing, belongs on the message thread:
        // the reference moves into the call, so this thread keeps none that it could drop last.
        juce::MessageManager::callAsync ([held = std::move (updates)]() mutable { held.reset(); });

        if (auto* const hook = afterServiceHandOff.load())
            hook();
    }
    updates.reset();
    sharedPort = nullptr;
    portHolder.reset(); // the last holder's release closes the port
}

void VlmProcessor::tellWatchers()
{
    std::vector<CopyWatcher*> told;
    auto& reg = registry();

    for (;;)
    {
        CopyWatcher* next = nullptr;
        {
            const std::lock_guard<std::mutex> lock (reg.copiesLock);
            for (auto* watcher : reg.watcherList)
            {
                if (std::find (told.begin(), told.end(), watcher) == told.end())
                {
                    next = watcher;
                    break;
                }
            }
        }
        if (next == nullptr)
            return;

        told.push_back (next);
        next->copyGoing (*this);
    }
}

//==============================================================================
std::vector<VlmProcessor*> VlmProcessor::everyCopy()
{
    auto& reg = registry();
    const std::lock_guard<std::mutex> lock (reg.copiesLock);
    return reg.copyList;
}

void VlmProcessor::watchCopies (CopyWatcher* watcher)
{
    auto& reg = registry();
    const std::lock_guard<std::mutex> lock (reg.copiesLock);
    if (std::find (reg.watcherList.begin(), reg.watcherList.end(), watcher) == reg.watcherList.end())
        reg.watcherList.push_back (watcher);
}

void VlmProcessor::unwatchCopies (CopyWatcher* watcher)
{
    auto& reg = registry();
    const std::lock_guard<std::mutex> lock (reg.copiesLock);
    reg.watcherList.erase (std::remove (reg.watcherList.begin(), reg.watcherList.end(), watcher),
                           reg.watcherList.end());
}

//==============================================================================
juce::String VlmProcessor::getCopyName() const
{
    {
        const std::lock_guard<std::mutex> lock (copyNameLock);
        if (givenName.isNotEmpty())
            return givenName;
        if (placeName.isNotEmpty())
            return placeName;
    }
    return getPresetName();
}

juce::String VlmProcessor::getGivenName() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return givenName;
}

juce::String VlmProcessor::getPlaceName() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return placeName;
}

bool VlmProcessor::hostHasNamedStrip() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return stripNamed;
}

bool VlmProcessor::userHasNamedCopy() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return copyNamed;
}

void VlmProcessor::setGivenName (const juce::String& name)
{
    {
        const std::lock_guard<std::mutex> lock (copyNameLock);
        givenName = name.trim().substring (0, 40);
        copyNamed = true;
    }
    markStateChanged();
}

juce::String VlmProcessor::getPresetName() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return presetName;
}

void VlmProcessor::updateTrackProperties (const TrackProperties& properties)
{
    const auto name = properties.name.trim().substring (0, 200);
    if (name.isEmpty())
        return;

    {
        const std::lock_guard<std::mutex> lock (copyNameLock);
        placeName = name;
        stripNamed = true;
    }
    if (takeOnce (namedLogged))
        vlm::log::write ("the host named a copy's strip");
}

void VlmProcessor::flushStateChanged()
{
    if (closing.load (std::memory_order_acquire))
        return;
    if (stateChanged.exchange (false, std::memory_order_acq_rel))
        updateHostDisplay (ChangeDetails().withProgramChanged (true).withNonParameterStateChanged (true));
}

juce::AudioProcessorEditor* VlmProcessor::createEditor()
{
    return new VlmEditor (*this);
}

void VlmProcessor::timerCallback()
{
    if (closing.load (std::memory_order_acquire))
        return;

    followConsoleOnTick();

    // Host automation reaches the parameters on the render thread; what the host should read
    // back is told here.
    steppedEcho->echo();

    if (poolWanted.exchange (false))
    {
        // The block asks for a hand-off pool; it is made only for a named destination.
        const std::lock_guard<std::recursive_mutex> state (stateLock);
        const std::lock_guard<std::mutex> refs (portRefLock);

        if (routeRef.name.isNotEmpty())
            makePoolLocked (deskIndex.load() != -1 && deskSlots.load());
    }
}

void VlmProcessor::setSlotCount (int count)
{
    {
        const std::lock_guard<std::recursive_mutex> lock (stateLock);
        slotCount.store (juce::jlimit (1, vlm::kMaxSlots, count), std::memory_order_release);
        slotWriters.countParamWrite(); // the render thread rebuilds its trigger table

        // Steps recorded against the old count could not be applied to the new one.
        const std::lock_guard<std::mutex> slots (slotLock);
        undoSessions.clearHistory();
    }
    markStateChanged();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VlmProcessor();
}
