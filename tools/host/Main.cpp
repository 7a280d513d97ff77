// velmora-host: loads the built plug-in through JUCE's VST3 hosting and drives it from the
// command line, so that tests and the README exercise the real binary end to end.

#include "PluginSession.h"

#include <iostream>

namespace
{
constexpr const char* kUsage =
    "usage: velmora-host PLUGIN.vst3 [--list] [--set ID=TEXT]...\n"
    "  --list          list the plug-in's parameters: index, id, name, lowest, highest and default text\n"
    "  --set ID=TEXT   set a parameter (by id or name) from typed text and print its value text\n";

int fail (const juce::String& message)
{
    std::cerr << "velmora-host: " << message << std::endl;
    return 1;
}

void list (host::PluginSession& session)
{
    const auto params = session.parameters();
    std::cout << "parameters: " << params.size() << "\n";
    int index = 0;
    for (auto* p : params)
    {
        std::cout << index++ << "\t" << host::PluginSession::idOf (*p) << "\t" << p->getName (256) << "\t"
                  << p->getText (0.0f, 256) << "\t" << p->getText (1.0f, 256) << "\t"
                  << p->getText (p->getDefaultValue(), 256) << "\n";
    }
}

bool set (host::PluginSession& session, const juce::String& assignment)
{
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false);
    auto* p = session.find (id);
    if (p == nullptr || ! assignment.contains ("="))
        return false;

    p->setValueNotifyingHost (p->getValueForText (text));
    std::cout << id << " = " << p->getText (p->getValue(), 256) << "\n";
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty() || args.contains ("--help"))
    {
        std::cout << kUsage;
        return args.isEmpty() ? 2 : 0;
    }

    juce::String error;
    auto session = host::PluginSession::load (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]),
                                              48000.0, 512, error);
    if (session == nullptr)
        return fail (error);

    for (int i = 1; i < args.size(); ++i)
    {
        if (args[i] == "--list")
            list (*session);
        else if (args[i] == "--set" && i + 1 < args.size())
        {
            if (! set (*session, args[++i]))
                return fail ("no parameter to set in \"" + args[i] + "\"");
        }
        else
            return fail ("unknown option \"" + args[i] + "\"\n" + kUsage);
    }
    return 0;
}
