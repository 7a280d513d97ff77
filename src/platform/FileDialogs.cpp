/*
 * Launches file choosers whose result arrives later through a callback. A system dialog is
 * created, launched and then kept alive by a reference to itself until it has answered, so its
 * launcher needs no handle. The scripted service shows nothing: it records each request, queues
 * the callback, and runs the oldest one when answer or cancel is called.
 */
#include "platform/FileDialogs.h"

#include "platform/InForce.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::platform
{

namespace
{
/** A running juce::FileChooser. It keeps itself alive until it answered, so that dropping the
    handle (the view closed) neither cancels the dialog nor loses its answer. */
class SystemDialog : public FileDialog, public std::enable_shared_from_this<SystemDialog>
{
public:
    SystemDialog (const juce::String& title, const juce::File& start, const juce::String& patterns)
        : chooser (title, start, patterns)
    {
    }

    void launch (int flags, std::function<void (const juce::FileChooser&)> answer)
    {
        // This works only on an object already owned by a shared_ptr, so launching cannot move
        // into the constructor: shared_from_this would throw there. The deliberate cycle lasts
        // until the callback moves it out.
        self = shared_from_this();
        chooser.launchAsync (flags,
                             [this, answer = std::move (answer)] (const juce::FileChooser& done)
                             {
                                 // The self reference is still held here, so the dialog survives
                                 // an answer that drops the last outside handle.
                                 answer (done);
                                 // The chooser is still inside its own callback: let go of it afterwards.
                                 juce::MessageManager::callAsync ([keep = std::move (self)] {});
                             });
    }

private:
    juce::FileChooser chooser;
    // Empty before launch and again once the callback has moved it into the posted message.
    std::shared_ptr<SystemDialog> self;
};

class ScriptedDialog : public FileDialog
{
};
} // namespace

std::shared_ptr<FileDialog> SystemFileDialogs::open (const OpenRequest& request, OpenAnswer answer)
{
    auto dialog = std::make_shared<SystemDialog> (request.title, request.startFolder, request.patterns);
    auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    if (request.severalFiles)
        flags |= juce::FileBrowserComponent::canSelectMultipleItems;
    dialog->launch (flags,
                    [answer = std::move (answer)] (const juce::FileChooser& done)
                    {
                        // A launcher may pass no callback; calling an empty std::function would
                        // throw.
                        if (answer)
                            answer (done.getResults());
                    });
    return dialog;
}

std::shared_ptr<FileDialog> SystemFileDialogs::save (const SaveRequest& request, SaveAnswer answer)
{
    auto dialog = std::make_shared<SystemDialog> (request.title, request.proposed, request.pattern);
    auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;
    if (request.warnBeforeOverwriting)
        flags |= juce::FileBrowserComponent::warnAboutOverwriting;
    dialog->launch (flags,
                    [answer = std::move (answer)] (const juce::FileChooser& done)
                    {
                        if (answer)
                            answer (done.getResult());
                    });
    return dialog;
}

std::shared_ptr<FileDialog> ScriptedFileDialogs::open (const OpenRequest& request, OpenAnswer answer)
{
    Asked asked;
    asked.open = request;
    requests.push_back (asked);
    // Exactly one slot is filled per entry, and answer() tells an open dialog from a save dialog
    // by which one it is.
    pending.push_back ({ std::move (answer), {} });
    return std::make_shared<ScriptedDialog>();
}

std::shared_ptr<FileDialog> ScriptedFileDialogs::save (const SaveRequest& request, SaveAnswer answer)
{
    Asked asked;
    asked.save = true;
    asked.saveRequest = request;
    requests.push_back (asked);
    pending.push_back ({ {}, std::move (answer) });
    return std::make_shared<ScriptedDialog>();
}

bool ScriptedFileDialogs::answer (const juce::Array<juce::File>& files)
{
    if (pending.empty())
        return false;
    // Taken out first: an answer may launch the next dialog.
    auto next = std::move (pending.front());
    pending.erase (pending.begin());
    // A save dialog given files a and b receives only a; an empty array becomes a default File,
    // which is how cancel() reaches it. An entry queued with an empty callback matches neither
    // branch but is still used up and counts as answered.
    if (next.open)
        next.open (files);
    else if (next.save)
        next.save (files.isEmpty() ? juce::File() : files.getFirst());
    return true;
}

bool ScriptedFileDialogs::cancel()
{
    return answer ({});
}

FileDialogs& fileDialogs()
{
    return InForce<FileDialogs, SystemFileDialogs>::get();
}

void setFileDialogs (FileDialogs* replacement)
{
    InForce<FileDialogs, SystemFileDialogs>::set (replacement);
}

} // namespace vlm::platform
