#pragma once

#include "engine/ClipPlayer.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace vlm::test
{

/** One value a voice would send: the host sample and the whole value. */
struct Step
{
    std::int64_t sample = 0;
    std::int64_t level = 0;

    bool operator== (const Step&) const = default;
};

inline std::ostream& operator<< (std::ostream& os, const Step& s)
{
    return os << "{" << s.sample << ", " << s.level << "}";
}

/** Drives a player the way a voice does, block by block over [from, to): catch up when the step
    lies before the block, take each step, advance, drop a step that the next one lands on, and
    send what differs from the last value sent.
*/
inline std::vector<Step> drive (fwk::dsp::ClipPlayer& player, std::int64_t from, std::int64_t to,
                                std::int64_t blockSize)
{
    std::vector<Step> sent;

    for (auto blockStart = from; blockStart < to; blockStart += blockSize)
    {
        const auto blockEnd = std::min (blockStart + blockSize, to);

        if (player.playing && player.stepSample < blockStart)
            player.catchUp (blockStart);

        while (player.playing && player.stepSample < blockEnd)
        {
            const auto level = player.level;
            const auto at = std::max (player.stepSample, blockStart);
            player.advance();

            if (player.playing && std::max (player.stepSample, blockStart) == at)
                continue;

            if (level != player.sentLevel)
            {
                sent.push_back ({ at, level });
                player.sentLevel = level;
            }
        }
    }

    return sent;
}

/** A player with plain timing and the clip laid out from `start`. */
inline void beginPlain (fwk::dsp::ClipPlayer& player, const fwk::dsp::AutomationClip& clip, double samplesPerUnit,
                        std::int64_t start)
{
    player.usesTimeMap = false;
    player.samplesPerUnit = samplesPerUnit;
    player.rescaled = false;
    player.scale = 1.0;
    player.anchorSample = start;
    player.anchorPosition = 0.0;
    player.begin (clip, start);
}

} // namespace vlm::test
