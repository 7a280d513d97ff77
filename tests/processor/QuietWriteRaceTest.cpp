// Quiet writes racing host automation: whatever the host's thread writes meanwhile, the raw value
// the render thread plays must end equal to what the parameter (and so the host and a saved state)
// holds.

#include "SlotFixture.h"
#include "support/Interleave.h"

#include <functional>

namespace
{
constexpr int kRounds = 20000;
constexpr int kSweep = 64;

class QuietWriteRace : public vlm::test::SlotFixture
{
protected:
    /** The host's write as the plug-in wrappers make it: the value first, then the listeners,
        among them the tree state's adapter that stores the raw value. */
    static void hostWrites (juce::RangedAudioParameter& parameter, float normalised)
    {
        parameter.setValueNotifyingHost (normalised);
    }

    static bool agrees (const juce::RangedAudioParameter& parameter, const std::atomic<float>* raw)
    {
        return raw->load() == parameter.convertFrom0to1 (parameter.getValue());
    }

    /** Our normalised value and the host's of a round: never equal, both well inside the range. */
    static float ours (int round) { return 0.1f + 0.05f * (float) (round % 7); }
    static float hosts (int round) { return 0.6f + 0.05f * (float) (round % 5); }
};
} // namespace

TEST_F (QuietWriteRace, TheRawValueEndsAsTheParameterWhateverTheHostWritesMeanwhile)
{
    struct Case
    {
        const char* what;
        vlm::Field field;
        std::function<void (VlmProcessor&, juce::RangedAudioParameter&, float)> write;
    };

    const auto bySetParam = [] (vlm::Field field)
    {
        return [field] (VlmProcessor& p, juce::RangedAudioParameter& parameter, float normalised)
        { p.setParam (0, field, parameter.convertFrom0to1 (normalised)); };
    };
    const auto byRedo = [] (vlm::Field field)
    {
        return [field] (VlmProcessor& p, juce::RangedAudioParameter& parameter, float normalised)
        {
            vlm::undo::Edit edit = vlm::undo::ValueEdit { 0, field, parameter.getValue(), normalised };
            p.applyEdit (edit, false);
        };
    };

    const Case cases[] {
        { "CC Number by setParam", vlm::Field::cc, bySetParam (vlm::Field::cc) },
        { "Duration by setParam", vlm::Field::len, bySetParam (vlm::Field::len) },
        { "CC Number by a redone edit", vlm::Field::cc, byRedo (vlm::Field::cc) },
        { "Duration by a redone edit", vlm::Field::len, byRedo (vlm::Field::len) },
    };

    for (const auto& c : cases)
    {
        auto& parameter = *processor->getParam (0, c.field);
        const auto* raw = processor->getTreeState().getRawParameterValue (parameter.paramID);

        const int failures = vlm::test::interleave (
            kRounds, kSweep, [&] (int round) { c.write (*processor, parameter, ours (round)); },
            [&] (int round) { hostWrites (parameter, hosts (round)); }, [&] (int) { return agrees (parameter, raw); });

        EXPECT_EQ (failures, 0) << c.what << ": rounds in " << kRounds << " that play other than the host holds";
    }
}

TEST_F (QuietWriteRace, TheOutputWriteEndsAsTheParameterWhateverTheHostWritesMeanwhile)
{
    auto& parameter = *processor->globalParam (0);
    const auto* raw = processor->getTreeState().getRawParameterValue (parameter.paramID);

    const int failures = vlm::test::interleave (
        kRounds, kSweep, [&] (int round) { processor->setOutput ((vlm::Output) (round % 2)); },
        [&] (int) { hostWrites (parameter, 1.0f); }, [&] (int) { return agrees (parameter, raw); });

    EXPECT_EQ (failures, 0) << "rounds in " << kRounds << " that play other than the host holds";
}
