// The exact MIDI a copy sends down the strip under dense moves, pinned by hashes: every case of
// the playback benchmark, and a mixed copy of drawn curves, every kind, key presses and releases
// inside blocks and a moving host tempo. Speeding the engine up must not change one byte or one
// sample of it. Set VELMORA_PRINT_HASHES=1 to print the hashes a build produces.

#include "DenseMoves.h"
#include "engine/LargeCurves.h"
#include "platform/HostClock.h"
#include "support/Copies.h"
#include "support/MovingHead.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

namespace
{
using vlm::bench::DenseMove;

/** FNV-1a over every message's running sample and bytes, in output order. */
struct MidiHash
{
    uint64_t value = 0xcbf29ce484222325ull;
    int64_t messages = 0;

    void add (uint8_t byte) noexcept
    {
        value ^= byte;
        value *= 0x100000001b3ull;
    }

    void add (const juce::MidiBuffer& midi, int64_t blockStart)
    {
        for (const auto event : midi)
        {
            const auto sample = blockStart + event.samplePosition;
            for (int shift = 0; shift < 64; shift += 8)
                add ((uint8_t) (sample >> shift));
            for (int i = 0; i < event.numBytes; ++i)
                add (event.data[i]);
            ++messages;
        }
    }
};

bool printing()
{
    return std::getenv ("VELMORA_PRINT_HASHES") != nullptr;
}

void report (const std::string& name, const MidiHash& hash)
{
    if (printing())
        std::cout << "        { \"" << name << "\", 0x" << std::hex << hash.value << std::dec << "ull }, // "
                  << hash.messages << " messages\n";
}

// The output of the engine before it was made faster.
const std::map<std::string, uint64_t>& expectedHashes()
{
    static const std::map<std::string, uint64_t> hashes {
        { "Cc_100ms_Linear_16Voices", 0xe0645c98699c4e5ull },             // 5152 messages
        { "Cc_100ms_Linear_64Voices", 0x48810d9122cac2a5ull },            // 20608 messages
        { "Cc_100ms_Linear_128Voices", 0x1617e65c2c7cc025ull },           // 24320 messages
        { "Cc_100ms_SCurve_16Voices", 0xe9ee203f63152545ull },            // 5200 messages
        { "Cc_100ms_SCurve_64Voices", 0x9c1f2ed0f25ffba5ull },            // 20800 messages
        { "Cc_100ms_SCurve_128Voices", 0x82519a0879543325ull },           // 21504 messages
        { "Cc_500ms_Linear_16Voices", 0x4ff4982632ff3f65ull },            // 4288 messages
        { "Cc_500ms_Linear_64Voices", 0xdcafeaeb98b7ffa5ull },            // 17152 messages
        { "Cc_500ms_Linear_128Voices", 0xd1ac7c7185c1ed25ull },           // 34304 messages
        { "Cc_500ms_SCurve_16Voices", 0x7ea242f717654d25ull },            // 4128 messages
        { "Cc_500ms_SCurve_64Voices", 0x592778611e25d4a5ull },            // 16512 messages
        { "Cc_500ms_SCurve_128Voices", 0x983a1fcabccf7525ull },           // 33024 messages
        { "Cc_1000ms_Linear_16Voices", 0xcae0a23faf5619c5ull },           // 4176 messages
        { "Cc_1000ms_Linear_64Voices", 0x18716485ac5e05a5ull },           // 16704 messages
        { "Cc_1000ms_Linear_128Voices", 0x5958ad33209f9f25ull },          // 33408 messages
        { "Cc_1000ms_SCurve_16Voices", 0x608fc6e2c16fb6e5ull },           // 4080 messages
        { "Cc_1000ms_SCurve_64Voices", 0xf1867ac81d453425ull },           // 16320 messages
        { "Cc_1000ms_SCurve_128Voices", 0x8a891dc7106f1b25ull },          // 32640 messages
        { "Cc14_100ms_Linear_16Voices", 0x4627e761e2cfca85ull },          // 6080 messages
        { "Cc14_100ms_Linear_64Voices", 0x2b1cfc28c546cc25ull },          // 24320 messages
        { "Cc14_100ms_Linear_128Voices", 0xcc8cc5bc7e639073ull },         // 42940 messages
        { "Cc14_100ms_SCurve_16Voices", 0x9f4e24c47069f2e5ull },          // 6576 messages
        { "Cc14_100ms_SCurve_64Voices", 0xcb7bb10c21cbba5ull },           // 24320 messages
        { "Cc14_100ms_SCurve_128Voices", 0x186f9d9fc287f263ull },         // 42940 messages
        { "Cc14_500ms_Linear_16Voices", 0xbca2af3d7eb6eb65ull },          // 25280 messages
        { "Cc14_500ms_Linear_64Voices", 0xc4227a77de859125ull },          // 101120 messages
        { "Cc14_500ms_Linear_128Voices", 0xd38cc199359235a4ull },         // 178540 messages
        { "Cc14_500ms_SCurve_16Voices", 0xb0c37b539aa78105ull },          // 36112 messages
        { "Cc14_500ms_SCurve_64Voices", 0x7ff27ed8f42473a5ull },          // 100864 messages
        { "Cc14_500ms_SCurve_128Voices", 0xa025a12940731881ull },         // 177258 messages
        { "Cc14_1000ms_Linear_16Voices", 0x9c23df93dcddbe5ull },          // 49280 messages
        { "Cc14_1000ms_Linear_64Voices", 0x15c6530121fe4725ull },         // 197120 messages
        { "Cc14_1000ms_Linear_128Voices", 0x3985d746ee01fc8aull },        // 348040 messages
        { "Cc14_1000ms_SCurve_16Voices", 0x414147bfd0962f85ull },         // 84992 messages
        { "Cc14_1000ms_SCurve_64Voices", 0x58686f03716770a5ull },         // 194944 messages
        { "Cc14_1000ms_SCurve_128Voices", 0x5febff90c4e1616aull },        // 341558 messages
        { "Nrpn14_100ms_Linear_16Voices", 0xef66b88fe6d51a51ull },        // 12160 messages
        { "Nrpn14_100ms_Linear_64Voices", 0xc744efa73b0841d1ull },        // 42560 messages
        { "Nrpn14_100ms_Linear_128Voices", 0xc744efa73b0841d1ull },       // 42560 messages
        { "Nrpn14_100ms_SCurve_16Voices", 0x919eb3ad5a4c3bfdull },        // 12160 messages
        { "Nrpn14_100ms_SCurve_64Voices", 0xd5b82cd47f4da35dull },        // 42560 messages
        { "Nrpn14_100ms_SCurve_128Voices", 0xd5b82cd47f4da35dull },       // 42560 messages
        { "Nrpn14_500ms_Linear_16Voices", 0x87b0fe25190b5b35ull },        // 50560 messages
        { "Nrpn14_500ms_Linear_64Voices", 0x15e410cf67a77725ull },        // 176960 messages
        { "Nrpn14_500ms_Linear_128Voices", 0x15e410cf67a77725ull },       // 176960 messages
        { "Nrpn14_500ms_SCurve_16Voices", 0xd3bb2d1cfa9c0bebull },        // 52032 messages
        { "Nrpn14_500ms_SCurve_64Voices", 0xd7dd99f031926415ull },        // 176576 messages
        { "Nrpn14_500ms_SCurve_128Voices", 0xaf0af6f55c7ed485ull },       // 176960 messages
        { "Nrpn14_1000ms_Linear_16Voices", 0x1c773db0cda07b59ull },       // 98560 messages
        { "Nrpn14_1000ms_Linear_64Voices", 0x5c113c08c28966e1ull },       // 344960 messages
        { "Nrpn14_1000ms_Linear_128Voices", 0x5c113c08c28966e1ull },      // 344960 messages
        { "Nrpn14_1000ms_SCurve_16Voices", 0x806ffd1535bcbb4full },       // 103872 messages
        { "Nrpn14_1000ms_SCurve_64Voices", 0xda1ae8c821d0f095ull },       // 341472 messages
        { "Nrpn14_1000ms_SCurve_128Voices", 0x71937335a07ee2dfull },      // 343712 messages
        { "PitchBend_100ms_Linear_16Voices", 0xb5d9e1e33739fd45ull },     // 3040 messages
        { "PitchBend_100ms_Linear_64Voices", 0xb5d9e1e33739fd45ull },     // 3040 messages
        { "PitchBend_100ms_Linear_128Voices", 0xb5d9e1e33739fd45ull },    // 3040 messages
        { "PitchBend_100ms_SCurve_16Voices", 0x118b115b8930a655ull },     // 3568 messages
        { "PitchBend_100ms_SCurve_64Voices", 0x118b115b8930a655ull },     // 3568 messages
        { "PitchBend_100ms_SCurve_128Voices", 0x118b115b8930a655ull },    // 3568 messages
        { "PitchBend_500ms_Linear_16Voices", 0xfd480c385ba693b5ull },     // 12640 messages
        { "PitchBend_500ms_Linear_64Voices", 0xfd480c385ba693b5ull },     // 12640 messages
        { "PitchBend_500ms_Linear_128Voices", 0xfd480c385ba693b5ull },    // 12640 messages
        { "PitchBend_500ms_SCurve_16Voices", 0xd70a184ccca9b2c5ull },     // 25376 messages
        { "PitchBend_500ms_SCurve_64Voices", 0xd70a184ccca9b2c5ull },     // 25376 messages
        { "PitchBend_500ms_SCurve_128Voices", 0xd70a184ccca9b2c5ull },    // 25376 messages
        { "PitchBend_1000ms_Linear_16Voices", 0x99bd8f5c97d76815ull },    // 24640 messages
        { "PitchBend_1000ms_Linear_64Voices", 0x99bd8f5c97d76815ull },    // 24640 messages
        { "PitchBend_1000ms_Linear_128Voices", 0x99bd8f5c97d76815ull },   // 24640 messages
        { "PitchBend_1000ms_SCurve_16Voices", 0xae3e9aa3a991ebe5ull },    // 68528 messages
        { "PitchBend_1000ms_SCurve_64Voices", 0xae3e9aa3a991ebe5ull },    // 68528 messages
        { "PitchBend_1000ms_SCurve_128Voices", 0xae3e9aa3a991ebe5ull },   // 68528 messages
        { "YamahaLevel_100ms_Linear_16Voices", 0xe8f24aa2d5d33a2dull },   // 12160 messages
        { "YamahaLevel_100ms_Linear_64Voices", 0x6f11bfbcf0f00029ull },   // 42560 messages
        { "YamahaLevel_100ms_Linear_128Voices", 0x6f11bfbcf0f00029ull },  // 42560 messages
        { "YamahaLevel_100ms_SCurve_16Voices", 0x134f10ad991f20c9ull },   // 13312 messages
        { "YamahaLevel_100ms_SCurve_64Voices", 0x97a585d474d1185ull },    // 42176 messages
        { "YamahaLevel_100ms_SCurve_128Voices", 0x65a0a0680f768721ull },  // 42560 messages
        { "YamahaLevel_500ms_Linear_16Voices", 0x53e43595c917ccd5ull },   // 138112 messages
        { "YamahaLevel_500ms_Linear_64Voices", 0xd3189a798c61ef2dull },   // 176960 messages
        { "YamahaLevel_500ms_Linear_128Voices", 0xd3189a798c61ef2dull },  // 176960 messages
        { "YamahaLevel_500ms_SCurve_16Voices", 0x9c1fa94b9832df3full },   // 75072 messages
        { "YamahaLevel_500ms_SCurve_64Voices", 0x5aefcea2f7f0a8b3ull },   // 163072 messages
        { "YamahaLevel_500ms_SCurve_128Voices", 0x4eef12a6d6764dc5ull },  // 170432 messages
        { "YamahaLevel_1000ms_Linear_16Voices", 0x7ac9d28c4aef517ull },   // 134592 messages
        { "YamahaLevel_1000ms_Linear_64Voices", 0x2e3052da371da2a1ull },  // 344960 messages
        { "YamahaLevel_1000ms_Linear_128Voices", 0x2e3052da371da2a1ull }, // 344960 messages
        { "YamahaLevel_1000ms_SCurve_16Voices", 0xc22a6794fc283851ull },  // 131584 messages
        { "YamahaLevel_1000ms_SCurve_64Voices", 0x3bd24695f7beb253ull },  // 291104 messages
        { "YamahaLevel_1000ms_SCurve_128Voices", 0x475f2743f3c926full },  // 317472 messages
        { "Mixed_37_0", 0xb0f2944279512fe0ull },                          // 540676 messages
        { "Mixed_37_2", 0xde06115e28478edaull },                          // 440082 messages
        { "Mixed_64_0", 0x23c78c73023f26faull },                          // 343669 messages
        { "Mixed_64_2", 0x54d02a2d6a798bcfull },                          // 279381 messages
        { "Mixed_100_0", 0x3e203ec7995050a7ull },                         // 238661 messages
        { "Mixed_100_2", 0xb4ccbf923af8f893ull },                         // 193262 messages
        { "Mixed_512_0", 0xe517ba181ab67f06ull },                         // 44998 messages
        { "Mixed_512_2", 0x11f8350906dbb9adull },                         // 38512 messages
        { "DenseInput_37_1", 0x93235d4d577e405ull },                      // 251608 messages
        { "DenseInput_64_24", 0xf28369e422b751efull },                    // 165706 messages
        { "DenseInput_100_4", 0x2f8b2180665b0957ull },                    // 107532 messages
        { "DenseInput_64_1", 0x7605e8c540bdb65cull },                     // 145136 messages
        { "Shared_37_0", 0x8c5c718038eb1901ull },                         // 161198 messages
        { "Shared_37_2", 0x6ac6ed246d33e6d4ull },                         // 242097 messages
        { "Shared_64_0", 0x3770eb2d444633d6ull },                         // 98714 messages
        { "Shared_64_2", 0x8607c5d37a748cebull },                         // 89108 messages
        { "Shared_256_0", 0x2a1a54cc1d77a208ull },                        // 26119 messages
        { "Shared_256_2", 0xc24a355a9eec3e34ull },                        // 21397 messages
        { "YamahaTempo_37_0", 0x949c343faf019b3aull },                    // 459908 messages
        { "YamahaTempo_37_2", 0xefcdded6e6c808b4ull },                    // 515596 messages
        { "YamahaTempo_64_0", 0x993b10a8cb2e473ull },                     // 185452 messages
        { "YamahaTempo_64_2", 0x50dd4e64d0d583cfull },                    // 201084 messages
        { "YamahaTempo_256_0", 0xa0cc71d5f17fadf1ull },                   // 49680 messages
        { "YamahaTempo_256_2", 0xebe98eb4d1d52cdull },                    // 39676 messages
        { "EveryKind_64_0", 0xd4305f0e3f7ca743ull },                      // 242986 messages
        { "EveryKind_1024_2", 0xe5a7d6422bd3883dull },                    // 4721 messages
        { "EveryKind_8192_0", 0xedbb7a85f5cc4010ull },                    // 639 messages
        { "Runaway_8192_25_1", 0xab6c93d8463aa2ffull },                   // 1218 messages
        { "Runaway_8192_28_1", 0xfc27fbe2a34dfd1dull },                   // 1344 messages
        { "Runaway_4096_1_2", 0xe748f92bb1733791ull },                    // 2712 messages
        { "Runaway_8192_4_2", 0xf71888ae9d1a5ull },                       // 1344 messages
        { "Runaway_2048_24_2", 0x4cbe55206679ced5ull },                   // 5376 messages
    };
    return hashes;
}

// The output of drawn curves, 256 points to a slot, before their playing was made faster.
const std::map<std::string, uint64_t>& expectedDrawnHashes()
{
    static const std::map<std::string, uint64_t> hashes {
        { "DrawnDistinct_Cc_50ms_128Voices_480_64", 0xd2d4e467f72b4e8full },            // 14749 messages
        { "DrawnDistinct_Cc_50ms_128Voices_441_32", 0xc73cb56238691071ull },            // 22026 messages
        { "DrawnShared_Cc_50ms_128Voices_480_64", 0x1a9b524a8cb83725ull },              // 14080 messages
        { "DrawnShared_Cc_50ms_128Voices_441_32", 0xa6f18525b6305c25ull },              // 21376 messages
        { "DrawnDistinct_Cc_100ms_128Voices_480_64", 0xc60e812f42d3adb7ull },           // 24154 messages
        { "DrawnDistinct_Cc_100ms_128Voices_441_32", 0x1e32c5294d3f99ccull },           // 39108 messages
        { "DrawnShared_Cc_100ms_128Voices_480_64", 0x38e333b82746ef25ull },             // 23296 messages
        { "DrawnShared_Cc_100ms_128Voices_441_32", 0xe2342d58d2939b25ull },             // 38016 messages
        { "DrawnDistinct_Cc_1000ms_128Voices_480_64", 0x9b008688ac3215b6ull },          // 292654 messages
        { "DrawnDistinct_Cc_1000ms_128Voices_441_32", 0x484976402e0466c8ull },          // 290220 messages
        { "DrawnShared_Cc_1000ms_128Voices_480_64", 0x3a20679dff7a1c25ull },            // 134144 messages
        { "DrawnShared_Cc_1000ms_128Voices_441_32", 0x96d5b03cbf687825ull },            // 168704 messages
        { "DrawnDistinct_Cc14_50ms_128Voices_480_64", 0xd3dfbf9387c4525aull },          // 26216 messages
        { "DrawnDistinct_Cc14_50ms_128Voices_441_32", 0x73e36b446310174full },          // 40228 messages
        { "DrawnShared_Cc14_50ms_128Voices_480_64", 0xf4e06d5c588ce245ull },            // 26216 messages
        { "DrawnShared_Cc14_50ms_128Voices_441_32", 0xba431ff6575f3d9aull },            // 40228 messages
        { "DrawnDistinct_Cc14_100ms_128Voices_480_64", 0xfbfa8cf6f05c2d5ull },          // 42940 messages
        { "DrawnDistinct_Cc14_100ms_128Voices_441_32", 0x7d47dc8b1c25a43full },         // 71416 messages
        { "DrawnShared_Cc14_100ms_128Voices_480_64", 0xd932bbe2939dc62aull },           // 42940 messages
        { "DrawnShared_Cc14_100ms_128Voices_441_32", 0xb28e95f3311864eull },            // 71416 messages
        { "DrawnDistinct_Cc14_1000ms_128Voices_480_64", 0x827d2fd2cc25d883ull },        // 345702 messages
        { "DrawnDistinct_Cc14_1000ms_128Voices_441_32", 0x18a2736acbcc9f56ull },        // 626066 messages
        { "DrawnShared_Cc14_1000ms_128Voices_480_64", 0xb16d6afcec62403full },          // 321710 messages
        { "DrawnShared_Cc14_1000ms_128Voices_441_32", 0x5ca7d8250050fad9ull },          // 570354 messages
        { "DrawnDistinct_Nrpn14_50ms_128Voices_480_64", 0xbad4e1ee456bd176ull },        // 25984 messages
        { "DrawnDistinct_Nrpn14_50ms_128Voices_441_32", 0xea12fa5d7c450a42ull },        // 39872 messages
        { "DrawnShared_Nrpn14_50ms_128Voices_480_64", 0xca47b23d58fcd5ull },            // 25984 messages
        { "DrawnShared_Nrpn14_50ms_128Voices_441_32", 0x620cc6911177d6c5ull },          // 39872 messages
        { "DrawnDistinct_Nrpn14_100ms_128Voices_480_64", 0x5a387fc4622772c3ull },       // 42560 messages
        { "DrawnDistinct_Nrpn14_100ms_128Voices_441_32", 0x5aebd1cf984cb04aull },       // 70784 messages
        { "DrawnShared_Nrpn14_100ms_128Voices_480_64", 0xb7ff200eb7137a79ull },         // 42560 messages
        { "DrawnShared_Nrpn14_100ms_128Voices_441_32", 0x68691341bc01170dull },         // 70784 messages
        { "DrawnDistinct_Nrpn14_1000ms_128Voices_480_64", 0xd1bc07cd6637e88eull },      // 344960 messages
        { "DrawnDistinct_Nrpn14_1000ms_128Voices_441_32", 0x181131f21720fc77ull },      // 626304 messages
        { "DrawnShared_Nrpn14_1000ms_128Voices_480_64", 0x74010d086743e253ull },        // 335200 messages
        { "DrawnShared_Nrpn14_1000ms_128Voices_441_32", 0xde4e446b8cc74b9full },        // 582624 messages
        { "DrawnDistinct_YamahaLevel_50ms_128Voices_480_64", 0x9f3827aeb9b54b48ull },   // 25984 messages
        { "DrawnDistinct_YamahaLevel_50ms_128Voices_441_32", 0xff1209b065b3bfe1ull },   // 39872 messages
        { "DrawnShared_YamahaLevel_50ms_128Voices_480_64", 0xadd32fe41afe6919ull },     // 25984 messages
        { "DrawnShared_YamahaLevel_50ms_128Voices_441_32", 0xe7dd62e0a90f6e4dull },     // 39872 messages
        { "DrawnDistinct_YamahaLevel_100ms_128Voices_480_64", 0xee78cd8cafdf9b14ull },  // 42560 messages
        { "DrawnDistinct_YamahaLevel_100ms_128Voices_441_32", 0x2b988012ed320fa9ull },  // 70784 messages
        { "DrawnShared_YamahaLevel_100ms_128Voices_480_64", 0x15ca6683b4e1fb75ull },    // 42560 messages
        { "DrawnShared_YamahaLevel_100ms_128Voices_441_32", 0xb62b321a2ca00a35ull },    // 70784 messages
        { "DrawnDistinct_YamahaLevel_1000ms_128Voices_480_64", 0x94340d6f5efbffe9ull }, // 344960 messages
        { "DrawnDistinct_YamahaLevel_1000ms_128Voices_441_32", 0x73d1593de3c9910bull }, // 626304 messages
        { "DrawnShared_YamahaLevel_1000ms_128Voices_480_64", 0x8a6c007705547dcbull },   // 332128 messages
        { "DrawnShared_YamahaLevel_1000ms_128Voices_441_32", 0x820b1931a2618f93ull },   // 566816 messages
        { "DrawnSmooth_Nrpn14_100ms_128Voices_480_64", 0xb27c8cf0cb595941ull },         // 42560 messages
        { "DrawnGrid_37_0", 0x7ececa19244b0dcaull },                                    // 386070 messages
        { "DrawnGrid_37_2", 0x5c7f5b0372f56cedull },                                    // 214054 messages
        { "DrawnGrid_64_0", 0xe52e6cc58b8e28bdull },                                    // 230081 messages
        { "DrawnGrid_64_2", 0xe69418a8117b95a7ull },                                    // 128634 messages
        { "DrawnGrid_256_0", 0xe691fa1853220695ull },                                   // 58339 messages
        { "DrawnGrid_256_2", 0x22467f34cdc12e98ull },                                   // 35059 messages
    };
    return hashes;
}

void expectHash (const std::string& name, const MidiHash& hash)
{
    report (name, hash);
    const auto& table = name.rfind ("Drawn", 0) == 0 ? expectedDrawnHashes() : expectedHashes();
    const auto found = table.find (name);
    ASSERT_NE (found, table.end()) << name;
    EXPECT_EQ (found->second, hash.value) << name << " changed its output (" << hash.messages << " messages)";
}

/** A test on the manual clock, with the user's folders moved aside. */
template <typename Param> class OnManualClock : public ::testing::TestWithParam<Param>
{
protected:
    void SetUp() override
    {
        vlm::platform::setManualClockNs (1000000000);
        vlm::platform::setClock (vlm::platform::manualClockNs);
    }

    void TearDown() override { vlm::platform::setClock (nullptr); }

    vlm::test::ScopedUserFolders folders;
};

using DenseMoveHash = OnManualClock<DenseMove>;

TEST_P (DenseMoveHash, OutputIsUnchanged)
{
    const auto move = GetParam();
    auto copy = vlm::bench::makeDenseCopy (move);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    MidiHash hash;

    // Two whole ramps and a little of a third, so that restarts are covered.
    const int blocks = move.blocksPerRamp() * 2 + 40;

    for (int b = 0; b < blocks; ++b)
    {
        vlm::bench::playDenseBlock (*copy, move, b, midi);
        hash.add (midi, (int64_t) b * move.block);
        vlm::platform::advanceManualClockNs ((int64_t) move.block * 1000000000 / (int64_t) move.rate);
    }

    EXPECT_GT (hash.messages, 0);
    expectHash (move.name(), hash);
}

INSTANTIATE_TEST_SUITE_P (Cases, DenseMoveHash, ::testing::ValuesIn (vlm::bench::denseMoves()),
                          [] (const auto& param) { return param.param.name(); });

/** The drawn cases of the benchmark with 128 voices (fewer voices play the same curves). */
std::vector<DenseMove> drawnHashCases()
{
    std::vector<DenseMove> cases;

    for (const auto& move : vlm::bench::drawnMoves())
        if (move.voices == 128)
            cases.push_back (move);

    return cases;
}

INSTANTIATE_TEST_SUITE_P (Drawn, DenseMoveHash, ::testing::ValuesIn (drawnHashCases()),
                          [] (const auto& param) { return param.param.name(); });

//==============================================================================
/** 128 slots: drawn zigzags over every shape, plain ramps up and down, every continuous kind and
    a few switch kinds, on notes 40 to 71, some counting beats under the host's tempo.
*/
void fillMixed (VlmProcessor& p)
{
    p.setSlotCount (128);
    static constexpr int kinds[] = { 0, 1, 2, 3, 4, 8, 10, 14, 15, 22, 24, 25, 27, 28, 5, 21 };

    vlm::DrawnClip zigzag;
    for (int i = 0; i < 40; ++i)
        zigzag.add ({ (float) i / 39.0f, (float) ((i * 53) % 128), (uint8_t) (i % 8), (float) ((i % 5) - 2) * 0.3f,
                      i % 3 == 1 ? 0.2f : 0.0f, i % 3 == 1 ? 0.8f : 1.0f });

    for (int slot = 0; slot < 128; ++slot)
    {
        p.setParam (slot, vlm::Field::on, 1.0f);
        p.setParam (slot, vlm::Field::note, (float) (40 + slot % 32));
        p.setParam (slot, vlm::Field::cc, (float) (slot % 128));
        p.setParam (slot, vlm::Field::nrpn, (float) (slot * 129));
        p.setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
        p.setParam (slot, vlm::Field::start, (float) (slot % 3 == 0 ? 127 : slot % 7));
        p.setParam (slot, vlm::Field::end, (float) (slot % 3 == 0 ? slot % 5 : 127 - slot % 11));
        p.setParam (slot, vlm::Field::mode, (float) (slot % 2));
        p.setParam (slot, vlm::Field::len,
                    slot % 2 == 0 ? 0.05f + 0.1f * (float) (slot % 6) : 0.5f + (float) (slot % 3));
        p.setParam (slot, vlm::Field::curve, (float) (slot % 5));
        p.setParam (slot, vlm::Field::tsrc, (float) ((slot / 2) % 2));
        p.setParam (slot, vlm::Field::msg, (float) kinds[slot % 16]);

        if (slot % 5 == 4)
            p.setDrawn (slot, zigzag);
    }
}

/** Plays a prepared copy in blocks of `length` samples (at 48 kHz on the manual clock) until
    `samples` have passed, `input (block, midi)` filling each block's MIDI first, and hashes what
    goes down the strip.
*/
template <typename Input> MidiHash playBlocks (VlmProcessor& copy, int length, int64_t samples, Input&& input)
{
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    float* noChannels[1] = {};
    MidiHash hash;
    int64_t start = 0;

    for (int b = 0; start < samples; ++b)
    {
        midi.clear();
        input (b, midi);

        juce::AudioBuffer<float> audio (noChannels, 0, length);
        copy.processBlock (audio, midi);
        hash.add (midi, start);
        start += length;
        vlm::platform::advanceManualClockNs ((int64_t) length * 1000000000 / 48000);
    }

    return hash;
}

/** Plays a prepared copy for three seconds in blocks of `length` samples, with presses and
    releases at odd samples of most blocks (notes `lowNote` and the `notes` above it) and the host
    tempo moved every `tempoEvery` blocks, and hashes what goes down the strip.
*/
MidiHash playPressing (VlmProcessor& copy, int length, int lowNote, int notes, int tempoEvery)
{
    vlm::test::MovingHead head;
    copy.setPlayHead (&head);

    const auto input = [&] (int b, juce::MidiBuffer& midi)
    {
        // The host moved on by the block before, at its tempo.
        if (b > 0)
            head.position += length / 48000.0 * head.tempo / 60.0;

        // A few presses and releases at odd samples of most blocks.
        for (int k = 0; k < 3; ++k)
        {
            const int note = lowNote + (b * 7 + k * 13) % notes;
            const int at = (b * 31 + k * 17) % length;
            const uint8_t on[] { 0x90, (uint8_t) note, 100 };
            const uint8_t off[] { 0x80, (uint8_t) note, 0 };

            if ((b + k) % 3 == 0)
                midi.addEvent (on, 3, at);
            else if ((b + k) % 5 == 1)
                midi.addEvent (off, 3, at);
        }

        if (b % tempoEvery == tempoEvery / 2)
            head.tempo = 60.0 + (double) ((b * 37) % 120);
    };

    const auto hash = playBlocks (copy, length, 48000 * 3, input);

    copy.setPlayHead (nullptr);
    return hash;
}

/** A copy prepared to write down the strip at 48 kHz in blocks of `length` samples. */
std::unique_ptr<VlmProcessor> stripCopy (int length, const std::function<void (VlmProcessor&)>& fill,
                                         vlm::NoteOffAction released)
{
    auto copy = vlm::test::makeCopy();
    fill (*copy);
    copy->setOutput (vlm::Output::downTheStrip);
    copy->setThru (vlm::Thru::none);
    copy->setNoteOffAction (released);
    copy->prepareToPlay (48000.0, length);
    return copy;
}

/** Plays the mixed copy in blocks of `length` samples with notes pressed and released inside
    blocks, and hashes what goes down the strip.
*/
MidiHash playMixed (int length, vlm::NoteOffAction released)
{
    auto copy = stripCopy (length, fillMixed, released);
    return playPressing (*copy, length, 40, 32, 50);
}

using MixedHash = OnManualClock<std::tuple<int, int>>;

TEST_P (MixedHash, OutputIsUnchanged)
{
    const auto [length, released] = GetParam();
    const auto hash = playMixed (length, (vlm::NoteOffAction) released);
    EXPECT_GT (hash.messages, 1000);
    expectHash ("Mixed_" + std::to_string (length) + "_" + std::to_string (released), hash);
}

INSTANTIATE_TEST_SUITE_P (Blocks, MixedHash,
                          ::testing::Combine (::testing::Values (37, 64, 100, 512), ::testing::Values (0, 2)),
                          [] (const auto& param)
                          {
                              return "Block" + std::to_string (std::get<0> (param.param)) + "Released" +
                                     std::to_string (std::get<1> (param.param));
                          });

//==============================================================================
/** Dense moves sharing the strip with what MIDI Thru passes: controller input eats into the
    budget, the trigger note comes again inside blocks (so a block renders in several rounds) and
    is released, and every 40th block brings a burst of input that fills most of the budget.
*/
MidiHash playDenseWithInput (int length, int kind)
{
    vlm::bench::DenseMove move;
    move.kind = kind;
    move.seconds = 0.1f;
    move.curve = 3;
    move.voices = 96;
    auto copy = vlm::bench::makeDenseCopy (move);
    copy->setThru (vlm::Thru::allButTriggers);
    copy->prepareToPlay (vlm::bench::kDenseRate, length);

    const auto input = [&] (int b, juce::MidiBuffer& midi)
    {
        for (int k = 0; k < (b % 40 == 7 ? 200 : b % 4); ++k)
        {
            const uint8_t cc[] { (uint8_t) (0xB0 | (k % 16)), (uint8_t) (100 + k % 20), (uint8_t) ((b + k) % 128) };
            midi.addEvent (cc, 3, (k * 13 + b) % length);
        }

        if (b % 9 == 3)
        {
            const uint8_t on[] { 0x90, 60, 100 };
            midi.addEvent (on, 3, (b * 29) % length);
        }
        else if (b % 9 == 5)
        {
            const uint8_t off[] { 0x80, 60, 0 };
            midi.addEvent (off, 3, (b * 17) % length);
        }
    };

    return playBlocks (*copy, length, 48000, input);
}

using DenseInputHash = OnManualClock<std::tuple<int, int>>;

TEST_P (DenseInputHash, OutputIsUnchanged)
{
    const auto [length, kind] = GetParam();
    const auto hash = playDenseWithInput (length, kind);
    EXPECT_GT (hash.messages, 1000);
    expectHash ("DenseInput_" + std::to_string (length) + "_" + std::to_string (kind), hash);
}

INSTANTIATE_TEST_SUITE_P (Blocks, DenseInputHash,
                          ::testing::Values (std::make_tuple (37, 1), std::make_tuple (64, 24),
                                             std::make_tuple (100, 4), std::make_tuple (64, 1)),
                          [] (const auto& param) {
                              return "Block" + std::to_string (std::get<0> (param.param)) + "Kind" +
                                     std::to_string (std::get<1> (param.param));
                          });
//==============================================================================
/** 64 slots on ten controls, so that every control is played by several slots on different
    notes: starts take the control from the voice playing it, some slots wait for a grid line
    first (and give way to the one playing until then), some fan out onto controls of others.
*/
void fillSharedControls (VlmProcessor& p)
{
    p.setSlotCount (64);
    static constexpr int kinds[] = { 0, 1, 24, 4, 2 };

    for (int slot = 0; slot < 64; ++slot)
    {
        const int kind = kinds[(slot / 10) % 5];
        p.setParam (slot, vlm::Field::on, 1.0f);
        p.setParam (slot, vlm::Field::note, (float) (60 + slot % 7));
        p.setParam (slot, vlm::Field::cc, (float) (slot % 10));
        p.setParam (slot, vlm::Field::nrpn, (float) (slot % 10));
        p.setParam (slot, vlm::Field::ch, 1.0f);
        p.setParam (slot, vlm::Field::start, (float) (slot % 4 == 0 ? 127 : slot % 9));
        p.setParam (slot, vlm::Field::end, (float) (slot % 4 == 0 ? slot % 6 : 127 - slot % 13));
        p.setParam (slot, vlm::Field::mode, (float) (slot % 3 == 1 ? 1 : 0));
        p.setParam (slot, vlm::Field::len,
                    slot % 3 == 1 ? 0.5f + 0.25f * (float) (slot % 4) : 0.03f + 0.04f * (float) (slot % 5));
        p.setParam (slot, vlm::Field::tsrc, 1.0f);
        p.setParam (slot, vlm::Field::grid, (float) (slot % 3 == 1 ? 1 + slot % 4 : 0));
        p.setParam (slot, vlm::Field::curve, (float) (slot % 4));
        p.setParam (slot, vlm::Field::msg, (float) kind);

        if (slot % 9 == 2)
        {
            vlm::Fan fan;
            fan.count = 3;
            for (int t = 0; t < 3; ++t)
                fan.targets[(size_t) t] = { (slot + 3 * t + 1) % 10, (slot + 3 * t + 1) % 10 };

            const std::lock_guard<std::mutex> lock (p.getSlotLock());
            p.putFanLocked (slot, fan);
            p.publishFanLocked (slot);
        }
    }
}

/** 24 Yamaha levels counting beats under the host tempo, few enough that the strip never drops a
    message: every step is found one by one, and the tempo moves under moves in progress.
*/
void fillYamahaTempo (VlmProcessor& p)
{
    p.setSlotCount (24);

    vlm::DrawnClip wave;
    for (int i = 0; i < 12; ++i)
        wave.add ({ (float) i / 11.0f, (float) ((i * 71) % 128), (uint8_t) (i % 8), (float) ((i % 3) - 1) * 0.5f, 0.0f,
                    1.0f });

    for (int slot = 0; slot < 24; ++slot)
    {
        p.setParam (slot, vlm::Field::on, 1.0f);
        p.setParam (slot, vlm::Field::note, (float) (50 + slot % 12));
        p.setParam (slot, vlm::Field::nrpn, (float) (slot * 7));
        p.setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
        p.setParam (slot, vlm::Field::start, (float) (slot % 2 == 0 ? 0 : 127));
        p.setParam (slot, vlm::Field::end, (float) (slot % 2 == 0 ? 127 - slot : slot));
        p.setParam (slot, vlm::Field::mode, 1.0f);
        p.setParam (slot, vlm::Field::len, 0.5f + 0.5f * (float) (slot % 5));
        p.setParam (slot, vlm::Field::tsrc, 1.0f);
        p.setParam (slot, vlm::Field::curve, (float) (slot % 5));
        p.setParam (slot, vlm::Field::msg, 24.0f);

        if (slot % 5 == 4)
            p.setDrawn (slot, wave);
    }
}

/** 64 slots on full 256-point drawings (each its own, or one shared by every fourth slot) over
    7-bit and 14-bit CC, 14-bit NRPN and Yamaha levels: half count beats under the host's moving
    tempo and wait for grid lines of every size, a few follow a tempo curve of their own.
*/
void fillDrawnGrid (VlmProcessor& p)
{
    p.setSlotCount (64);
    static constexpr int kinds[] = { 0, 1, 4, 24 };
    const auto shared = vlm::bench::denseDrawing (vlm::bench::Drawing::shared, 0);

    for (int slot = 0; slot < 64; ++slot)
    {
        p.setParam (slot, vlm::Field::on, 1.0f);
        p.setParam (slot, vlm::Field::note, (float) (60 + slot % 8));
        p.setParam (slot, vlm::Field::cc, (float) (slot % 128));
        p.setParam (slot, vlm::Field::nrpn, (float) (slot * 97));
        p.setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
        p.setParam (slot, vlm::Field::mode, (float) (slot % 2 == 1 ? 1 : 0));
        p.setParam (slot, vlm::Field::len,
                    slot % 2 == 1 ? 0.25f + 0.25f * (float) (slot % 4) : 0.05f + 0.05f * (float) (slot % 5));
        p.setParam (slot, vlm::Field::tsrc, (float) (slot % 4 != 3 ? 1 : 0));
        p.setParam (slot, vlm::Field::grid, (float) (slot % 3 == 0 ? 0 : 1 + slot % 4));
        p.setParam (slot, vlm::Field::curve, 4.0f);
        p.setParam (slot, vlm::Field::msg, (float) kinds[(slot / 2) % 4]);
        p.setDrawn (slot, slot % 4 == 0 ? shared : vlm::bench::denseDrawing (vlm::bench::Drawing::distinct, slot));

        if (slot % 8 == 7)
            p.setTempo (slot, vlm::test::longTempoCurve (slot));
    }
}

using ScenarioHash = OnManualClock<std::tuple<int, int>>;

TEST_P (ScenarioHash, SharedControlsOutputIsUnchanged)
{
    const auto [length, released] = GetParam();
    auto copy = stripCopy (length, fillSharedControls, (vlm::NoteOffAction) released);
    const auto hash = playPressing (*copy, length, 60, 7, 30);
    EXPECT_GT (hash.messages, 1000);
    expectHash ("Shared_" + std::to_string (length) + "_" + std::to_string (released), hash);
}

TEST_P (ScenarioHash, YamahaUnderAMovingTempoOutputIsUnchanged)
{
    const auto [length, released] = GetParam();
    auto copy = stripCopy (length, fillYamahaTempo, (vlm::NoteOffAction) released);
    const auto hash = playPressing (*copy, length, 44, 32, 7);
    EXPECT_GT (hash.messages, 1000);
    expectHash ("YamahaTempo_" + std::to_string (length) + "_" + std::to_string (released), hash);
}

TEST_P (ScenarioHash, DrawnCurvesOnGridsAndTempoOutputIsUnchanged)
{
    const auto [length, released] = GetParam();
    auto copy = stripCopy (length, fillDrawnGrid, (vlm::NoteOffAction) released);
    const auto hash = playPressing (*copy, length, 60, 8, 9);
    EXPECT_GT (hash.messages, 1000);
    expectHash ("DrawnGrid_" + std::to_string (length) + "_" + std::to_string (released), hash);
}

INSTANTIATE_TEST_SUITE_P (Blocks, ScenarioHash,
                          ::testing::Combine (::testing::Values (37, 64, 256), ::testing::Values (0, 2)),
                          [] (const auto& param)
                          {
                              return "Block" + std::to_string (std::get<0> (param.param)) + "Released" +
                                     std::to_string (std::get<1> (param.param));
                          });

//==============================================================================
/** 128 slots over every message kind, switch and console kinds included, and program changes
    with and without banks: short moves on notes 40 to 71, so that a block holds many kinds at
    once, under and over the strip's budget.
*/
void fillEveryKind (VlmProcessor& p)
{
    p.setSlotCount (128);

    for (int slot = 0; slot < 128; ++slot)
    {
        const int kind = slot % 31;
        p.setParam (slot, vlm::Field::on, 1.0f);
        p.setParam (slot, vlm::Field::note, (float) (40 + slot % 32));
        p.setParam (slot, vlm::Field::cc, (float) ((slot * 5) % 128));
        p.setParam (slot, vlm::Field::nrpn, (float) ((slot * 131) % 16384));
        p.setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
        p.setParam (slot, vlm::Field::start, (float) (slot % 2 == 0 ? 0 : 127));
        p.setParam (slot, vlm::Field::end, (float) (slot % 2 == 0 ? 127 - slot % 9 : slot % 7));
        p.setParam (slot, vlm::Field::mode, 0.0f);
        p.setParam (slot, vlm::Field::len, 0.02f + 0.03f * (float) (slot % 7));
        p.setParam (slot, vlm::Field::curve, (float) (slot % 4));
        p.setParam (slot, vlm::Field::msg, (float) kind);
    }

    // Program changes: bank MSB and LSB, only the MSB, only the LSB, none.
    p.writeProgramChange (31, { 69, 1, 2 }, 3);
    p.writeProgramChange (62, { 5, 127, -1 }, 16);
    p.writeProgramChange (93, { 127, -1, 0 }, 1);
    p.writeProgramChange (124, { 0, -1, -1 }, 9);
}

using EveryKindHash = OnManualClock<std::tuple<int, int>>;

TEST_P (EveryKindHash, OutputIsUnchanged)
{
    const auto [length, released] = GetParam();
    auto copy = stripCopy (length, fillEveryKind, (vlm::NoteOffAction) released);
    const auto hash = playPressing (*copy, length, 40, 32, 40);
    EXPECT_GT (hash.messages, 500);
    expectHash ("EveryKind_" + std::to_string (length) + "_" + std::to_string (released), hash);
}

INSTANTIATE_TEST_SUITE_P (Blocks, EveryKindHash,
                          ::testing::Values (std::make_tuple (64, 0), std::make_tuple (1024, 2),
                                             std::make_tuple (8192, 0)),
                          [] (const auto& param)
                          {
                              return "Block" + std::to_string (std::get<0> (param.param)) + "Released" +
                                     std::to_string (std::get<1> (param.param));
                          });

/** 128 voices pressed again and again in long blocks: a block makes more messages than its table
    keeps in order, so each voice's newest one is held aside and the older ones of other controls
    flushed; down the strip alone or to the port too (where no value is left out before the strip).
*/
MidiHash playRunaway (int length, int kind, vlm::Output output)
{
    vlm::bench::DenseMove move;
    move.kind = kind;
    move.seconds = 0.05f;
    move.curve = kind % 2 == 0 ? 0 : 3;
    move.voices = 128;
    auto copy = vlm::bench::makeDenseCopy (move);
    copy->setOutput (output);
    copy->prepareToPlay (vlm::bench::kDenseRate, length);

    const auto input = [&] (int b, juce::MidiBuffer& midi)
    {
        if (b % 3 != 2)
        {
            const uint8_t on[] { 0x90, 60, 100 };
            midi.addEvent (on, 3, (b * 37) % length);
        }
    };

    return playBlocks (*copy, length, 48000, input);
}

using RunawayHash = OnManualClock<std::tuple<int, int, int>>;

TEST_P (RunawayHash, OutputIsUnchanged)
{
    const auto [length, kind, output] = GetParam();
    const auto hash = playRunaway (length, kind, (vlm::Output) output);
    EXPECT_GT (hash.messages, 100);
    expectHash ("Runaway_" + std::to_string (length) + "_" + std::to_string (kind) + "_" + std::to_string (output),
                hash);
}

INSTANTIATE_TEST_SUITE_P (Blocks, RunawayHash,
                          ::testing::Values (std::make_tuple (8192, 25, 1), std::make_tuple (8192, 28, 1),
                                             std::make_tuple (4096, 1, 2), std::make_tuple (8192, 4, 2),
                                             std::make_tuple (2048, 24, 2)),
                          [] (const auto& param)
                          {
                              return "Block" + std::to_string (std::get<0> (param.param)) + "Kind" +
                                     std::to_string (std::get<1> (param.param)) + "Output" +
                                     std::to_string (std::get<2> (param.param));
                          });
} // namespace
