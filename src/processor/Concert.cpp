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

} // namespace vlm::concert
