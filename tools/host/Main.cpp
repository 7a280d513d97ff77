// velmora-host: loads the built plug-in through JUCE's VST3 or LV2 hosting and drives it from the
// command line, so that tests and the README exercise the real binary end to end.

#include "EditorWindow.h"
#include "Playback.h"
#include "EditorPlayback.h"
#include "PluginSession.h"
#include "PluginLog.h"
#include "SetReading.h"
#include "StateFile.h"

#include <atomic>
#include <cmath>
#include <iostream>

namespace
{
constexpr const char* kUsage =
    "usage: velmora-host PLUGIN.vst3|PLUGIN.lv2 [options]\n"
    "  --list                  list the parameters: index, id, name, lowest, highest and default text\n"
    "  --load-state FILE       first give the plug-in the state saved in FILE; a state it refuses\n"
    "                          prints its reason, the run goes on and then exits with 1\n"
    "  --set ID=TEXT           set a parameter (by id or name) from typed text and print its value text;\n"
    "                          TEXT is one of its value texts or a plain number inside its range\n"
    "                          (as --list shows it); anything else is an error\n"
    "  --fuzz-params SEED      then set every parameter three times to a random value, as validators do,\n"
    "                          and wait until the plug-in has answered with the values it holds\n"
    "  --randomise SEED        then set every parameter three times to a random value, at once: no\n"
    "                          wait for the plug-in's answers before what follows (a save, say)\n"
    "  --check-restores SEED   then, through the VST3, check as validators do that a restore gives\n"
    "                          every parameter back: read the state once, then for each parameter\n"
    "                          read it, set a random value, restore, and expect the value read\n"
    "                          before (within 0.1); prints what did not come back, exit 1 if any\n"
    "  --save-state FILE       then save the plug-in's state into FILE\n"
    "  --values                then print every parameter as the host reads it: id, value and value text\n"
    "  --play FILE.mid         play a standard MIDI file through the plug-in\n"
    "  --note N[,START[,LEN]]  play note N (0-127) from START for LEN seconds (defaults 0 and 1)\n"
    "  --seconds S             how long to run (default: a second past the last input)\n"
    "  --rate HZ               sample rate (48000)\n"
    "  --block N               block size (512)\n"
    "  --tempo BPM             host tempo (120)\n"
    "  --signature N/D         host time signature (4/4)\n"
    "  --stopped               the host transport is stopped (default: playing)\n"
    "  --no-playhead           the host gives no position at all\n"
    "  --midi-out FILE.mid     write what the plug-in sends down the strip as a MIDI file\n"
    "  --port                  play in real time and print what reached the Velmora port (the\n"
    "                          virtual source) and each destination (ms, bytes)\n"
    "  --quiet                 do not print the listing of what was sent\n"
    "  --editor                open the plug-in's editor in a window (needs a display) while the\n"
    "                          notes play in real time, then close it; with no notes, --play or\n"
    "                          --seconds, play until the window is closed. Prints the editor's size,\n"
    "                          where it is on the screen and what the plug-in says it changed\n"
    "  --screenshot FILE.png   with --editor: save what the screen shows of the editor\n";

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

int set (host::PluginSession& session, const juce::String& assignment)
{
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false);
    auto* p = session.find (id);
    if (p == nullptr || ! assignment.contains ("="))
        return fail ("no parameter to set in \"" + assignment + "\"");

    // The LV2 carries no value texts: only numbers reach it.
    const bool carriesTexts = session.plugin().getPluginDescription().pluginFormatName != "LV2";
    const auto reading = host::readSetText (*p, id, text, carriesTexts);
    if (! reading.value.has_value())
        return fail (reading.refusal);

    p->setValueNotifyingHost (*reading.value);
    std::cout << id << " = " << p->getText (p->getValue(), 256) << "\n";
    return 0;
}

void values (host::PluginSession& session)
{
    for (auto* p : session.parameters())
    {
        const auto v = p->getValue();
        std::cout << host::PluginSession::idOf (*p) << "\t" << juce::String::formatted ("%.9g", (double) v) << "\t"
                  << p->getText (v, 256) << "\n";
    }
}

/** JUCE's LV2 hosting carries parameter changes both ways as messages beside the audio: the host's
    changes reach the plug-in, and the plug-in's own (a restored state, a value snapped to its step)
    reach what the host reads, only when a block is processed. One silent block does both. */
void exchangeParameters (host::PluginSession& session, host::PlaySettings settings)
{
    if (session.plugin().getPluginDescription().pluginFormatName != "LV2")
        return;
    settings.seconds = settings.blockSize / settings.sampleRate;
    settings.realTime = false;
    host::play (session.plugin(), {}, settings);
}

/** Notes when the host last heard a parameter change from the plug-in. Any thread. */
class ChangeWatch final : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ChangeWatch (std::vector<juce::AudioProcessorParameter*> watched)
        : parameters (std::move (watched))
    {
        for (auto* p : parameters)
            p->addListener (this);
    }

    ~ChangeWatch() override
    {
        for (auto* p : parameters)
            p->removeListener (this);
    }

    juce::uint32 lastChangeMs() const noexcept { return last.load(); }

private:
    void parameterValueChanged (int, float) override
    {
        last.store (juce::Time::getMillisecondCounter());
    }
    void parameterGestureChanged (int, bool) override {}

    std::vector<juce::AudioProcessorParameter*> parameters;
    std::atomic<juce::uint32> last { juce::Time::getMillisecondCounter() };
};

/** A VST3 plug-in built with JUCE runs its own message thread on Linux (no host run loop is
    attached until an editor opens), and only changes it sends from that thread reach the values
    JUCE's VST3 hosting keeps (as edits; changes sent from the audio stream go to the edit
    controller only). The host waits until it has heard nothing from the plug-in for a second (ten
    seconds at most): the plug-in leaves a host's values as the host set them, so mostly nothing
    comes, but any change the plug-in does send is taken in before the next round. */
void awaitPluginAnswers (host::PluginSession& session)
{
    if (session.plugin().getPluginDescription().pluginFormatName != "VST3")
        return;

    const ChangeWatch watch (session.parameters());
    const auto began = juce::Time::getMillisecondCounter();
    for (;;)
    {
        // The host's timer hands the answers on to the plug-in while this waits.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        const auto now = juce::Time::getMillisecondCounter();
        if (now - watch.lastChangeMs() >= 1000 || now - began >= 10000)
            return;
    }
}

/** Random values for every parameter, three rounds, delivered as a host delivers them. The
    plug-in's answers to one round are all taken in before the next round starts: JUCE's VST3
    hosting keeps an answer sent from the plug-in's own thread and hands it back to the plug-in
    later (on its timer, or before a save), so an answer still waiting from an earlier round
    would overwrite the newer value inside the plug-in while the host shows the newer one. */
void fuzz (host::PluginSession& session, int seed)
{
    juce::Random random (seed);
    for (int round = 0; round < 3; ++round)
    {
        for (auto* p : session.parameters())
            p->setValueNotifyingHost (random.nextFloat());
        awaitPluginAnswers (session);
    }
}

/** Random values for every parameter, three rounds, with nothing in between and nothing after:
    the host goes straight on, as validators do between setting values and saving. */
void randomise (host::PluginSession& session, int seed)
{
    juce::Random random (seed);
    for (int round = 0; round < 3; ++round)
        for (auto* p : session.parameters())
            p->setValueNotifyingHost (random.nextFloat());
}

/** A validator's state-restoration check on the values the plug-in holds: the host reads the state
    once, then for each parameter reads its value, sets a random one, restores the state and
    expects the value read before (within 0.1). The host's message loop runs between the steps.
    The VST3 only: JUCE 7.0.5's LV2 wrapper snaps a host's value before the plug-in sees it, so an
    LV2 host's value between steps never comes back (see the README). Prints the first few
    parameters that did not come back and gives how many did not. */
int checkRestores (host::PluginSession& session, int seed)
{
    if (session.plugin().getPluginDescription().pluginFormatName != "VST3")
        return 0;

    const auto turn = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (0); };
    juce::Random random (seed);
    juce::MemoryBlock state;
    session.plugin().getStateInformation (state);

    int failed = 0;
    for (auto* p : session.parameters())
    {
        turn();
        const auto before = p->getValue();
        p->setValueNotifyingHost (random.nextFloat());
        turn();
        session.plugin().setStateInformation (state.getData(), (int) state.getSize());
        turn();
        const auto after = p->getValue();
        if (std::abs (after - before) > 0.1f && ++failed <= 5)
            std::cerr << p->getName (256) << " not restored on setStateInformation: expected " << before
                      << ", actual " << after << "\n";
    }
    std::cout << "restore check: " << session.parameters().size() << " parameters, " << failed
              << " not restored\n";
    return failed;
}

bool isNumber (const juce::String& s, bool allowFraction)
{
    return s.isNotEmpty() && s.containsOnly (allowFraction ? "0123456789." : "0123456789");
}

/** "N[,START[,LEN]]" into a note-on and a note-off. */
bool addNote (const juce::String& spec, double rate, std::vector<host::TimedMessage>& input)
{
    const auto parts = juce::StringArray::fromTokens (spec, ",", "");
    if (parts.isEmpty() || parts.size() > 3 || ! isNumber (parts[0], false) || parts[0].getIntValue() > 127)
        return false;
    for (int i = 1; i < parts.size(); ++i)
        if (! isNumber (parts[i], true))
            return false;

    const auto note = parts[0].getIntValue();
    const auto start = parts.size() > 1 ? parts[1].getDoubleValue() : 0.0;
    const auto length = parts.size() > 2 ? parts[2].getDoubleValue() : 1.0;
    input.push_back ({ (juce::int64) std::llround (start * rate), juce::MidiMessage::noteOn (1, note, (juce::uint8) 100) });
    input.push_back ({ (juce::int64) std::llround ((start + length) * rate), juce::MidiMessage::noteOff (1, note) });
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

    host::PlaySettings settings;
    juce::StringArray assignments, notes;
    juce::File midiIn, midiOut, loadState, saveState;
    bool wantList = false, quiet = false, wantValues = false, wantPort = false, wantEditor = false;
    juce::File screenshot;
    int fuzzSeed = -1, randomSeed = -1, checkSeed = -1;

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const auto value = hasValue ? args[i + 1] : juce::String();
        const auto cwd = juce::File::getCurrentWorkingDirectory();

        if (a == "--list") wantList = true;
        else if (a == "--values") wantValues = true;
        else if (a == "--stopped") settings.playing = false;
        else if (a == "--no-playhead") settings.withPlayHead = false;
        else if (a == "--quiet") quiet = true;
        else if (a == "--editor") wantEditor = true;
        else if (a == "--port") wantPort = settings.realTime = true;
        else if (! juce::StringArray ({ "--set", "--note", "--play", "--midi-out", "--seconds", "--rate", "--block",
                                        "--tempo", "--signature", "--load-state", "--save-state", "--fuzz-params",
                                        "--randomise", "--check-restores", "--screenshot" })
                       .contains (a))
            return fail ("unknown option \"" + a + "\"\n" + kUsage);
        else if (! hasValue) return fail ("option " + a + " needs a value\n" + kUsage);
        else
        {
            ++i;
            if (a == "--set") assignments.add (value);
            else if (a == "--note") notes.add (value);
            else if (a == "--play") midiIn = cwd.getChildFile (value);
            else if (a == "--midi-out") midiOut = cwd.getChildFile (value);
            else if (a == "--load-state") loadState = cwd.getChildFile (value);
            else if (a == "--save-state") saveState = cwd.getChildFile (value);
            else if (a == "--screenshot") screenshot = cwd.getChildFile (value);
            else if (a == "--fuzz-params" && isNumber (value, false) && value.length() <= 9) fuzzSeed = value.getIntValue();
            else if (a == "--randomise" && isNumber (value, false) && value.length() <= 9) randomSeed = value.getIntValue();
            else if (a == "--check-restores" && isNumber (value, false) && value.length() <= 9) checkSeed = value.getIntValue();
            else if (a == "--seconds" && isNumber (value, true)) settings.seconds = value.getDoubleValue();
            else if (a == "--rate" && isNumber (value, true) && value.getDoubleValue() > 0) settings.sampleRate = value.getDoubleValue();
            else if (a == "--block" && isNumber (value, false) && value.getIntValue() >= 1 && value.getIntValue() <= 8192) settings.blockSize = value.getIntValue();
            else if (a == "--tempo" && isNumber (value, true) && value.getDoubleValue() > 0) settings.tempo = value.getDoubleValue();
            else if (a == "--signature" && value.matchesWildcard ("*/*", true))
            {
                settings.numerator = std::max (1, value.upToFirstOccurrenceOf ("/", false, false).getIntValue());
                settings.denominator = std::max (1, value.fromFirstOccurrenceOf ("/", false, false).getIntValue());
            }
            else return fail ("bad value for " + a + ": \"" + value + "\"\n" + kUsage);
        }
    }

    juce::String error;
    auto session = host::PluginSession::load (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]),
                                              settings.sampleRate, settings.blockSize, error);
    if (session == nullptr)
        return fail (error);

    int result = 0;
    if (loadState != juce::File())
    {
        juce::MemoryBlock state;
        if (! loadState.loadFileAsData (state))
            return fail ("could not read " + loadState.getFullPathName());

        // The plug-in gives a host no answer to a restore; it says why it refused one in its log.
        const host::LogWatch log;
        host::restorePluginState (session->plugin(), state);
        if (const auto reason = log.refusal(); reason.isNotEmpty())
            result = fail (loadState.getFileName() + ": " + reason);
        else if (state.isEmpty()) // the host formats hand the plug-in no empty state at all
            result = fail (loadState.getFileName() + " is empty: there is no state to give the plug-in");
    }

    for (const auto& assignment : assignments)
        if (const auto failed = set (*session, assignment); failed != 0)
            return failed;

    if (fuzzSeed >= 0)
        fuzz (*session, fuzzSeed);
    if (randomSeed >= 0)
        randomise (*session, randomSeed);
    if (checkSeed >= 0 && checkRestores (*session, checkSeed) > 0)
        result = 1;

    const bool changed = loadState != juce::File() || ! assignments.isEmpty() || fuzzSeed >= 0 || randomSeed >= 0;
    if (changed)
        exchangeParameters (*session, settings);

    if (saveState != juce::File())
    {
        const auto state = host::pluginStateOf (session->plugin());
        if (state.isEmpty() || ! saveState.replaceWithData (state.getData(), state.getSize()))
            return fail ("could not save the plug-in's state to " + saveState.getFullPathName());
    }

    if (wantValues)
    {
        // A save sends the host the values the plug-in snapped to their steps.
        if (changed && saveState != juce::File())
            exchangeParameters (*session, settings);
        values (*session);
    }

    if (wantList)
        list (*session);

    std::vector<host::TimedMessage> input;
    if (midiIn != juce::File() && ! host::readMidiFile (midiIn, settings.sampleRate, input, error))
        return fail (error);
    for (const auto& note : notes)
        if (! addNote (note, settings.sampleRate, input))
            return fail ("not a note: \"" + note + "\" (want N[,START[,LEN]])");
    std::stable_sort (input.begin(), input.end(), [] (const auto& x, const auto& y) { return x.sample < y.sample; });

    if (screenshot != juce::File() && ! wantEditor)
        return fail ("--screenshot needs --editor");
    std::unique_ptr<host::EditorWindow> editor;
    if (wantEditor)
    {
        editor = host::EditorWindow::open (session->plugin(), error);
        if (editor == nullptr)
            return fail (error);
        host::EditorWindow::run (1500); // the window maps and the editor paints its first frames
        const auto size = editor->editorSize();
        std::cout << "editor: " << size.getWidth() << " x " << size.getHeight() << "\n";
        if (screenshot != juce::File() && ! editor->saveScreenshot (screenshot, error))
            return fail (error);
    }

    const bool hasEnd = ! input.empty() || midiIn != juce::File() || settings.seconds > 0.0;
    if (! hasEnd && editor == nullptr)
        return result;
    // A picture is a run's end of its own: with nothing to play, the window closes once it is taken.
    if (! hasEnd && screenshot != juce::File())
    {
        editor.reset();
        std::cout << "editor closed\n";
        return result;
    }

    const auto origin = host::monotonicNs();
    std::vector<host::TimedMessage> sent;
    if (editor == nullptr)
        sent = host::play (session->plugin(), input, settings);
    else
        sent = host::playWithEditor (*session, *editor, input, settings, hasEnd);

    if (editor != nullptr)
    {
        host::EditorWindow::run (300); // the editor polls what was played
        editor.reset();
        std::cout << "editor closed\n";
    }
    if (! quiet)
    {
        std::cout << "sent down the strip: " << sent.size() << " messages (sample, bytes)\n";
        std::cout << host::listing (sent);
    }
    if (wantPort)
        std::cout << host::portListing (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]), origin);
    if (midiOut != juce::File() && ! host::writeMidiFile (midiOut, sent, settings))
        return fail ("could not write " + midiOut.getFullPathName());
    return result;
}
