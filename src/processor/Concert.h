#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

/** The console choice that every copy in the host process (one concert) shares. */
namespace vlm::concert
{

struct DeskChoice
{
    juce::String desk;   // the console's id; empty: no console
    int32_t channel = 1;
    juce::String port;   // the console port's destination name; empty: none
    int32_t portId = 0;  // 0 whenever port is empty

    bool operator== (const DeskChoice& other) const
    {
        return desk == other.desk && channel == other.channel && port == other.port && portId == other.portId;
    }
    bool operator!= (const DeskChoice& other) const { return ! operator== (other); }
};

/** Guards deskChoice and copies. Taken inside a copy's state mutex, never around another lock. */
extern std::mutex deskLock;
extern DeskChoice deskChoice;
extern int32_t copies;
/** Raised by one after every change of deskChoice, once deskLock is released. */
extern std::atomic<int32_t> deskRevision;

/** A copy's membership: making it joins the concert, destroying it leaves. The last copy to
    leave resets the choice to the default (raising the revision only when it was not already). */
class Member
{
public:
    Member();
    ~Member();

private:
    JUCE_DECLARE_NON_COPYABLE (Member)
};

/** Copies the concert's choice under deskLock. Any thread. */
DeskChoice currentChoice();

/** Stores a changed choice under deskLock and then raises the revision; an equal choice changes
    nothing. Returns whether the choice changed. Any thread. */
bool storeChoice (const DeskChoice& choice);

/** Reads, changes and stores the choice in one hold of deskLock, so that no other change or
    offer can land between the read and the store; then raises the revision when the choice
    changed. `change` runs under the lock: it must take no lock itself. Returns whether the choice
    changed. Any thread. */
bool changeChoice (const std::function<void (DeskChoice&)>& change);

/** Adopts the console offered by a restored state while the concert has none: an empty offer
    does nothing, and a console another copy chose is never replaced. Any thread. */
void offerDesk (const DeskChoice& offer);

} // namespace vlm::concert
