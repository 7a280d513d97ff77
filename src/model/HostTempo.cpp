/*
 * Picks the host's tempo or the slot's own for playback, converting the former to the slot's beat
 * unit.
 */
#include "model/HostTempo.h"

#include <cmath>

namespace vlm
{

bool isUsableHostTempo (double quarterTempo) noexcept
{
    return std::isfinite (quarterTempo) && quarterTempo >= kMinHostTempo && quarterTempo < kMaxHostTempo;
}

double playedBeatTempo (double hostQuarterTempo, bool followsHost, double slotTempo, double beatQuarters) noexcept
{
    // A host tempo of 120 with 1.5 quarters per beat gives 80.
    if (followsHost && isUsableHostTempo (hostQuarterTempo) && beatQuarters > 0.0 && std::isfinite (beatQuarters))
        return hostQuarterTempo / beatQuarters;

    return slotTempo;
}

} // namespace vlm
