/*
 * Turns arbitrary bytes into input for one reader at a time and answers false when what comes back
 * breaks a promise of that reader. Text readers get the bytes through textOf, readers of files
 * through scratchFile, and the span edits through Numbers, which deals the bytes out as numbers.
 * Where a result is dropped, the call is there to be run over hostile input, not to be compared.
 * The table at the end is how the corpus test and the libFuzzer entry reach each harness.
 */
#include "OutsideFuzzing.h"

#include "curve_editor/Edits.h"
#include "platform/PlainJson.h"
#include "platform/PlainXml.h"
#include "presets/LibraryFiles.h"
#include "presets/PresetFiles.h"
#include "presets/PresetMeta.h"
#include "state/Settings.h"
#include "updates/Manifest.h"
#include "updates/UpdateStore.h"

#include <cmath>
#include <cstring>

namespace vlm::test::fuzz
{
namespace
{
const juce::String kPlugin ("Velmora");
constexpr int kVersion = 3;

/** As a file's text is made: well-formed UTF-8 or nothing (as the update site's reply is
    made, the bytes as they are, for the update answer). */
juce::String textOf (const uint8_t* data, size_t size)
{
    // Bytes that are refused become an empty string, so the readers still run, on empty text.
    return vlm::platform::textOfBytes (data, size).value_or (juce::String());
}

/** A file of this process's own, rewritten with the bytes each time. */
juce::File scratchFile (const char* name, const uint8_t* data, size_t size)
{
    // The name is fixed on first use and kept for the life of the process, so later inputs
    // overwrite the same few files instead of leaving one behind each.
    static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getChildFile ("velmora-fuzz-" + juce::String (juce::Time::currentTimeMillis()));
    folder.createDirectory();
    const auto file = folder.getChildFile (name);
    file.replaceWithData (data, size);
    return file;
}

// Compares one node's type and properties, not its children. With equal counts, finding every
// property of a in b with the same value is enough, whatever their order.
bool sameProperties (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (a.getType() != b.getType() || a.getNumProperties() != b.getNumProperties())
        return false;
    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);
        // hasProperty comes first because a missing property reads as a void var, which would
        // equal a property that is present but void.
        if (! b.hasProperty (name) || ! (a[name] == b[name]))
            return false;
    }
    return true;
}

/** Reads a double from the next eight bytes (zero when they run out). */
struct Numbers
{
    const uint8_t* at;
    size_t left;

    // With three bytes left, next<float>() copies those three and leaves the fourth zero; from
    // then on every call gives zero. Callers therefore need no length check. The copy goes through
    // memcpy because the position may not be aligned for T.
    template <typename T> T next()
    {
        T value {};
        const auto n = std::min (left, sizeof (T));
        std::memcpy (&value, at, n);
        at += n;
        left -= n;
        return value;
    }
};

bool allFinite (const DrawnClip& clip)
{
    for (size_t i = 0; i < clip.size(); ++i)
        if (! std::isfinite (clip.points[i].x) || ! std::isfinite (clip.points[i].value))
            return false;
    return true;
}
} // namespace

bool presetFile (const uint8_t* data, size_t size)
{
    const auto text = textOf (data, size);
    const auto whole = fwk::params::preset::parse (text, kPlugin);
    const auto head = fwk::params::preset::parseHead (text, kPlugin);
    const auto reason = fwk::params::preset::whyUnreadable (text, false, kPlugin, kVersion);

    // The head reading checks the whole text as the whole reading does, and refuses for the
    // same reason.
    juce::String wholeXmlReason, headXmlReason;
    const bool wholeXml = vlm::platform::parsePlainXml (text, &wholeXmlReason) != nullptr;
    const bool headXml = vlm::platform::parsePlainXmlHead (text, &headXmlReason) != nullptr;
    if (wholeXml != headXml || wholeXmlReason != headXmlReason)
        return false;

    // The listing shows a file exactly when the load reads it, and with the same values.
    if (whole.isValid() != head.isValid())
        return false;
    // sameProperties sees the root alone, so the first child is compared separately below. Nothing
    // deeper in the whole tree is held against the head.
    if (whole.isValid() && ! sameProperties (whole, head))
        return false;
    if (whole.isValid() && whole.getNumChildren() > 0 &&
        (head.getNumChildren() == 0 || ! sameProperties (whole.getChild (0), head.getChild (0))))
        return false;
    // One direction only: a refused preset must have a reason, but a readable one may have a
    // reason too, since whyUnreadable also weighs kVersion, which parse is not given.
    if (! whole.isValid() && reason.isEmpty())
        return false;
    if (whole.isValid())
        fwk::params::preset::metaOf (whole);
    return true;
}

bool pack (const uint8_t* data, size_t size)
{
    const auto text = textOf (data, size);
    const auto tree = fwk::params::preset::parsePack (text, kPlugin);
    const auto reason = fwk::params::preset::whyUnreadable (text, true, kPlugin, kVersion);
    if (tree.isValid())
        for (const auto& item : fwk::params::preset::presetsInPack (tree, kPlugin, kVersion))
        {
            // presetsInPack must already have left out what this version cannot load; a caller may
            // load its items without asking again.
            if (! fwk::params::preset::canLoadHere (item, kVersion))
                return false;
            fwk::params::preset::metaOf (item);
        }
    // A pack may both parse and have a reason against it; having neither is the failure.
    return tree.isValid() || reason.isNotEmpty();
}

bool updatesFile (const uint8_t* data, size_t size)
{
    const auto store = fwk::updates::fileStore (scratchFile ("updates.xml", data, size));
    store.getAutomatic();
    store.getNextCheck();
    store.getNewer();
    const auto sequence = store.getSequence();
    // Zero is allowed here, unlike in a manifest, whose sequence starts at 1.
    return sequence >= 0 && sequence <= fwk::updates::maxSequence;
}

bool updateAnswer (const uint8_t* data, size_t size)
{
    static const fwk::updates::PublicKey key {};
    fwk::updates::ManifestRules rules;
    rules.pluginId = "velmora";
    rules.packageBase = "https://updates.example.com/velmora/";

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    fwk::updates::readSigned (text, key);
    fwk::updates::readLatest (text, key, rules);

    // Called directly, without the key the two readers above take, so that arbitrary bytes reach
    // the checks on the manifest's fields.
    const auto manifest = fwk::updates::parseManifest (text, rules);
    if (manifest.manifest)
    {
        const auto& m = *manifest.manifest;
        if (m.sequence < 1 || m.sequence > fwk::updates::maxSequence || m.size < 1 ||
            m.size > fwk::updates::maxPackageBytes || m.notes.size() > rules.maxNotes)
            return false;
    }
    // The two bools must differ: a manifest together with an error fails, and so does neither of
    // them.
    return manifest.manifest.has_value() != manifest.error.isNotEmpty();
}

bool libraryJson (const uint8_t* data, size_t size)
{
    const auto parsed = vlm::platform::parsePlainJson (textOf (data, size));
    // What the parser accepted is written out again, so the writer has to cope with the same
    // nesting and values.
    if (parsed)
        juce::JSON::toString (*parsed);
    const auto file = scratchFile ("favorites.json", data, size);
    fwk::params::preset::loadFavorites (file);
    fwk::params::preset::readLibraryJson (file);
    return true;
}

bool settingsFile (const uint8_t* data, size_t size)
{
    mac::loadFrom (scratchFile ("settings.xml", data, size));
    // loadFrom leaves its result in the process-wide settings of mac, so the checks read those.
    const auto octave = mac::middleCOctave.load();
    const auto pencil = (int) mac::pencilMode.load();
    return (octave == 3 || octave == 4) && pencil >= 0 && pencil <= 3;
}

bool spanEdits (const uint8_t* data, size_t size)
{
    Numbers in { data, size };
    DrawnClip clip;
    // One byte gives 1 to 256 points of nine bytes each, but the loop also stops when the bytes
    // run out. Ten bytes make at most one point, and an empty input makes an empty clip.
    const auto count = (size_t) in.next<uint8_t>() + 1;
    for (size_t i = 0; i < count && in.left > 0; ++i)
    {
        DrawnPoint p;
        p.x = in.next<float>();
        p.value = in.next<float>();
        p.shape = in.next<uint8_t>();
        clip.add (p);
    }
    edits::Points selection;
    // The selection is filled up to kMaxPoints, past the clip's own size. A byte that is 3 modulo
    // 4 always selects its point; once the bytes are used up, points 0, 3, 6 and so on are left
    // out and the others selected.
    for (size_t i = 0; i < DrawnClip::kMaxPoints; ++i)
        selection.set (i, (i % 3) != (size_t) (in.next<uint8_t>() % 4));

    auto span = edits::spanOf (clip, selection);
    // Half the time the box comes from the bytes, not from the points.
    if ((in.next<uint8_t>() & 1) != 0)
    {
        // These may be reversed, infinite or NaN; the edits must still write finite points.
        span.start = in.next<double>();
        span.end = in.next<double>();
        span.low = in.next<double>();
        span.high = in.next<double>();
    }
    // Declarators are evaluated from left to right, so a to d take their bytes in a fixed order.
    // As arguments of one call their order would be unspecified and an input might not replay the
    // same way.
    const auto a = in.next<double>(), b = in.next<double>(), c = in.next<double>(), d = in.next<double>();

    // Only the clip's own points decide whether the results are checked: an edit is not blamed for
    // a NaN it was given, but a NaN in the span or in a to d excuses nothing.
    const bool finite = allFinite (clip);
    DrawnClip out;
    edits::stretchSpan (out, clip, span, a, b);
    if (finite && ! allFinite (out))
        return false;
    edits::scaleSpan (out, clip, span, a, b);
    if (finite && ! allFinite (out))
        return false;
    edits::skewSpan (out, clip, span, a, b, c, d);
    return ! finite || allFinite (out);
}

const std::vector<Harness>& harnesses()
{
    // A harness without a row here is reached by neither runner.
    static const std::vector<Harness> all {
        { "preset", presetFile },         { "pack", pack },         { "updates-xml", updatesFile },
        { "update-answer", updateAnswer }, { "library-json", libraryJson }, { "settings-xml", settingsFile },
        { "span-edits", spanEdits },       { "typed-text", typedText },
    };
    return all;
}

} // namespace vlm::test::fuzz
