#include "state/Settings.h"

#include "platform/Paths.h"
#include "platform/PlainXml.h"
#include "model/VlmLog.h"

#include <limits>
#include <memory>
#include <mutex>

namespace vlm::mac
{

namespace
{
const char* const kRootTag = "VelmoraSettings";
const char* const kMiddleC = "middleC";
const char* const kPencil = "pencil";
const char* const kSendsToDesk = "sendsToDesk";
const char* const kEveryValue = "everyValue";
const char* const kSelectOnTrigger = "selectOnTrigger";

// Settings of an earlier version; the console choice now belongs to the concert.
const char* const kRetired[] = { "desk", "deskChannel", "deskPort" };

/** The leading integer of a text (white space, an optional sign, digits), saturated to the int64
    range so that a long run of digits never wraps into a valid value; no digits give 0. */
juce::int64 leadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    constexpr auto limit = std::numeric_limits<juce::int64>::max();
    juce::int64 value = 0;
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
    {
        const auto digit = (juce::int64) (c - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

int32_t octaveFrom (juce::int64 value) { return value == 4 ? 4 : 3; }

PencilMode pencilFrom (juce::int64 value)
{
    return value >= 0 && value <= 3 ? (PencilMode) value : PencilMode::freehand;
}

bool readFlag (const juce::XmlElement& root, const char* name, bool whenMissing)
{
    if (! root.hasAttribute (name))
        return whenMissing;

    const auto first = *root.getStringAttribute (name).getCharPointer().findEndOfWhitespace();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

int32_t readInteger (const juce::XmlElement& root, const char* name, int32_t (*normalise) (juce::int64))
{
    return normalise (root.hasAttribute (name) ? leadingInteger (root.getStringAttribute (name)) : 0);
}

int32_t pencilAsInt (juce::int64 value) { return (int32_t) pencilFrom (value); }
int32_t octaveAsInt (juce::int64 value) { return octaveFrom (value); }

/** A settings file holds five short attributes; anything this large is not one. */
constexpr juce::int64 kMaxSettingsBytes = 64 * 1024;

/** The file read as any outside XML is (platform/PlainXml.h): a regular file only, so a pipe or
    a device at its path cannot block the host's load, of bounded size, without a document type
    (which would let the framework read another file as its definitions) or deep nesting. */
std::unique_ptr<juce::XmlElement> parseSettings (const juce::File& file)
{
    auto root = platform::parsePlainXmlFile (file, nullptr, kMaxSettingsBytes);
    if (root == nullptr || ! root->hasTagName (kRootTag))
        return {};

    return root;
}

/** Stores a new value; when it changed, counts it if it is one that editors repaint for and
    rewrites its attribute. A failed write keeps the value for this process; only the maker needs
    to know, through the log. */
template <typename Value>
void change (std::atomic<Value>& setting, Value next, const char* attribute, bool counted)
{
    if (setting.exchange (next) == next)
        return;

    if (counted)
        revision.fetch_add (1);

    if (! writeSetting (settingsFile(), attribute, (int) next))
        vlm::log::write (juce::String ("the settings file could not be written (") + attribute + ")");
}
} // namespace

//==============================================================================
juce::File settingsFile()
{
    return platform::paths().settingsFile;
}

void loadFrom (const juce::File& file)
{
    try
    {
        const auto root = parseSettings (file);
        if (root == nullptr)
            return;

        // Readers need only each value, not an order between them.
        middleCOctave.store (readInteger (*root, kMiddleC, octaveAsInt));
        pencilMode.store ((PencilMode) readInteger (*root, kPencil, pencilAsInt));
        sendsToDesk.store (readFlag (*root, kSendsToDesk, true));
        everyValue.store (readFlag (*root, kEveryValue, false));
        selectOnTrigger.store (readFlag (*root, kSelectOnTrigger, true));
    }
    catch (...)
    {
        // An unreadable file leaves the values as they are.
    }
}

void load()
{
    static std::once_flag once;
    std::call_once (once, [] { loadFrom (settingsFile()); });
}

void setMiddleCOctave (int octave)
{
    change (middleCOctave, octaveFrom (octave), kMiddleC, true);
}

void setPencilMode (PencilMode mode)
{
    // A value outside the four modes would be written as a number the next load reads as
    // freehand; keep memory and file in agreement from the start.
    change (pencilMode, pencilFrom ((juce::int64) mode), kPencil, true);
}

void setSendsToDesk (bool on) { change (sendsToDesk, on, kSendsToDesk, true); }
void setEveryValue (bool on) { change (everyValue, on, kEveryValue, false); }
void setSelectOnTrigger (bool on) { change (selectOnTrigger, on, kSelectOnTrigger, false); }

bool writeSetting (const juce::File& file, const juce::String& name, int value)
{
    static std::mutex writing;
    const std::lock_guard<std::mutex> lock (writing);

    try
    {
        // Each rewrite starts from the file as it is now, so a change made by another setter (or
        // another process) in the meantime survives. A lost or foreign file is replaced whole.
        auto root = parseSettings (file);
        if (root == nullptr)
        {
            root = std::make_unique<juce::XmlElement> (kRootTag);
            root->setAttribute (kMiddleC, (int) middleCOctave.load());
            root->setAttribute (kPencil, (int) pencilMode.load());
            root->setAttribute (kSendsToDesk, sendsToDesk.load() ? 1 : 0);
            root->setAttribute (kEveryValue, everyValue.load() ? 1 : 0);
            root->setAttribute (kSelectOnTrigger, selectOnTrigger.load() ? 1 : 0);
        }

        root->setAttribute (name, value);
        for (const auto* retired : kRetired)
            root->removeAttribute (retired);

        file.getParentDirectory().createDirectory();

        // Write beside the target, read it back, and only an exact copy replaces the old file, so
        // a full disk or a concurrent writer never leaves a half-written settings file.
        const juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);
        bool written = false;
        {
            juce::FileOutputStream out (temp.getFile());
            if (out.openedOk())
            {
                root->writeTo (out);
                out.flush();
                written = out.getStatus().wasOk();
            }
        }

        if (! written)
            return false;

        const auto readBack = platform::parsePlainXmlFile (temp.getFile(), nullptr, kMaxSettingsBytes);
        if (readBack == nullptr || ! readBack->isEquivalentTo (root.get(), false))
            return false;

        return temp.getFile().replaceFileIn (file);
        // The temporary file, if still there, goes with `temp`.
    }
    catch (...)
    {
        return false;
    }
}

} // namespace vlm::mac
