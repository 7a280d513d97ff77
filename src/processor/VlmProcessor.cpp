#include "processor/VlmProcessor.h"

#include "model/Parameters.h"
#include "processor/CopyRegistry.h"
#include "processor/CopyTicker.h"
#include "processor/Version.h"
#include "model/VlmLog.h"
#include "state/Settings.h"
#include "updates/ReportSender.h"
#include "updates/UpdateService.h"

#include <algorithm>

namespace
{
std::atomic<bool> loadLogged { false };
std::atomic<bool> offLogged { false };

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

    for (int slot = 0; slot < vlm::kMaxSlots; ++slot)
        slotWriters.setToken (slot, slotWriters.drawToken());

    // The port's retry dither differs per copy, so that held messages of several copies are
    // retried on different blocks.
    portHold.seed ((uint32_t) (reinterpret_cast<uintptr_t> (this) >> 4));

    portHolder = vlm::SharedMidiPort::acquire();
    sharedPort = portHolder.get();
    sharedPort->attach (portQueue);

    updates = vlm::updates::shared();
    reports = vlm::reports::shared();
    followConcertDesk();
    ticker = std::make_unique<Ticker> (*this);
    ticker->startTimerHz (kTimerHz);

    auto& reg = vlm::copyRegistry();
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

    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        parameterChanges.byIndex.emplace_back (
            ranged, ranged != nullptr ? treeState.getRawParameterValue (ranged->paramID) : nullptr);
    }
}

VlmProcessor::~VlmProcessor()
{
    closing.store (true, std::memory_order_release);
    removeListener (&parameterChanges);

    bool anyWatcher = false;
    {
        auto& reg = vlm::copyRegistry();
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

void VlmProcessor::flushStateChanged()
{
    if (closing.load (std::memory_order_acquire))
        return;
    if (stateChanged.exchange (false, std::memory_order_acq_rel))
        updateHostDisplay (ChangeDetails().withProgramChanged (true).withNonParameterStateChanged (true));
}

namespace
{
// Constant-initialised, so a maker installed during static initialisation is never lost.
constinit std::atomic<VlmProcessor::EditorMaker> editorMaker { nullptr };
} // namespace

void VlmProcessor::setEditorMaker (EditorMaker maker) noexcept
{
    editorMaker.store (maker, std::memory_order_release);
}

juce::AudioProcessorEditor* VlmProcessor::createEditor()
{
    const auto maker = editorMaker.load (std::memory_order_acquire);
    return maker != nullptr ? maker (*this) : nullptr;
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
