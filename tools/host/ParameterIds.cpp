#include "ParameterIds.h"

#include "model/Fields.h"

#include <unordered_map>

namespace host
{

juce::uint32 vst3IdFor (const juce::String& textId)
{
    // The wrapper's id is the text id's hash with the top bit cleared (some hosts dislike
    // negative ids).
    return (juce::uint32) textId.hashCode() & 0x7fffffffu;
}

juce::String textIdFor (juce::uint32 vst3Id)
{
    static const auto table = [] {
        std::unordered_map<juce::uint32, juce::String> t;
        for (int slot = 1; slot <= vlm::kMaxSlots; ++slot)
            for (const auto* field : vlm::kFieldIds)
            {
                const auto id = "s" + juce::String (slot) + "_" + field;
                t.emplace (vst3IdFor (id), id);
            }
        for (const auto* id : { "output", "thru" })
            t.emplace (vst3IdFor (id), id);
        return t;
    }();

    const auto found = table.find (vst3Id);
    return found != table.end() ? found->second : juce::String();
}

} // namespace host
