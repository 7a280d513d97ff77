/*
 * Splits a run between a playback thread and the calling thread, which turns the message loop 10
 * ms at a time until playback finishes or the window closes. The change lines are printed from
 * inside those turns, the editor's place between them.
 */
#include "EditorPlayback.h"

#include "ChangeReport.h"
#include "PlaybackThread.h"

#include <iostream>

namespace host
{
namespace
{
/** Prints where the editor is on the screen whenever that changes: "editor at: X,Y W x H". */
class PlaceReport
{
public:
    void check (const EditorWindow& editor)
    {
        const auto bounds = editor.screenBounds();
        // Empty means the editor is not showing. Keeping `last` then means that reappearing at the
        // same place prints nothing.
        if (bounds == last || bounds.isEmpty())
            return;
        last = bounds;
        std::cout << "editor at: " << bounds.getX() << "," << bounds.getY() << " " << bounds.getWidth() << " x "
                  << bounds.getHeight() << std::endl;
    }

private:
    juce::Rectangle<int> last;
};
} // namespace

std::vector<TimedMessage> playWithEditor (PluginSession& session, EditorWindow& editor, std::vector<TimedMessage> input,
                                          PlaySettings settings, bool hasEnd)
{
    settings.realTime = true;
    settings.untilStopped = ! hasEnd;
    const ChangeReport changes (session);
    PlaceReport place;
    PlaybackThread playback (session.plugin(), std::move (input), settings);
    while (! playback.finished() && editor.isOpen())
    {
        place.check (editor);
        EditorWindow::run (10);
    }
    if (! editor.isOpen())
        std::cout << "window closed" << std::endl;
    // After a closed window the thread may still be playing, so it is stopped before its messages
    // are taken.
    playback.stop();
    return playback.takeSent();
}

} // namespace host
