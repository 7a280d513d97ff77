/*
 * Builds the label of a message that fans out to further targets. Controller kinds are described
 * by their sorted numbers, while the other kinds name the first message and count the rest. Both
 * ways clamp the fan's count before using it.
 */
#include "processor/FanLabel.h"

#include "model/Fields.h"
#include "model/ValueTexts.h"

#include <algorithm>
#include <vector>

namespace vlm
{

namespace
{
juce::String andMore (const juce::String& head, int more)
{
    return head + " and " + juce::String (more) + " more";
}

juce::String ccListLabel (int number, const Fan& fan)
{
    std::vector<int> numbers { number };
    for (int i = 0; i < std::clamp (fan.count, 0, Fan::kMaxTargets); ++i)
        numbers.push_back (fan.targets[(size_t) i].number);
    std::sort (numbers.begin(), numbers.end());

    const auto k = numbers.size();
    bool run = true;
    // Sorting lets neighbours be compared: 22 with targets 20 and 21 gives "CC 20 to 22". A
    // repeated number breaks the run.
    for (size_t i = 1; i < k; ++i)
        run = run && numbers[i] == numbers[i - 1] + 1;

    if (run)
        return "CC " + juce::String (numbers.front()) + " to " + juce::String (numbers.back());

    // The limit includes the first message's own number: 1, 7 and 10 give "CC 1, 7 and 10", while
    // 1, 7, 10, 11 and 74 give "5 CCs from CC 1".
    if (k <= 4)
    {
        juce::String text = "CC " + juce::String (numbers.front());
        for (size_t i = 1; i < k; ++i)
            text << (i + 1 == k ? " and " : ", ") << numbers[i];
        return text;
    }

    return juce::String ((int) k) + " CCs from CC " + juce::String (numbers.front());
}
} // namespace

juce::String fanLabelOf (int kind, int number, int second, const Fan& fan)
{
    const int more = std::clamp (fan.count, 0, Fan::kMaxTargets);

    switch (kind)
    {
    case (int) SlotMessage::nrpn:
    case (int) SlotMessage::nrpn14:
        return andMore ("NRPN " + nrpnText (second), more);
    case (int) SlotMessage::cc:
    case (int) SlotMessage::cc14:
        return ccListLabel (number, fan);
    case (int) SlotMessage::programChange:
        return andMore ("Program Change", more);
    default:
        // An unknown kind takes the name at the nearer end of the table instead of indexing
        // outside it.
        return andMore (kMessageNames[(size_t) std::clamp (kind, 0, kNumMessageNames - 1)], more);
    }
}

} // namespace vlm
