// Many voices started at once: those on equal curves may share one search, and none may take
// another's. Each voice's newest value in every block (the one the strip keeps once over its
// budget) must be the value it reaches when it plays alone, with nothing dropped.

#include "SchedulerHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using vlm::test::SchedulerHarness;

namespace
{
/** A 14-bit S-curve of 0.1 s on its own control, rising to `end`, started `late` samples into
    the block.
*/
struct Started
{
    double end;
    int late;
};

/** The newest value of each voice's control in each of `blocks` blocks, per started voice. */
std::vector<std::vector<int>> newestPerBlock (const std::vector<Started>& voices, int blocks, bool overBudget)
{
    SchedulerHarness h;
    std::vector<std::vector<int>> newest (voices.size(), std::vector<int> ((size_t) blocks, -1));

    for (int b = 0; b < blocks; ++b)
    {
        h.openBlock (64);

        if (overBudget)
            h.out().dropSupersededOverBudget (100);

        if (b == 0)
        {
            for (size_t i = 0; i < voices.size(); ++i)
            {
                auto s = vlm::test::rampSettings (0, voices[i].end, 0.1, 1);
                s.curve = 3;
                s.ccNumber = (int) i % 32;
                s.midiChannel = 1 + (int) i / 32;
                h.startAt (voices[i].late, (int) i, s);
            }
        }

        const auto before = h.events.size();
        h.finishBlock();

        for (size_t e = before; e < h.events.size(); ++e)
        {
            const auto& event = h.events[e];
            newest[(size_t) (event.channel * 32 + event.number)][(size_t) b] = event.value14;
        }
    }

    return newest;
}
} // namespace

TEST (SchedulerStarts, VoicesStartedTogetherOnNearlyEqualCurvesEachPlayTheirOwn)
{
    // Runs of equal curves broken by one that ends a little lower or starts a sample later.
    std::vector<Started> voices;

    for (int i = 0; i < 96; ++i)
        voices.push_back ({ i % 5 == 3 ? 126.0 : 127.0, i % 7 == 6 ? 1 : 0 });

    const auto together = newestPerBlock (voices, 12, true);

    for (size_t i = 0; i < voices.size(); ++i)
    {
        const auto alone = newestPerBlock ({ voices[i] }, 12, false);

        for (size_t b = 0; b < 12; ++b)
            ASSERT_EQ (together[i][b], alone[0][b]) << "voice " << i << ", block " << b;
    }
}

namespace
{
/** Every message of the voice on control `cc` over `blocks` blocks already over the strip's
    budget: voices 0-3 on one curve (a 14-bit ramp of 0.1 s, control = 10 + index), of which only
    those listed in `playing` start. Before block `pokedBlock` renders, the voice on `poked` is made
    to have sent already the value its block's last step carries.
*/
std::vector<vlm::test::Heard> heardOn (int cc, const std::vector<int>& playing, int blocks, int poked, int pokedBlock)
{
    SchedulerHarness h;
    std::vector<vlm::test::Heard> heard;

    for (int b = 0; b < blocks; ++b)
    {
        h.openBlock (64);
        h.out().dropSupersededOverBudget (-1);

        if (b == 0)
        {
            for (int i : playing)
            {
                auto s = vlm::test::rampSettings (0, 127, 0.1, 1);
                s.ccNumber = 10 + i;
                h.startAt (0, i, s);
            }
        }

        if (b == pokedBlock)
        {
            for (int i = 0; i < vlm::Scheduler::kVoices; ++i)
            {
                auto& v = h.s().voice (i);

                if (! v.active || v.number != poked)
                    continue;

                auto ahead = std::make_unique<fwk::dsp::ClipPlayer> (v);
                const auto last = ahead->reachBy (h.s().context.blockStart + 63);
                EXPECT_NE (last.level, fwk::dsp::ClipPlayer::kNoLevel);
                EXPECT_NE (last.level, v.level);
                v.lastValue = static_cast<int> (last.level);
            }
        }

        const auto before = h.events.size();
        h.finishBlock();

        for (size_t e = before; e < h.events.size(); ++e)
            if (h.events[e].number == cc)
                heard.push_back (h.heard[e]);
    }

    return heard;
}
} // namespace

TEST (SchedulerStarts, AVoiceThatSentOtherValuesThanItsTwinDecidesItsOwnLeap)
{
    // Voices 0, 1 and 3 stand on equal steps of equal curves and share one search; voice 1 alone
    // has already sent the value its block ends on, so it sends its current step instead of
    // leaping over it, exactly as it does when it plays alone.
    const auto alone = heardOn (11, { 1 }, 6, 11, 3);
    const auto together = heardOn (11, { 0, 1, 3 }, 6, 11, 3);
    ASSERT_FALSE (alone.empty());
    EXPECT_EQ (together, alone);
    EXPECT_NE (together, heardOn (11, { 0, 1, 3 }, 6, 11, -1));

    // Its twins play on as they do without it, and keep sharing after it.
    for (int cc : { 10, 13 })
        EXPECT_EQ (heardOn (cc, { 0, 1, 3 }, 6, 11, 3), heardOn (cc, { cc - 10 }, 6, 11, 3)) << cc;
}
