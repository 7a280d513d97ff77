#include "updates/UpdateStore.h"

#include "platform/PlainXml.h"
#include "updates/JsonText.h"
#include "updates/Manifest.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace fwk::updates
{
namespace
{
const juce::Identifier rootTag ("fwkUpdates");

/** The stored sequence, when present, must be a whole number a manifest can carry, written in
    plain decimal: the lenient conversion would read a number too large for 64 bits as the largest
    one, and every later manifest would count as a replay for ever. A file where it is not is
    damaged, and reads as defaults as any other damaged file does. */
bool sequenceReadsExactly (const juce::XmlElement& root)
{
    static const juce::Identifier name ("sequence");
    return ! root.hasAttribute (name) ||
           detail::wholeNumberIn (root.getStringAttribute (name).toStdString(), 0, maxSequence).has_value();
}

class StateFile
{
public:
    explicit StateFile (juce::File f)
        : file (std::move (f))
    {
    }

    juce::String get (const juce::Identifier& name, const char* whenAbsent)
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (const auto found = pending.find (name.toString()); found != pending.end())
            return found->second;
        const auto root = read();
        return root->getStringAttribute (name, whenAbsent);
    }

    void set (const juce::Identifier& name, const juce::String& value)
    {
        const std::lock_guard<std::mutex> guard (lock);
        setLocked (name, value);
    }

    /** Writes `value` only when it is above the stored one (pending values included). */
    void raise (const juce::Identifier& name, int64_t value)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto found = pending.find (name.toString());
        const auto stored = found != pending.end() ? found->second : read()->getStringAttribute (name, "0");
        if (value > stored.getLargeIntValue())
            setLocked (name, juce::String (value));
    }

private:
    void setLocked (const juce::Identifier& name, const juce::String& value)
    {
        auto root = read();
        if (root->hasAttribute (name) && root->getStringAttribute (name) == value)
        {
            pending.erase (name.toString());
            return;
        }

        root->setAttribute (name, value);
        if (write (*root))
            pending.erase (name.toString());
        else
            pending[name.toString()] = value;
    }

    /** The file's root, or an empty one when it is missing, unreadable, not XML or foreign. */
    std::unique_ptr<juce::XmlElement> read()
    {
        if (file == juce::File())
            return std::make_unique<juce::XmlElement> (memory);

        auto root = vlm::platform::parsePlainXmlFile (file);
        if (root == nullptr || ! root->hasTagName (rootTag) || ! sequenceReadsExactly (*root))
            return std::make_unique<juce::XmlElement> (rootTag);
        return root;
    }

    bool write (const juce::XmlElement& root)
    {
        if (file == juce::File())
        {
            memory = root;
            return true;
        }

        const auto folder = file.getParentDirectory();
        if (! folder.createDirectory())
            return false;

        // A whole new file moved over the old one, so a reader never sees half a document.
        const auto temp = folder.getChildFile ("." + file.getFileName() + "." + juce::Uuid().toString() + ".tmp");
        bool written = false;
        {
            juce::FileOutputStream out (temp);
            if (out.openedOk())
            {
                root.writeTo (out);
                out.flush();
                written = out.getStatus().wasOk();
            }
        }
        if (written && std::rename (temp.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
            return true;
        temp.deleteFile();
        return false;
    }

    const juce::File file;
    std::mutex lock;
    juce::XmlElement memory { rootTag };
    std::map<juce::String, juce::String> pending;
};

const juce::Identifier automaticName ("automatic");
const juce::Identifier nextCheckName ("nextCheck");
const juce::Identifier newerName ("newer");
const juce::Identifier sequenceName ("sequence");
} // namespace

UpdateChecker::Store fileStore (const juce::File& file)
{
    auto state = std::make_shared<StateFile> (file);

    UpdateChecker::Store s;
    s.getAutomatic = [state] { return state->get (automaticName, "1") != "0"; };
    s.setAutomatic = [state] (bool on) { state->set (automaticName, on ? "1" : "0"); };
    s.getNextCheck = [state] { return (int64_t) state->get (nextCheckName, "0").getLargeIntValue(); };
    s.setNextCheck = [state] (int64_t t) { state->set (nextCheckName, juce::String (t)); };
    s.getNewer = [state] { return state->get (newerName, ""); };
    s.setNewer = [state] (const juce::String& text) { state->set (newerName, text); };
    s.getSequence = [state] { return (int64_t) state->get (sequenceName, "0").getLargeIntValue(); };
    s.setSequence = [state] (int64_t value) { state->raise (sequenceName, value); };
    return s;
}

} // namespace fwk::updates
