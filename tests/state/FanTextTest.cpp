// A slot's fan as saved text: written as "number:second" pairs, read back forgivingly, with
// numbers read the way the framework reads a whole number from text.

#include "state/StateFormat.h"

#include <gtest/gtest.h>

namespace
{
using vlm::Fan;

Fan read (const juce::String& text)
{
    juce::ValueTree slot ("slot");
    slot.setProperty ("fan", text, nullptr);
    return vlm::state::readFan (slot);
}

std::vector<std::pair<int, int>> pairsOf (const Fan& fan)
{
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < fan.count; ++i)
        pairs.emplace_back (fan.targets[(size_t) i].number, fan.targets[(size_t) i].second);
    return pairs;
}

int frameworkNumber (const char* text)
{
    return juce::String (text).getIntValue();
}
} // namespace

TEST (FanText, ReadsEveryTokenAsTheFrameworkReadsNumbers)
{
    struct Case
    {
        juce::String text;
        std::vector<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases {
        { "5:7 x 200:99999 12", { { 5, 7 }, { 127, 16383 } } },
        { "", {} },
        { " 5:7", { { 5, 7 } } },
        { "5:7  6:8 ", { { 5, 7 }, { 6, 8 } } },
        { "5: 7", { { 5, 0 } } },  // "7" has no colon
        { "-3:2", { { 0, 2 } } },  // signs are read, then held to the range
        { "1:2:3", { { 1, 2 } } }, // the first colon splits
        { ":", { { 0, 0 } } },
        { "007:0100", { { 7, 100 } } },
        { "\t9:\t4", { { 9, 4 } } },       // the framework skips leading whitespace
        { "12abc:34xyz", { { 12, 34 } } }, // and stops at the first other character
        { juce::String::fromUTF8 ("\xc2\xb7"
                                  "5:6"),
          { { 0, 6 } } },
        { "9999999999:1", { { juce::jlimit (0, 127, frameworkNumber ("9999999999")), 1 } } },
        { "1:99999999999", { { 1, juce::jlimit (0, 16383, frameworkNumber ("99999999999")) } } },
        { "+5:+6",
          { { juce::jlimit (0, 127, frameworkNumber ("+5")), juce::jlimit (0, 16383, frameworkNumber ("+6")) } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pairsOf (read (c.text)), c.expected) << c.text;
}

TEST (FanText, AFullFanWritesAndReadsBackAndStopsAt127Targets)
{
    Fan fan;
    fan.count = Fan::kMaxTargets;
    for (int i = 0; i < fan.count; ++i)
        fan.targets[(size_t) i] = { i, 16383 - i * 100 };

    const auto text = vlm::state::fanText (fan);
    EXPECT_TRUE (text.startsWith ("0:16383 1:16283 2:16183 "));
    EXPECT_TRUE (text.endsWith (" 126:3783"));
    EXPECT_EQ (read (text), fan);

    EXPECT_EQ (vlm::state::fanText (Fan {}), juce::String());
    EXPECT_EQ (read (text + " 1:1 2:2").count, Fan::kMaxTargets);
}
