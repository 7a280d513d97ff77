/*
 * Checks how a CcEvent becomes MIDI bytes, what those bytes cost in a buffer and how they are
 * packed into PortEvents. One table pairs events with their expected bytes as hex text, and three
 * parameterised tests run its rows through encoding, cost and packing. The expected text is parsed
 * into messages and printed again, so both sides are compared in one form that reads well in a
 * failure. The tests after the table cover what its rows don't reach: channels out of range, the
 * 14-bit map, splitting into packets and too little room. A kind below 32 without a row in the
 * table fails a test of its own.
 */
#include "model/FourteenBit.h"
#include "engine/MessageEncoding.h"
#include "model/Fields.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using vlm::CcEvent;
using vlm::SlotMessage;

namespace
{
using Messages = std::vector<std::vector<int>>;

/** "B0 07 40; C0 0A" → {{0xB0, 0x07, 0x40}, {0xC0, 0x0A}}. */
Messages parse (const std::string& text)
{
    // Starts with one empty message that the first bytes go into. Each semicolon opens another, so
    // a text ending in one would leave an empty message behind.
    Messages result (1);
    std::istringstream in (text);
    std::string word;

    while (in >> word)
    {
        // A semicolon standing alone must be caught here: stripped of it, the word would be empty
        // and std::stoi would throw.
        if (word == ";")
        {
            result.emplace_back();
            continue;
        }

        // In "07 40; C0" the semicolon arrives attached to its byte, as "40;". It is removed
        // before the conversion, and the next message opens only after 0x40 has been stored.
        const bool ends = word.back() == ';';

        if (ends)
            word.pop_back();

        result.back().push_back (std::stoi (word, nullptr, 16));

        if (ends)
            result.emplace_back();
    }

    return result;
}

Messages encode (const CcEvent& event)
{
    Messages result;
    // The bytes are copied inside the callback and widened to int, the type that hex prints and
    // parse produces.
    vlm::forEachMessage (event, [&] (const uint8_t* bytes, int length) { result.emplace_back (bytes, bytes + length); });
    return result;
}

std::string hex (const Messages& messages)
{
    std::string text;

    for (const auto& m : messages)
    {
        if (! text.empty())
            text += "; ";

        // Only the later bytes of a message bring a space, since the "; " between messages already
        // ends in one. Four chars hold the longest piece: a space, two digits and the terminating
        // zero.
        for (size_t i = 0; i < m.size(); ++i)
        {
            char b[4];
            std::snprintf (b, sizeof (b), i == 0 ? "%02X" : " %02X", m[i]);
            text += b;
        }
    }

    return text;
}

/** A 7-bit kind's event: value14 follows value, as the scheduler sends it. */
CcEvent event (SlotMessage kind, int channel, int number, int value, int nrpn = 0)
{
    // The casts keep only the low bits of each field, 8 or 16 of them, so a row can pass 0xC8 as a
    // number and leave it to the encoder to mask it to 0x48.
    CcEvent e;
    e.kind = static_cast<uint8_t> (kind);
    e.channel = static_cast<uint8_t> (channel);
    e.number = static_cast<uint8_t> (number);
    e.value = static_cast<uint8_t> (value);
    e.value14 = static_cast<uint16_t> (value);
    e.nrpn = static_cast<uint16_t> (nrpn);
    return e;
}

/** A 14-bit kind's event: value carries the upper seven bits of value14. */
CcEvent event14 (SlotMessage kind, int channel, int number, int value14, int nrpn = 0, bool sendMsb = true)
{
    // For 8322 the shift gives value 65, and the remaining low seven bits are 2. value14 is then
    // set again, because event() has filled it with the 7-bit value.
    auto e = event (kind, channel, number, value14 >> 7, nrpn);
    e.value14 = static_cast<uint16_t> (value14);
    e.sendMsb = sendMsb;
    return e;
}

// One row of the table. The label serves both as failure text and as the source of the test's
// name; the bytes are in the notation that parse reads.
struct EncodingCase
{
    const char* what;
    CcEvent event;
    const char* bytes;
};

// GoogleTest finds this overload by argument lookup and prints the label. Without it, a failure
// would show the struct as raw bytes, pointers included.
void PrintTo (const EncodingCase& c, std::ostream* os) { *os << c.what; }

constexpr int kNrpn = 0x1234; // NRPN MSB 0x24, LSB 0x34
// 16383, both halves 0x7F. The word for 64 below is 8192: coarse 0x40, fine 0.
const int kTop14 = vlm::fourteenBitWord (127);
const int kMid14 = vlm::fourteenBitWord (64);
const int k65 = vlm::fourteenBitWord (65); // 8322 = 0x2082: coarse 0x41, fine 0x02

// Numbers above 127 are split into seven-bit halves: scene 300 is 2 * 128 + 44, hence bank 02 and
// program 2C. For a program change, nrpn holds both banks and two flags: 0x8000 sends the MSB,
// 0x4000 the LSB, and without a flag its bank bits are ignored. Yamaha levels keep only bits 4 to
// 6 of the fine byte, so 0x1F goes out as 0x10. The order of messages matters too: Yamaha rows
// expect controller 62 before 63, the other NRPN rows 63 before 62.
const std::vector<EncodingCase> kCases {
    { "CC 0", event (SlotMessage::cc, 0, 7, 0), "B0 07 00" },
    { "CC 64", event (SlotMessage::cc, 3, 7, 64), "B3 07 40" },
    { "CC 127 on channel 16", event (SlotMessage::cc, 15, 127, 127), "BF 7F 7F" },
    { "CC with stray high bits", event (SlotMessage::cc, 1, 0xC8, 0xC8), "B1 48 48" },

    { "14-bit CC 0", event14 (SlotMessage::cc14, 0, 1, 0), "B0 01 00; B0 21 00" },
    { "14-bit CC 64", event14 (SlotMessage::cc14, 0, 1, kMid14), "B0 01 40; B0 21 00" },
    { "14-bit CC 65", event14 (SlotMessage::cc14, 2, 1, k65), "B2 01 41; B2 21 02" },
    { "14-bit CC 127", event14 (SlotMessage::cc14, 0, 1, kTop14), "B0 01 7F; B0 21 7F" },
    { "14-bit CC without MSB", event14 (SlotMessage::cc14, 0, 1, kTop14, 0, false), "B0 21 7F" },
    { "14-bit CC on controller 100", event14 (SlotMessage::cc14, 0, 100, kMid14), "B0 64 40; B0 04 00" },

    { "Pitch Bend 0", event14 (SlotMessage::pitchBend, 2, 0, 0), "E2 00 00" },
    { "Pitch Bend 1", event14 (SlotMessage::pitchBend, 2, 0, vlm::fourteenBitWord (1)), "E2 00 01" },
    { "Pitch Bend 64", event14 (SlotMessage::pitchBend, 2, 0, kMid14), "E2 00 40" },
    { "Pitch Bend 65", event14 (SlotMessage::pitchBend, 2, 0, k65), "E2 02 41" },
    { "Pitch Bend 127", event14 (SlotMessage::pitchBend, 15, 0, kTop14), "EF 7F 7F" },

    { "NRPN 0", event (SlotMessage::nrpn, 0, 0, 0, 0), "B0 63 00; B0 62 00; B0 06 00" },
    { "NRPN 100", event (SlotMessage::nrpn, 4, 0, 100, kNrpn), "B4 63 24; B4 62 34; B4 06 64" },
    { "NRPN 127 top number", event (SlotMessage::nrpn, 0, 0, 127, 16383), "B0 63 7F; B0 62 7F; B0 06 7F" },

    { "14-bit NRPN 0", event14 (SlotMessage::nrpn14, 1, 0, 0, kNrpn), "B1 63 24; B1 62 34; B1 06 00; B1 26 00" },
    { "14-bit NRPN 64", event14 (SlotMessage::nrpn14, 1, 0, kMid14, kNrpn), "B1 63 24; B1 62 34; B1 06 40; B1 26 00" },
    { "14-bit NRPN 65", event14 (SlotMessage::nrpn14, 1, 0, k65, kNrpn), "B1 63 24; B1 62 34; B1 06 41; B1 26 02" },
    { "14-bit NRPN 127", event14 (SlotMessage::nrpn14, 1, 0, kTop14, kNrpn), "B1 63 24; B1 62 34; B1 06 7F; B1 26 7F" },

    { "Mute on", event (SlotMessage::mute, 0, 0x20, 1), "90 20 7F; 90 20 00" },
    { "Mute on at 127", event (SlotMessage::mute, 5, 0x20, 127), "95 20 7F; 95 20 00" },
    { "Mute off", event (SlotMessage::mute, 0, 0x20, 0), "90 20 3F; 90 20 00" },

    { "Scene Recall 300", event (SlotMessage::sceneRecall, 0, 0, 1, 300), "B0 00 02; C0 2C" },
    { "Scene Recall 1", event (SlotMessage::sceneRecall, 3, 0, 1, 0), "B3 00 00; C3 00" },

    { "DCA Assign on", event (SlotMessage::dcaAssign, 0, 0x45, 1, kNrpn), "B0 63 24; B0 62 34; B0 06 45" },
    { "DCA Assign off", event (SlotMessage::dcaAssign, 0, 0x45, 0, kNrpn), "B0 63 24; B0 62 34; B0 06 05" },

    { "Socket Gain", event (SlotMessage::socketGain, 1, 10, 64), "E1 0A 40" },
    { "Socket Gain 127", event (SlotMessage::socketGain, 1, 10, 127), "E1 0A 7F" },
    { "Mix Select on", event (SlotMessage::mixSelect, 0, 5, 1), "A0 05 01" },
    { "Mix Select off", event (SlotMessage::mixSelect, 0, 5, 0), "A0 05 00" },

    { "Send Level 100", event (SlotMessage::sendLevel, 2, 3, 100, 0x84), "F0 00 00 1A 50 10 01 00 02 0D 03 01 04 64 F7" },
    { "Send Level 0", event (SlotMessage::sendLevel, 2, 3, 0, 0x84), "F0 00 00 1A 50 10 01 00 02 0D 03 01 04 00 F7" },
    { "Send Level 127", event (SlotMessage::sendLevel, 15, 3, 127, 0x84), "F0 00 00 1A 50 10 01 00 0F 0D 03 01 04 7F F7" },
    { "Group Assign on", event (SlotMessage::groupAssign, 2, 3, 1, 0x84), "F0 00 00 1A 50 10 01 00 02 0E 03 01 04 7F F7" },
    { "Group Assign off", event (SlotMessage::groupAssign, 2, 3, 0, 0x84), "F0 00 00 1A 50 10 01 00 02 0E 03 01 04 3F F7" },
    { "Pad on", event (SlotMessage::pad, 0, 6, 1), "F0 00 00 1A 50 10 01 00 00 09 06 7F F7" },
    { "Pad off", event (SlotMessage::pad, 0, 6, 0), "F0 00 00 1A 50 10 01 00 00 09 06 00 F7" },
    { "48V on", event (SlotMessage::phantom48V, 4, 6, 1), "F0 00 00 1A 50 10 01 00 04 0C 06 7F F7" },
    { "48V off", event (SlotMessage::phantom48V, 4, 6, 0), "F0 00 00 1A 50 10 01 00 04 0C 06 00 F7" },
    { "Color 3", event (SlotMessage::color, 0, 8, 3), "F0 00 00 1A 50 10 01 00 00 06 08 03 F7" },
    { "Color 12 is capped at 7", event (SlotMessage::color, 0, 8, 12), "F0 00 00 1A 50 10 01 00 00 06 08 07 F7" },
    { "Color 0", event (SlotMessage::color, 0, 8, 0), "F0 00 00 1A 50 10 01 00 00 06 08 00 F7" },

    { "AHM Send Level 64", event (SlotMessage::ahmSendLevel, 1, 2, 64, 0x85), "F0 00 00 1A 50 12 01 00 01 02 02 01 05 40 F7" },
    { "AHM Send Level 127", event (SlotMessage::ahmSendLevel, 1, 2, 127, 0x85), "F0 00 00 1A 50 12 01 00 01 02 02 01 05 7F F7" },
    { "AHM Send Mute on", event (SlotMessage::ahmSendMute, 1, 2, 1, 0x85), "F0 00 00 1A 50 12 01 00 01 03 02 01 05 7F F7" },
    { "AHM Send Mute off", event (SlotMessage::ahmSendMute, 1, 2, 0, 0x85), "F0 00 00 1A 50 12 01 00 01 03 02 01 05 3F F7" },
    { "AHM Playback", event (SlotMessage::ahmPlayback, 5, 9, 1, 3), "F0 00 00 1A 50 12 01 00 00 06 03 09 F7" },
    { "AHM Zone Source 40 is capped at 19", event (SlotMessage::ahmZoneSource, 5, 2, 40), "F0 00 00 1A 50 12 01 00 00 08 02 13 F7" },
    { "AHM Zone Source 5", event (SlotMessage::ahmZoneSource, 0, 2, 5), "F0 00 00 1A 50 12 01 00 00 08 02 05 F7" },
    { "AHM Room Source 19", event (SlotMessage::ahmRoomSource, 0, 7, 19), "F0 00 00 1A 50 12 01 00 00 0D 07 13 F7" },
    { "AHM Room Source 127", event (SlotMessage::ahmRoomSource, 0, 7, 127), "F0 00 00 1A 50 12 01 00 00 0D 07 13 F7" },
    { "AHM Divider on", event (SlotMessage::ahmDivider, 3, 1, 1, 2), "F0 00 00 1A 50 12 01 00 00 0E 01 02 7F F7" },
    { "AHM Divider off", event (SlotMessage::ahmDivider, 3, 1, 0, 2), "F0 00 00 1A 50 12 01 00 00 0E 01 02 00 F7" },

    { "CC Switch on sends the on value", event (SlotMessage::ccSwitch, 0, 80, 1, 0x7F), "B0 50 7F" },
    { "CC Switch on value 64", event (SlotMessage::ccSwitch, 0, 80, 1, 64), "B0 50 40" },
    { "CC Switch off", event (SlotMessage::ccSwitch, 0, 80, 0, 0x7F), "B0 50 00" },
    { "Console CC", event (SlotMessage::consoleCc, 6, 12, 64), "B6 0C 40" },

    { "14-bit NRPN Switch on", event (SlotMessage::nrpn14Switch, 0, 0, 1, kNrpn), "B0 63 24; B0 62 34; B0 06 00; B0 26 01" },
    { "14-bit NRPN Switch off", event (SlotMessage::nrpn14Switch, 0, 0, 0, kNrpn), "B0 63 24; B0 62 34; B0 06 00; B0 26 00" },

    { "Yamaha Level 0", event14 (SlotMessage::yamahaLevel, 0, 9, 0, kNrpn), "B0 62 34; B0 63 24; B0 06 00; B0 26 00" },
    { "Yamaha Level 64", event14 (SlotMessage::yamahaLevel, 0, 9, kMid14, kNrpn), "B0 62 34; B0 63 24; B0 06 40; B0 26 00" },
    { "Yamaha Level top", event14 (SlotMessage::yamahaLevel, 0, 9, 16368, kNrpn), "B0 62 34; B0 63 24; B0 06 7F; B0 26 70" },
    { "Yamaha Level keeps bits 4 to 6", event14 (SlotMessage::yamahaLevel, 0, 9, 8192 + 0x1F, kNrpn), "B0 62 34; B0 63 24; B0 06 40; B0 26 10" },
    { "Yamaha Value", event (SlotMessage::yamahaValue, 0, 9, 126, kNrpn), "B0 62 34; B0 63 24; B0 06 7E" },
    { "Yamaha On on", event (SlotMessage::yamahaOn, 0, 9, 1, kNrpn), "B0 62 34; B0 63 24; B0 06 7F" },
    { "Yamaha On off", event (SlotMessage::yamahaOn, 0, 9, 0, kNrpn), "B0 62 34; B0 63 24; B0 06 00" },

    { "Qu NRPN", event (SlotMessage::quNrpn, 0, 0x10, 100, kNrpn), "B0 63 24; B0 62 34; B0 06 64; B0 26 10" },
    { "Qu NRPN 0", event (SlotMessage::quNrpn, 0, 0x10, 0, kNrpn), "B0 63 24; B0 62 34; B0 06 00; B0 26 10" },
    { "Qu Pan", event (SlotMessage::quPan, 1, 0x17, 74, kNrpn), "B1 63 24; B1 62 34; B1 06 4A; B1 26 17" },
    { "Qu Switch on", event (SlotMessage::quSwitch, 0, 0x0C, 1, kNrpn), "B0 63 24; B0 62 34; B0 06 01; B0 26 0C" },
    { "Qu Switch off", event (SlotMessage::quSwitch, 0, 0x0C, 0, kNrpn), "B0 63 24; B0 62 34; B0 06 00; B0 26 0C" },
    { "Qu Assign on", event (SlotMessage::quAssign, 0, 0x43, 1, kNrpn), "B0 63 24; B0 62 34; B0 06 43; B0 26 07" },
    { "Qu Assign off", event (SlotMessage::quAssign, 0, 0x43, 0, kNrpn), "B0 63 24; B0 62 34; B0 06 03; B0 26 07" },

    { "Program with both banks", event (SlotMessage::programChange, 0, 10, 1, 0xC000 + (2 << 7) + 5), "B0 00 02; B0 20 05; C0 0A" },
    { "Program alone", event (SlotMessage::programChange, 0, 10, 1, 0), "C0 0A" },
    { "Program alone ignores unflagged banks", event (SlotMessage::programChange, 0, 10, 1, (2 << 7) + 5), "C0 0A" },
    { "Program with bank MSB", event (SlotMessage::programChange, 9, 127, 1, 0x8000 + (3 << 7)), "B9 00 03; C9 7F" },
    { "Program with bank LSB", event (SlotMessage::programChange, 9, 0, 1, 0x4000 + 9), "B9 20 09; C9 00" },

    { "An unknown kind is a CC", event (static_cast<SlotMessage> (40), 2, 7, 99), "B2 07 63" },
    { "Kind 255 is a CC", event (static_cast<SlotMessage> (255), 2, 7, 99), "B2 07 63" },
};

} // namespace

// Carries no state. It only ties the three tests below to the table, so each of them runs once per
// row.
class MessageBytes : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P (MessageBytes, FollowTheKindsRecipe)
{
    const auto& c = GetParam();
    // The expected text also goes through parse and hex, so its spacing and letter case can't
    // cause a mismatch.
    EXPECT_EQ (hex (encode (c.event)), hex (parse (c.bytes))) << c.what;
}

// The strip's byte budget counts exactly what juce::MidiBuffer stores: bytes + 6 per message.
TEST_P (MessageBytes, StripCostIsTheBufferedSize)
{
    const auto& c = GetParam();
    int bytes = 0;

    // Counted from the expected bytes rather than from the encoder's output, so a wrong encoding
    // can't hide a wrong cost. The 6 is the buffer's header per message, a four-byte time and a
    // two-byte size. A 14-bit CC costs 2 * (3 + 6) = 18, a 15-byte console message 21.
    for (const auto& m : parse (c.bytes))
        bytes += static_cast<int> (m.size()) + 6;

    EXPECT_EQ (vlm::stripCost (c.event), bytes) << c.what;
}

// Every message of every kind becomes port events that carry the same bytes, all at one time.
TEST_P (MessageBytes, PortEventsCarryTheSameBytes)
{
    const auto& c = GetParam();
    vlm::PortEventGroup group;
    const int n = vlm::toPortEvents (c.event, 777, group);
    ASSERT_GT (n, 0) << c.what;

    // The messages are rebuilt from the port events. System exclusive packets carry neither F0 nor
    // F7, so the loop puts both back where the packet status says a message starts or ends.
    Messages back;

    for (int i = 0; i < n; ++i)
    {
        const auto& e = group[(size_t) i];
        EXPECT_EQ (e.timeNs, 777u);

        // Zero marks a channel message, which takes one event and has its three bytes read
        // whatever its real length.
        if (e.sysex == 0)
        {
            back.push_back ({ e.b0, e.b1, e.b2 });
            continue;
        }

        // Relies on the numbering of the statuses: complete and start must be the lowest above
        // zero, with proceed and end after them. Those two continue the message already open at
        // the back.
        if (e.sysex <= vlm::PacketStatus::start)
            back.push_back ({ 0xF0 });

        // All six data fields are gathered, but only the first count of them are payload.
        const int data[6] { e.b0, e.b1, e.b2, e.b3, e.b4, e.b5 };
        back.back().insert (back.back().end(), data, data + e.count);

        if (e.sysex == vlm::PacketStatus::complete || e.sysex == vlm::PacketStatus::end)
            back.back().push_back (0xF7);
    }

    auto expected = parse (c.bytes);

    // C0 0A is expected back as C0 0A 00. Three-byte messages are unchanged by the resize, and
    // system exclusive ones are left out because their length is kept by the packet counts.
    for (auto& m : expected)
        if (m.front() != 0xF0)
            m.resize (3, 0); // a two-byte message arrives with its missing byte 0

    EXPECT_EQ (hex (back), hex (expected)) << c.what;
}

/** "14-bit CC on controller 100" → "Kind1_14bitCConcontroller100", so a failure names its case. */
std::string caseName (const ::testing::TestParamInfo<EncodingCase>& info)
{
    // GoogleTest accepts only letters, digits and underscores in these names and stops on
    // duplicates. Two labels of one kind must therefore still differ once their spaces and
    // punctuation are dropped.
    std::string name = "Kind" + std::to_string (info.param.event.kind) + "_";

    for (const char* c = info.param.what; *c != 0; ++c)
        if (std::isalnum (static_cast<unsigned char> (*c)))
            name += *c;

    return name;
}

INSTANTIATE_TEST_SUITE_P (EveryKind, MessageBytes, ::testing::ValuesIn (kCases), caseName);

TEST (MessageEncoding, TheTableCoversEveryKind)
{
    std::vector<bool> seen (32, false);

    // The rows for unknown kinds, 40 and 255, would index past the vector, so they are passed
    // over.
    for (const auto& c : kCases)
        if (c.event.kind < 32)
            seen[c.event.kind] = true;

    for (int kind = 0; kind < 32; ++kind)
        EXPECT_TRUE (seen[(size_t) kind]) << kind;
}

// The cost table by kind, as the strip budget uses it.
TEST (MessageEncoding, StripCostByKind)
{
    // Each entry is the sum of length + 6 over a kind's messages: 9 is one three-byte message, 36
    // four of them, 17 a three-byte and a two-byte one, 19 a single message of 13 bytes. The zeros
    // at 1 and 31 are not costs, as the loop skips those kinds.
    const int costs[32] { 9, 0, 9, 27, 36, 18, 17, 27, 9, 9, 21, 21, 19, 19, 19, 21,
                          21, 19, 19, 19, 20, 9, 9, 36, 36, 27, 27, 36, 36, 36, 36, 0 };

    for (int kind = 0; kind < 32; ++kind)
    {
        if (kind == 1 || kind == 31)
            continue;

        EXPECT_EQ (vlm::stripCost (event (static_cast<SlotMessage> (kind), 0, 1, 1, 1)), costs[kind]) << kind;
    }

    // Here the cost depends on the event and not on its kind alone: without the MSB one of the two
    // messages drops out.
    EXPECT_EQ (vlm::stripCost (event14 (SlotMessage::cc14, 0, 1, 100, 0, true)), 18);
    EXPECT_EQ (vlm::stripCost (event14 (SlotMessage::cc14, 0, 1, 100, 0, false)), 9);
    // A program change alone is two bytes, so 8. Each bank flag adds a three-byte controller
    // message: 17 with either, 26 with both.
    EXPECT_EQ (vlm::stripCost (event (SlotMessage::programChange, 0, 1, 1, 0)), 8);
    EXPECT_EQ (vlm::stripCost (event (SlotMessage::programChange, 0, 1, 1, 0x8000)), 17);
    EXPECT_EQ (vlm::stripCost (event (SlotMessage::programChange, 0, 1, 1, 0x4000)), 17);
    EXPECT_EQ (vlm::stripCost (event (SlotMessage::programChange, 0, 1, 1, 0xC000)), 26);
    // Kind 32 is unknown and costs what a CC does; the bank flags in nrpn add nothing.
    EXPECT_EQ (vlm::stripCost (event (static_cast<SlotMessage> (32), 0, 1, 1, 0xC000)), 9);
}

// A channel outside 0..15 must not change the kind of message: the status keeps its high nibble.
TEST (MessageEncoding, ChannelNeverLeaksIntoTheStatusKind)
{
    // Channel 17 wraps to 1. Added unmasked, it would turn 0xB0 into 0xC1, a program change. The
    // console message below has its channel in a data byte, where 18 becomes 02.
    EXPECT_EQ (hex (encode (event (SlotMessage::cc, 17, 7, 1))), "B1 07 01");
    EXPECT_EQ (hex (encode (event (SlotMessage::mute, 16, 7, 1))), "90 07 7F; 90 07 00");
    EXPECT_EQ (hex (encode (event (SlotMessage::sendLevel, 18, 3, 1, 0))), "F0 00 00 1A 50 10 01 00 02 0D 03 00 00 01 F7");
}

//==============================================================================
TEST (FourteenBitMap, EdgesLandExactly)
{
    // These also prove that the map can be evaluated at compile time. It has two straight parts:
    // 128 per step up to 64, then 8191 / 63 per step, so that 127 lands on 16383 and not on 16256.
    static_assert (vlm::fourteenBitValue (64.0) == 8192.0);
    static_assert (vlm::fourteenBitValue (127.0) == 16383.0);
    static_assert (vlm::fourteenBitWord (127) == 16383);

    EXPECT_EQ (vlm::fourteenBitValue (0.0), 0.0);
    EXPECT_EQ (vlm::fourteenBitValue (1.0), 128.0);
    EXPECT_EQ (vlm::fourteenBitValue (32.0), 4096.0);
    EXPECT_EQ (vlm::fourteenBitValue (63.5), 8128.0);
    EXPECT_EQ (vlm::fourteenBitValue (64.0), 8192.0);
    // 8191 / 63 is about 130.016 and has no exact double, so values inside the upper part are
    // compared with a tolerance. The word for 65 is 8322.016 rounded, hence 8322.
    EXPECT_NEAR (vlm::fourteenBitValue (65.0), 8192.0 + 8191.0 / 63.0, 1e-9);
    EXPECT_NEAR (vlm::fourteenBitValue (95.5), 8192.0 + 31.5 * 8191.0 / 63.0, 1e-9);
    EXPECT_EQ (vlm::fourteenBitValue (127.0), 16383.0);

    EXPECT_EQ (vlm::fourteenBitWord (0), 0);
    EXPECT_EQ (vlm::fourteenBitWord (64), 8192);
    EXPECT_EQ (vlm::fourteenBitWord (65), 8322);
    EXPECT_EQ (vlm::fourteenBitWord (127), 16383);
    // Input outside 0..127 is clamped to the nearer end.
    EXPECT_EQ (vlm::fourteenBitWord (-5), 0);
    EXPECT_EQ (vlm::fourteenBitWord (200), 16383);
}

TEST (FourteenBitMap, WordsAreTheRoundedValuesAndRise)
{
    // Below every word, so that the word 0 for the first value already counts as a rise.
    int previous = -1;

    for (int v = 0; v <= 127; ++v)
    {
        // Above 64 the fine part grows by about 2.016 per step and reaches 127 just at the top. It
        // never spills into the coarse byte: 126 gives 16253, which is 126 * 128 + 125.
        const int word = vlm::fourteenBitWord (v);
        EXPECT_EQ (word, static_cast<int> (std::lround (vlm::fourteenBitValue (v)))) << v;
        EXPECT_GT (word, previous) << v;
        EXPECT_EQ (word >> 7, v < 127 ? v : 127) << v; // the coarse byte is the 7-bit value
        previous = word;
    }
}

//==============================================================================
namespace
{
// Byte i has the value i, so a packet's data shows which part of the message it came from. The
// first and last bytes are then replaced by F0 and F7, so size must be at least 2 for both to be
// present.
std::vector<uint8_t> consoleMessage (int size)
{
    std::vector<uint8_t> m ((size_t) size);

    for (int i = 0; i < size; ++i)
        m[(size_t) i] = static_cast<uint8_t> (i);

    m.front() = 0xF0;
    m.back() = 0xF7;
    return m;
}

// An event filled with values no test writes. A field that keeps 0x55, or a time that stays 99,
// shows that the conversion didn't touch it.
vlm::PortEvent sentinel()
{
    vlm::PortEvent e;
    e.timeNs = 99;
    e.b0 = e.b1 = e.b2 = e.b3 = e.b4 = e.b5 = 0x55;
    e.count = 0x55;
    e.sysex = 0x55;
    return e;
}
} // namespace

TEST (PortEvents, ChannelMessagesFillMissingBytesWithZero)
{
    vlm::PortEvent out[2] { sentinel(), sentinel() };

    const uint8_t three[] { 0xB3, 0x07, 0x40 };
    ASSERT_EQ (vlm::toPortEvents (three, 3, 1234, out, 2), 1);
    EXPECT_EQ (out[0].timeNs, 1234u);
    EXPECT_EQ (out[0].b0, 0xB3);
    EXPECT_EQ (out[0].b1, 0x07);
    EXPECT_EQ (out[0].b2, 0x40);
    EXPECT_EQ (out[0].sysex, 0);
    EXPECT_EQ (out[0].count, 0);
    EXPECT_EQ (out[0].b3 | out[0].b4 | out[0].b5, 0);
    EXPECT_EQ (out[1].b0, 0x55); // only one event written

    // The event still holds the 0x40 of the message before, so a zero in b2 means the missing byte
    // was written, not merely left alone.
    const uint8_t two[] { 0xC0, 0x0A };
    ASSERT_EQ (vlm::toPortEvents (two, 2, 5, out, 1), 1);
    EXPECT_EQ (out[0].b0, 0xC0);
    EXPECT_EQ (out[0].b1, 0x0A);
    EXPECT_EQ (out[0].b2, 0);

    const uint8_t one[] { 0xF8 };
    ASSERT_EQ (vlm::toPortEvents (one, 1, 5, out, 1), 1);
    EXPECT_EQ (out[0].b0, 0xF8);
    EXPECT_EQ (out[0].b1 | out[0].b2, 0);
}

TEST (PortEvents, NothingToWriteOrNoRoomGivesZero)
{
    // Zero and negative sizes are tried for the message and for the room in turn. Each returns 0,
    // and the sentinel's time shows that nothing was written.
    vlm::PortEvent out[1] { sentinel() };
    const uint8_t bytes[] { 0xB0, 0x07, 0x40 };

    EXPECT_EQ (vlm::toPortEvents (bytes, 0, 1, out, 1), 0);
    EXPECT_EQ (vlm::toPortEvents (bytes, -3, 1, out, 1), 0);
    EXPECT_EQ (vlm::toPortEvents (bytes, 3, 1, out, 0), 0);
    EXPECT_EQ (vlm::toPortEvents (bytes, 3, 1, out, -1), 0);
    EXPECT_EQ (out[0].timeNs, 99u);
}

TEST (PortEvents, AShortSystemExclusiveIsOneCompletePacket)
{
    vlm::PortEvent out[1] { sentinel() };
    // The count leaves out the framing: four bytes, less F0 and F7, are a payload of two.
    const uint8_t identity[] { 0xF0, 0x7E, 0x7F, 0xF7 };

    ASSERT_EQ (vlm::toPortEvents (identity, 4, 42, out, 1), 1);
    EXPECT_EQ (out[0].sysex, vlm::PacketStatus::complete);
    EXPECT_EQ (out[0].count, 2);
    EXPECT_EQ (out[0].b0, 0x7E);
    EXPECT_EQ (out[0].b1, 0x7F);
    EXPECT_EQ (out[0].b2 | out[0].b3 | out[0].b4 | out[0].b5, 0);
    EXPECT_EQ (out[0].timeNs, 42u);

    // Without a final F7 every byte after F0 is payload; F0 alone is an empty packet.
    const uint8_t open[] { 0xF0, 0x01, 0x02 };
    ASSERT_EQ (vlm::toPortEvents (open, 3, 42, out, 1), 1);
    EXPECT_EQ (out[0].count, 2);
    EXPECT_EQ (out[0].b1, 0x02);

    ASSERT_EQ (vlm::toPortEvents (open, 1, 42, out, 1), 1);
    EXPECT_EQ (out[0].count, 0);
    EXPECT_EQ (out[0].sysex, vlm::PacketStatus::complete);

    // Six payload bytes still fit one packet.
    const auto eight = consoleMessage (8);
    ASSERT_EQ (vlm::toPortEvents (eight.data(), 8, 42, out, 1), 1);
    EXPECT_EQ (out[0].count, 6);
    EXPECT_EQ (out[0].b5, 6);
}

// size is the whole message with F0 and F7; counts lists the payload bytes expected in each packet
// and so adds up to size - 2.
struct PacketCase
{
    int size;
    std::vector<int> counts;
};

void PrintTo (const PacketCase& c, std::ostream* os) { *os << c.size << " bytes"; }

class SysexPackets : public ::testing::TestWithParam<PacketCase>
{
};

TEST_P (SysexPackets, SplitIntoSixByteStartContinueEndPackets)
{
    const auto& c = GetParam();
    const auto message = consoleMessage (c.size);
    // Four events are just enough for the largest case, 21 bytes.
    vlm::PortEvent out[4] { sentinel(), sentinel(), sentinel(), sentinel() };

    const int n = vlm::toPortEvents (message.data(), c.size, 500, out, 4);
    ASSERT_EQ (n, (int) c.counts.size());

    int next = 1; // payload byte i is message byte i + 1, whose value is its index

    for (int i = 0; i < n; ++i)
    {
        const auto& e = out[i];
        EXPECT_EQ (e.timeNs, 500u);
        EXPECT_EQ (e.count, c.counts[(size_t) i]) << i;
        // Each case needs at least two packets, so the first is a start and never a complete one.
        // With two packets there is no proceed between start and end.
        EXPECT_EQ (e.sysex, i == 0 ? vlm::PacketStatus::start
                          : i == n - 1 ? vlm::PacketStatus::end : vlm::PacketStatus::proceed) << i;

        const int data[6] { e.b0, e.b1, e.b2, e.b3, e.b4, e.b5 };

        // The bytes past a packet's count must be zero, although the sentinel had filled them with
        // 0x55.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ (data[j], j < e.count ? next + j : 0) << i << ":" << j;

        next += e.count;
    }

    // next began at 1 and has grown by the whole payload, size - 2, so no byte was lost or sent
    // twice.
    EXPECT_EQ (next, c.size - 1);
    EXPECT_EQ (out[n < 4 ? n : 3].timeNs, n < 4 ? 99u : 500u); // nothing beyond the packets

    // One packet short of room: nothing at all is written.
    vlm::PortEvent tight[4] { sentinel(), sentinel(), sentinel(), sentinel() };
    // The function has to know how many packets it needs before it writes the first. Otherwise a
    // receiver could be left with a message that starts and never ends.
    EXPECT_EQ (vlm::toPortEvents (message.data(), c.size, 500, tight, n - 1), 0);

    for (const auto& e : tight)
        EXPECT_EQ (e.timeNs, 99u);
}

// The sizes lie on both sides of a full packet. 14 bytes carry 12 of payload and must end in a
// full packet, not in an extra empty one; one byte more opens a third packet with a single byte.
INSTANTIATE_TEST_SUITE_P (ConsoleSizes, SysexPackets,
                          ::testing::Values (PacketCase { 9, { 6, 1 } }, PacketCase { 13, { 6, 5 } },
                                             PacketCase { 14, { 6, 6 } }, PacketCase { 15, { 6, 6, 1 } },
                                             PacketCase { 20, { 6, 6, 6 } }, PacketCase { 21, { 6, 6, 6, 1 } }),
                          [] (const auto& p) { return std::to_string (p.param.size) + "Bytes"; });

TEST (PortEvents, AnEventsMessagesShareOneTime)
{
    vlm::PortEventGroup group;

    auto nrpn = event14 (SlotMessage::nrpn14, 3, 0, kTop14, kNrpn);
    // A 14-bit NRPN is four controller messages, which fills the group. That is why the loop below
    // may check every entry.
    ASSERT_EQ (vlm::toPortEvents (nrpn, 9000, group), 4);
    EXPECT_EQ (group[0].b0, 0xB3);
    EXPECT_EQ (group[0].b1, 0x63);
    EXPECT_EQ (group[3].b1, 0x26);

    for (const auto& e : group)
        EXPECT_EQ (e.timeNs, 9000u);

    // A 15-byte console message takes three packets of the four.
    ASSERT_EQ (vlm::toPortEvents (event (SlotMessage::sendLevel, 0, 1, 1, 1), 10, group), 3);
    EXPECT_EQ (group[0].sysex, vlm::PacketStatus::start);
    EXPECT_EQ (group[2].sysex, vlm::PacketStatus::end);
    EXPECT_EQ (group[2].count, 1);

    // Both flags are set with bank numbers of zero, so two bank messages are still sent. The
    // program change comes last, because a bank select applies to the program change that follows
    // it.
    ASSERT_EQ (vlm::toPortEvents (event (SlotMessage::programChange, 0, 1, 1, 0xC000), 10, group), 3);
    EXPECT_EQ (group[2].b0, 0xC0);
}
