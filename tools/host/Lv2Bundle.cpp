#include "Lv2Bundle.h"

#include <lilv/lilv.h>

#include <mutex>

// JUCE's LV2 hosting keeps its lilv world to itself and fills it, as soon as the format is made,
// with lilv_world_load_all over the standard folders; a later search loads whole folders again.
// lilv keeps the first plug-in it meets for a URI and ignores any other ("Duplicate plugin ...
// (ignored)"), so an installed copy would shadow the bundle asked for. The host is linked with
// --wrap=lilv_world_load_all (see CMakeLists.txt): JUCE's calls come here, and once a bundle is
// chosen they load that bundle alone, as lilv_world_load_bundle does for a host that knows its
// bundle. The rest of what lilv_world_load_all does (the LV2 vocabularies, plug-in classes) follows.
extern "C" void __real_lilv_world_load_all (LilvWorld* world);
extern "C" void __wrap_lilv_world_load_all (LilvWorld* world);

namespace
{
std::mutex chosenLock; // guards `chosen`: the format may be made on another thread
juce::String chosen;   // the bundle's folder with a trailing separator, or empty: every folder
} // namespace

namespace host
{
void readOnlyLv2Bundle (const juce::File& bundle)
{
    const std::lock_guard<std::mutex> lock (chosenLock);
    chosen = juce::File::addTrailingSeparator (bundle.getFullPathName()); // lilv wants a folder URI
}

juce::StringArray lv2PluginUris (const juce::File& bundle)
{
    // A world of its own, read from the bundle alone, and gone again.
    auto* world = lilv_world_new();
    auto* uri = lilv_new_file_uri (world, nullptr, juce::File::addTrailingSeparator (bundle.getFullPathName()).toRawUTF8());
    lilv_world_load_bundle (world, uri);
    lilv_node_free (uri);

    juce::StringArray uris;
    const auto* plugins = lilv_world_get_all_plugins (world);
    LILV_FOREACH (plugins, i, plugins)
        uris.add (juce::String::fromUTF8 (lilv_node_as_uri (lilv_plugin_get_uri (lilv_plugins_get (plugins, i)))));
    lilv_world_free (world);
    return uris;
}
} // namespace host

extern "C" void __wrap_lilv_world_load_all (LilvWorld* world)
{
    juce::String bundle;
    {
        const std::lock_guard<std::mutex> lock (chosenLock);
        bundle = chosen;
    }
    if (bundle.isEmpty())
    {
        __real_lilv_world_load_all (world);
        return;
    }

    auto* uri = lilv_new_file_uri (world, nullptr, bundle.toRawUTF8());
    lilv_world_load_bundle (world, uri);
    lilv_node_free (uri);
    lilv_world_load_specifications (world);
    lilv_world_load_plugin_classes (world);
}
