#include "PlaybackFixture.h"

#include "consoles/Desks.h"
#include "state/Settings.h"

#include <map>

// The console paths of a block, with a console chosen for the concert: the reserved NRPN is
// never sent, console messages are paced to the console's gap, a copy on a device that does not
// control the console plays silently.

namespace vlm::test
{
namespace
{

constexpr int kBlock = 256;

/** The first control of a console with the given message kind, as a pick. */
desks::Pick firstOfKind (const desks::Desk& desk, SlotMessage kind)
{
    for (uint64_t si = 0; si < desk.stripCount; ++si)
        for (uint64_t ci = 0; ci < desk.strips[si].controlCount; ++ci)
            if (desk.strips[si].controls[ci].kind == (uint8_t) kind)
                return { (int32_t) si, 1, (int32_t) ci, 1, -1, -1 };

    ADD_FAILURE() << "no control of that kind on " << desk.id;
    return {};
}

class ConsolePlayback : public PlaybackFixture
{
protected:
    void TearDown() override
    {
        copy->setDesk (-1);
        vlm::mac::sendsToDesk.store (true);
        PlaybackFixture::TearDown();
    }

    /** Slot 0 ramps 0 to 127 over `seconds` when note 60 plays, sending to `target`. */
    void rampTo (const desks::Target& target, float seconds)
    {
        rampSlot (0, 60, 7, 0.0f, 127.0f, seconds);
        copy->setTargets (0, { target }, false);
    }

    /** Plays note 60 and then blocks until `seconds` have passed. */
    void play (double seconds)
    {
        block (kBlock, { noteOn (0, 60) });
        playUntil ((int64_t) (seconds * 48000.0), kBlock);
    }

    /** The samples at which the copy sent something, with what it sent there. */
    std::map<int64_t, std::vector<Midi>> bursts() const
    {
        std::map<int64_t, std::vector<Midi>> out;
        for (const auto& m : heard)
            out[m.sample].push_back (m);
        return out;
    }
};

//==============================================================================
TEST_F (ConsolePlayback, TheReservedNrpnIsNeverSent)
{
    // NRPN 95 is a Qu console's remote shutdown.
    const auto qu = desks::deskIndexOf ("ah-qu");
    ASSERT_EQ (desks::kDesks[(size_t) qu].skippedNrpn, 95);

    struct Case
    {
        const char* what;
        int desk, nrpn;
        bool sent;
    };

    const Case cases[] {
        { "Qu chosen, NRPN 95", qu, 95, false },
        { "Qu chosen, NRPN 94", qu, 94, true },
        { "no console, NRPN 95", -1, 95, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        heard.clear();
        copy->setDesk (c.desk);
        rampTo ({ (uint8_t) SlotMessage::nrpn, 1, -1, c.nrpn }, 0.05f);
        play (position / 48000.0 + 0.1);

        bool anyOfIt = false;
        for (const auto& m : heard)
            anyOfIt = anyOfIt ||
                      (m.bytes.size() == 3 && m.bytes[0] == 0xB0 && m.bytes[1] == 98 && m.bytes[2] == c.nrpn % 128);
        EXPECT_EQ (anyOfIt, c.sent);
        EXPECT_EQ (! heard.empty(), c.sent);
    }
}

TEST_F (ConsolePlayback, ConsoleMessagesKeepTheConsolesGap)
{
    const auto cl = desks::deskIndexOf ("yamaha-cl");
    const auto& desk = desks::kDesks[(size_t) cl];
    ASSERT_EQ (desk.gapMs, 40);
    const auto fader = desks::targetOf (desk, 1, firstOfKind (desk, SlotMessage::yamahaLevel));

    struct Case
    {
        const char* what;
        int desk;
        bool paced;
    };

    for (const auto& c : { Case { "CL chosen", cl, true }, Case { "no console", -1, false } })
    {
        SCOPED_TRACE (c.what);
        heard.clear();
        copy->setDesk (c.desk);
        rampTo (fader, 0.2f); // 127 steps in 200 ms, far faster than one per 40 ms
        const auto start = position;
        play (position / 48000.0 + 0.4);
        EXPECT_EQ (copy->hasDeskSlots(), c.paced);

        // The final value goes out when the move ends, even sooner than a gap after the one before.
        const auto sent = bursts();
        ASSERT_GE (sent.size(), 3u);
        int64_t closest = std::numeric_limits<int64_t>::max();
        for (auto it = std::next (sent.begin()); std::next (it) != sent.end(); ++it)
            closest = std::min (closest, it->first - std::prev (it)->first);

        if (c.paced)
        {
            EXPECT_GE (closest, 40 * 48);
            EXPECT_LE ((int) sent.size(), 1 + (int) (0.2 * 48000 / (40 * 48)) + 1);
        }
        else
        {
            EXPECT_LT (closest, 40 * 48);
        }

        // The final value goes out: the last data entry is the top of the fader.
        const auto& last = std::prev (sent.end())->second;
        bool top = false;
        for (const auto& m : last)
            top = top || (m.bytes.size() == 3 && m.bytes[1] == 6 && m.bytes[2] == 127);
        EXPECT_TRUE (top);
        EXPECT_GE (std::prev (sent.end())->first, start);
    }
}

TEST_F (ConsolePlayback, ADeviceThatDoesNotControlTheConsolePlaysSilently)
{
    const auto sq = desks::deskIndexOf ("ah-sq");
    const auto& desk = desks::kDesks[(size_t) sq];
    const auto first = desks::targetOf (desk, 1, { 0, 1, 0, 1, -1, -1 });

    struct Case
    {
        const char* what;
        bool sends;
    };

    for (const auto& c : { Case { "sends to the console", true }, Case { "does not", false } })
    {
        SCOPED_TRACE (c.what);
        heard.clear();
        vlm::mac::sendsToDesk.store (c.sends);
        copy->setDesk (sq);
        rampTo (first, 1.0f);
        block (kBlock, { noteOn (0, 60) });
        playUntil (position + 4800, kBlock);

        EXPECT_TRUE (copy->hasDeskSlots());
        EXPECT_EQ (! heard.empty(), c.sends);
        EXPECT_GT (copy->getSlotProgress (0), 0.0f); // the voice runs either way
        EXPECT_LT (copy->getSlotProgress (0), 1.0f);
        playUntil (position + 48000, kBlock);
    }
}

TEST_F (ConsolePlayback, AProgramChangeGoesOutWithItsBanks)
{
    rampSlot (0, 60, 7, 0.0f, 127.0f, 0.1f);
    copy->writeProgramChange (0, { 69, 1, 2 }, 3);
    block (kBlock, { noteOn (0, 60) });
    playUntil (position + 9600, kBlock);

    // Once, in this order, at one sample.
    ASSERT_EQ (heard.size(), 3u);
    const auto at = heard[0].sample;
    const std::vector<Midi> expected {
        { at, { 0xB2, 0x00, 1 } },
        { at, { 0xB2, 0x20, 2 } },
        { at, { 0xC2, 69 } },
    };
    EXPECT_EQ (heard, expected);
}

} // namespace
} // namespace vlm::test
