#include "StateFile.h"

#include "Lv2StateText.h"

namespace host
{
namespace
{
// JUCE's VST3 hosting keeps a plug-in's state as XML: the component's bytes in base 64 under
// this element (and the edit controller's under another, which this plug-in does not use).
constexpr const char* kVst3State = "VST3PluginState";
constexpr const char* kVst3Component = "IComponent";

bool isLv2 (juce::AudioPluginInstance& plugin)
{
    return plugin.getPluginDescription().pluginFormatName == "LV2";
}

/** The plug-in's URI, by which JUCE's LV2 hosting names it. */
juce::String lv2UriOf (juce::AudioPluginInstance& plugin)
{
    return plugin.getPluginDescription().fileOrIdentifier;
}
} // namespace

juce::MemoryBlock pluginStateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);

    if (isLv2 (plugin))
    {
        juce::MemoryBlock bytes;
        lv2::pluginBytesOf (hostState.toString(), lv2UriOf (plugin), bytes);
        return bytes;
    }

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
    {
        juce::MemoryBlock component;
        if (auto* element = xml->getChildByName (kVst3Component))
            if (component.fromBase64Encoding (element->getAllSubText()))
                return component;
        return {};
    }
    return hostState;
}

void restorePluginState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    if (isLv2 (plugin))
    {
        const auto document = lv2::documentWith (lv2UriOf (plugin), state).toStdString();
        plugin.setStateInformation (document.data(), (int) document.size());
        return;
    }

    if (plugin.getPluginDescription().pluginFormatName == "VST3")
    {
        juce::XmlElement xml (kVst3State);
        xml.createNewChildElement (kVst3Component)->addTextElement (state.toBase64Encoding());
        juce::MemoryBlock hostState;
        juce::AudioProcessor::copyXmlToBinary (xml, hostState);
        plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
        return;
    }
    plugin.setStateInformation (state.getData(), (int) state.getSize());
}

} // namespace host
