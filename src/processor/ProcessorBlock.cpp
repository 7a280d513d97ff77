// The host's render-thread entries of a copy: the block, the bypassed block, prepareToPlay and
// reset. Nothing here allocates, locks, logs or waits; every table is inside the processor.

#include "consoles/DeskTable.h"
#include "engine/PacingGap.h"
#include "platform/HostClock.h"
#include "processor/VlmProcessor.h"
#include "model/Preferences.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint64_t kGapStopNs = 1000000000;    // a host silent this long has stopped playing us
constexpr uint64_t kPortSmoothingNs = 5000000; // port time lines within 5 ms are joined
constexpr uint64_t kMinNotesHeldNs = 150000000;
constexpr double kPortGapMs = 10.0;
constexpr int kHandOffBudget = 8192; // events a block may render ahead for hand-offs
constexpr int kMaxHandOffs = 16;     // hand-offs a block may make

uint64_t hostNow() noexcept
{
    const auto now = vlm::hostNowNs();
    return now > 0 ? static_cast<uint64_t> (now) : 0;
}
} // namespace

//==============================================================================
void VlmProcessor::adoptHandoffPool() noexcept
{
    handoffPool = poolForAudio.load (std::memory_order_acquire);
    scheduler.setHandoffPool (handoffPool);
}

void VlmProcessor::prepareToPlay (double newSampleRate, int)
{
    adoptHandoffPool();

    if (handoffPool != nullptr)
        handoffPool->detachAll(); // the moves finish on the send thread

    const bool usable = newSampleRate > 0.0 && std::isfinite (newSampleRate);
    scheduler.context.sampleRate = usable ? newSampleRate : 48000.0;
    sampleRate.store (newSampleRate, std::memory_order_relaxed);

    scheduler.stopAll();
    dropOwed();
    carriedKeys.clear();
    midiThru.clearNoteMemory();

    // The running count starts again, so the press stamps mean nothing any more; and a note-off
    // lost while the host re-prepared must not leave a press that never ends.
    scheduler.clearPresses();

    scheduler.context.runningCount = 0;
    nextBlockNs = 0;
    lastBlockNs = 0;
    publishIdle();
}

void VlmProcessor::reset()
{
    stopRequest.store (true, std::memory_order_release);
}

void VlmProcessor::dropOwed() noexcept
{
    stripWriter.dropOwed();

    if (portHold.count() != 0)
        portHold.clear();
}

void VlmProcessor::setNoteOffAction (vlm::NoteOffAction action) noexcept
{
    if (keyReleasedAction.exchange ((int32_t) action) != (int32_t) action)
        markStateChanged();
}

void VlmProcessor::setPressAgainAction (vlm::PressAgainAction action) noexcept
{
    if (keyPressedAgainAction.exchange ((int32_t) action) != (int32_t) action)
        markStateChanged();
}

//==============================================================================
void VlmProcessor::stopForBypass() noexcept
{
    adoptHandoffPool();

    if (handoffPool != nullptr)
        handoffPool->cancelAll();

    scheduler.stopAll();
    dropOwed();
    carriedKeys.clear();
    midiThru.clearHeld();

    // Note-offs that arrive while bypassed never reach the key rules: forget the presses, so no
    // slot waits for the release of a key that was let go meanwhile.
    scheduler.clearPresses();

    publishIdle();
}

void VlmProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer&)
{
    audio.clear();

    if (! bypassStopped.load (std::memory_order_relaxed))
    {
        stopForBypass();
        bypassStopped.store (true, std::memory_order_relaxed);
    }

    nextBlockNs = 0;
    lastBlockNs = hostNow();
    scheduler.context.runningCount += std::max (0, audio.getNumSamples());
}

//==============================================================================
void VlmProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    // 1. The frame of the block.
    const juce::ScopedNoDenormals noDenormals;
    audio.clear(); // a no-op when the buffer is already marked clear
    bypassStopped.store (false, std::memory_order_relaxed);
    const auto now = hostNow();
    const int length = std::max (0, audio.getNumSamples());
    scheduler.clearReleased();
    scheduler.adoptVoiceMemory();

    // Drawings left for newer ones go back to the message thread once no voice times their nodes.
    slotStore.returnUnread ([this] (const auto* shaped) { return scheduler.readsShared (shaped); });

    // The pool, once the message thread has made it, stays for the copy's life.
    if (handoffPool == nullptr)
        adoptHandoffPool();

    // 2. Requests from other threads; a long silence from the host counts as a stop.
    bool stop = stopRequest.exchange (false, std::memory_order_acq_rel);
    const bool replaced = stateReplaced.exchange (false, std::memory_order_acq_rel);

    if (lastBlockNs != 0 && now > lastBlockNs && now - lastBlockNs > kGapStopNs)
        stop = true;

    lastBlockNs = now;

    // 3. Where this block's output goes.
    const int desk = deskIndex.load (std::memory_order_relaxed);
    const bool toDesk = desk >= 0 && desk < vlm::desks::kNumDesks && deskSlots.load (std::memory_order_relaxed);
    const bool silent = toDesk && ! vlm::mac::sendsToDesk.load (std::memory_order_relaxed);
    const int route = queueRoute.load (std::memory_order_relaxed);
    const int mode = toDesk && route == 2 ? 0 : (int) getOutput();
    const bool direct = route == 0 || portQueue.direct.load (std::memory_order_relaxed);

    if (route != 0 && handoffPool == nullptr && ! direct && ! silent && mode == 0)
        poolWanted.store (true, std::memory_order_relaxed);

    // 4. Stops.
    if (stop || replaced)
    {
        if (handoffPool != nullptr)
        {
            if (replaced)
                handoffPool->cancelAll();
            else
                handoffPool->detachAll();
        }

        scheduler.stopAll();
        dropOwed();

        if (stop)
        {
            carriedKeys.clear();
            midiThru.clearHeld();

            // Note-offs may have been lost while the host was away: a press kept from before
            // would swallow the next release and leave the slot's key-released rule stuck.
            scheduler.clearPresses();
        }
    }

    // 5. Hand-off use.
    const bool usePool = handoffPool != nullptr && ! direct && ! silent && mode == 0;
    const uint64_t routeKey = route != 0 ? portQueue.key.load (std::memory_order_relaxed) : 0;

    if (routeChanged.exchange (false, std::memory_order_acq_rel) || (lastUsePool && ! usePool) ||
        routeKey != lastRouteKey)
    {
        if (handoffPool != nullptr)
            handoffPool->cancelAll();

        scheduler.clearHandOffs();
    }

    lastRouteKey = routeKey;
    lastUsePool = usePool;

    // 6. Removed slots.
    for (uint32_t token = 0; popRemovedToken (token);)
    {
        if (token != 0)
        {
            scheduler.stopToken (token);
            scheduler.clearPressesOf ((int32_t) token);
        }
    }

    // 7 and 8. The trigger table, the slot count and note learning.
    triggerTable.markUnchecked();

    if (triggerTable.isStale (slotWriters.generation(), slotWriters.paramWriteCount()))
        readTriggerTable();

    const int count = juce::jlimit (1, vlm::kMaxSlots, getSlotCount());
    blockLearning = noteLearning.isLearning();

    // 9 and 10. Host MIDI: keys, learning, MIDI Thru; the shared port's note times.
    bool anyNoteOn = false;
    const int inputBytes = readHostMidi (midi, length, anyNoteOn);
    const double rate = scheduler.context.sampleRate;

    if (sharedPort != nullptr)
    {
        if (anyNoteOn)
            sharedPort->lastNoteOnNs.store (now, std::memory_order_relaxed);

        if (midiThru.heldNoteCount() > 0)
        {
            const auto blockNs = static_cast<uint64_t> ((double) length * 2000000000.0 / rate);
            sharedPort->notesHeldUntilNs.store (now + std::max (kMinNotesHeldNs, blockNs), std::memory_order_relaxed);
        }
    }

    // 11. The host buffer now carries what MIDI Thru passes; the rest of the budget is ours.
    const int budget = std::max (2048, inputBytes);
    midi.clear();
    midi.ensureSize ((size_t) budget); // capacity the buffer already has, unless it was tiny
    const int used = midiThru.writeTo (midi, budget);

    // 12 to 15. The block context.
    blockOutput.startBlock();

    // A block that goes down the strip alone and cannot fill its output table (one value per voice
    // and sample, two more per voice at each key): once its messages are over the strip's budget,
    // only each control's newest value goes out, and voices need not find the others.
    const auto keys = (int64_t) carriedKeys.count() + keyEvents.count();
    if (mode == 1 && ! silent &&
        (int64_t) length * vlm::Scheduler::kVoices + 2 * vlm::Scheduler::kVoices * keys <
            vlm::BlockOutput::kAppendLimit)
        blockOutput.dropSupersededOverBudget ((int64_t) budget - used - stripWriter.owedCost());

    auto* head = getPlayHead();
    scheduler.setTransport (vlm::hostTransportOf (
        head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>()));
    scheduler.context.keyReleased =
        (uint8_t) juce::jlimit (0, 2, (int) keyReleasedAction.load (std::memory_order_relaxed));
    scheduler.context.keyPressedAgain =
        (uint8_t) juce::jlimit (0, 2, (int) keyPressedAgainAction.load (std::memory_order_relaxed));
    setHostTempo (scheduler.context.hostTempo);

    if (toDesk)
        scheduler.context.gap = vlm::gapSamples (vlm::desks::kDesks[(size_t) desk].gapMs, rate);
    else
        scheduler.context.gap = (mode == 1 || direct) ? 0 : vlm::gapSamples (kPortGapMs, rate);

    const bool deskChosen = desk >= 0 && desk < vlm::desks::kNumDesks;
    scheduler.context.reservedNrpn = deskChosen ? vlm::desks::kDesks[(size_t) desk].skippedNrpn : -1;
    scheduler.beginBlock (length);

    scheduler.setClaims (mode == 1 || sharedPort == nullptr ? nullptr : &sharedPort->claims,
                         silent ? vlm::kSilentKeySpace : routeKey);
    scheduler.checkClaims();

    // A value held back for the budget belongs to the voice that lost its control: sent later,
    // it would overwrite the newer voice's value at the receiver.
    for (int i = 0; i < scheduler.lostCount(); ++i)
        portHold.dropVoice (scheduler.lost (i).voice, scheduler.lost (i).controlKey);

    // 16 and 17. Voices follow the host tempo and their slots' edits.
    scheduler.followTempo();
    followShapes (count);

    // 18. Keys: those carried from the last block first, at its first sample.
    deferredKeys.clear();

    for (int i = 0; i < carriedKeys.count(); ++i)
        playKey (carriedKeys[i], 0);

    for (int i = 0; i < keyEvents.count(); ++i)
        playKey (keyEvents[i], keyEvents[i].sample);

    carriedKeys.copyFrom (deferredKeys);

    // 19 to 21. The rest of the block, in sample order.
    scheduler.renderTo (length, blockOutput);
    blockOutput.flushLatest();
    blockOutput.sort (length);
    const int messages = blockOutput.count();

    // 22. The port's time line: joined to the last block's end when that is close to now.
    const auto startNs = nextBlockNs >= now && nextBlockNs <= now + kPortSmoothingNs ? nextBlockNs : now;
    nextBlockNs = startNs + (uint64_t) std::llround ((double) length * 1000000000.0 / rate);

    // 23. Moves of voices stopped in this block end with them.
    if (usePool)
    {
        for (int i = 0; i < scheduler.releasedCount(); ++i)
            handoffPool->cancelVoice (scheduler.released (i).voice, scheduler.released (i).stamp);

        // Long moves go to the send thread, which finishes them even if the host stops calling.
        int handOffBudget = kHandOffBudget;
        int handedOff = 0;

        for (int v = 0; v < vlm::Scheduler::kVoices && handedOff < kMaxHandOffs && handOffBudget > 0; ++v)
        {
            const auto& voice = scheduler.voice (v);

            if (! voice.active || voice.handOffTried || voice.waiting)
                continue;

            if (! handOff (*handoffPool, v, startNs, rate, length, handOffBudget))
                break;

            ++handedOff;
        }
    }

    // 24 and 25. Output.
    if (! (direct && mode != 1))
        portHold.clear();

    if (silent)
    {
        stripWriter.dropOwed();
        portHold.clear();
    }
    else if (mode == 0)
    {
        writePort (messages, startNs, now, rate, direct);

        if (stripWriter.getOwedCount() > 0)
            writeStrip (midi, 0, used, budget);
    }
    else if (mode == 1)
    {
        writeStrip (midi, messages, used, budget);
    }
    else
    {
        writePort (messages, startNs, now, rate, direct);
        writeStrip (midi, messages, used, budget);
    }

    // 26. What the editor shows, about 60 times a second.
    publishVoices (std::max (1, (int) std::floor (rate / ((double) std::max (length, 1) * 60.0))));
    scheduler.endBlock();
}
