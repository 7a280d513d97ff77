/*
 * Loads a VST3 or LV2 bundle into a session that owns both the plug-in and the format that made
 * it, and looks up its parameters. Lookups go through one filtered list, and idOf brings the ids
 * of either format back to the same text ids, so callers can name a parameter alike in both.
 */
#include "PluginSession.h"

#include "Lv2Bundle.h"
#include "ParameterIds.h"

namespace host
{

std::unique_ptr<PluginSession> PluginSession::load (const juce::File& bundle, double sampleRate, int blockSize,
                                                    juce::String& error)
{
    if (! bundle.exists())
    {
        error = "no plug-in at " + bundle.getFullPathName();
        return nullptr;
    }

    auto session = std::make_unique<PluginSession>();
    juce::OwnedArray<juce::PluginDescription> found;
    const bool isLv2 = bundle.hasFileExtension ("lv2");

    if (isLv2)
    {
        readOnlyLv2Bundle (bundle); // before the format is made: it reads its folders at once
        // The format manager takes ownership; this pointer is kept only to search by URI, as LV2
        // plug-ins are found by URI and not by file path.
        auto* lv2 = new juce::LV2PluginFormat();
        session->formats.addFormat (lv2);
        for (const auto& uri : lv2PluginUris (bundle))
            lv2->findAllTypesForFile (found, uri);
    }
    else
    {
        session->formats.addFormat (new juce::VST3PluginFormat());

        for (auto* format : session->formats.getFormats())
            format->findAllTypesForFile (found, bundle.getFullPathName());
    }

    if (found.isEmpty())
    {
        error = juce::String (isLv2 ? "not a loadable LV2 plug-in: " : "not a loadable VST3 plug-in: ") +
                bundle.getFullPathName();
        return nullptr;
    }

    juce::String why;
    // When a bundle holds several plug-ins, the first one found is loaded.
    session->instance = session->formats.createPluginInstance (*found[0], sampleRate, blockSize, why);
    if (session->instance == nullptr)
    {
        error = "the plug-in did not load: " + (why.isNotEmpty() ? why : juce::String ("no reason given"));
        return nullptr;
    }
    return session;
}

std::vector<juce::AudioProcessorParameter*> PluginSession::parameters() const
{
    std::vector<juce::AudioProcessorParameter*> list;
    // Null when the plug-in has no bypass parameter, and then nothing is left out.
    const auto* bypass = instance->getBypassParameter();
    for (auto* p : instance->getParameters())
        if (p != bypass)
            list.push_back (p);
    return list;
}

juce::String PluginSession::idOf (const juce::AudioProcessorParameter& parameter)
{
    if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
    {
        const auto numeric = hosted->getParameterID();
        // Read as 64 bits first, so an id above the signed 32-bit range, such as 3000000000,
        // survives the cast. An id that isn't a number reads as 0.
        const auto text = textIdFor ((juce::uint32) numeric.getLargeIntValue());

        // An LV2 parameter is known by its URI: the plug-in's URI, ":", then the text id.
        if (text.isEmpty() && numeric.contains (":"))
            return juce::URL::removeEscapeChars (numeric.fromLastOccurrenceOf (":", false, false));

        return text.isNotEmpty() ? text : numeric;
    }
    return juce::String (parameter.getParameterIndex());
}

juce::AudioProcessorParameter* PluginSession::find (const juce::String& idOrName) const
{
    for (auto* p : parameters())
        if (idOf (*p) == idOrName || p->getName (256) == idOrName)
            return p;

    // Raw ids are tried only after every parameter has failed on text id and name, so a name made
    // of digits wins over another parameter's equal numeric id.
    for (auto* p : parameters())
        if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID() == idOrName)
                return p;

    return nullptr;
}

} // namespace host
