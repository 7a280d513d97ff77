/*
 * Keeps the one console choice of the process, the count of copies and a revision number. The
 * functions that change the choice compare and store it in one hold of deskLock and raise
 * deskRevision after letting go, so whoever sees a new number and calls currentChoice gets that
 * change or a later one.
 */
#include "processor/Concert.h"

namespace vlm::concert
{

std::mutex deskLock;
DeskChoice deskChoice;
int32_t copies = 0;
std::atomic<int32_t> deskRevision { 0 };

Member::Member()
{
    const std::lock_guard<std::mutex> lock (deskLock);
    ++copies;
}

Member::~Member()
{
    bool reset = false;
    {
        const std::lock_guard<std::mutex> lock (deskLock);
        // Count and reset share one hold; otherwise a copy joining in between could have the
        // console it offers wiped.
        if (--copies == 0 && deskChoice != DeskChoice {})
        {
            deskChoice = {};
            reset = true;
        }
    }
    if (reset)
        deskRevision.fetch_add (1);
}

DeskChoice currentChoice()
{
    const std::lock_guard<std::mutex> lock (deskLock);
    return deskChoice;
}

bool storeChoice (const DeskChoice& choice)
{
    {
        const std::lock_guard<std::mutex> lock (deskLock);
        if (deskChoice == choice)
            return false;
        deskChoice = choice;
    }
    deskRevision.fetch_add (1);
    return true;
}

bool changeChoice (const std::function<void (DeskChoice&)>& change)
{
    {
        const std::lock_guard<std::mutex> lock (deskLock);
        auto choice = deskChoice;
        // Works on a local copy, which allows the comparison below and leaves the shared choice
        // untouched if the callback throws.
        change (choice);
        if (deskChoice == choice)
            return false;
        deskChoice = std::move (choice);
    }
    deskRevision.fetch_add (1);
    return true;
}

void offerDesk (const DeskChoice& offer)
{
    if (offer.desk.isEmpty())
        return;

    {
        const std::lock_guard<std::mutex> lock (deskLock);
        // The first offer wins: after "A" is adopted, an offer of "B" changes nothing and raises
        // no revision.
        if (deskChoice == offer || deskChoice.desk.isNotEmpty())
            return;
        deskChoice = offer;
    }
    deskRevision.fetch_add (1);
}

} // namespace vlm::concert
