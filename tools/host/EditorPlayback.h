#pragma once

#include "EditorWindow.h"
#include "Playback.h"
#include "PluginSession.h"

namespace host
{

/** Plays `input` on an audio thread of its own, in real time as a live host does, while this (the
    message) thread runs the editor: its clicks, keys and painting. The run ends at its end (when it
    `hasEnd`) or when the window is closed, whichever comes first; it prints where the editor is
    ("editor at: X,Y W x H", again whenever it moves), what the plug-in says it changed, and
    "window closed" when the window was. Returns what the plug-in sent down the strip. */
std::vector<TimedMessage> playWithEditor (PluginSession& session, EditorWindow& editor, std::vector<TimedMessage> input,
                                          PlaySettings settings, bool hasEnd);

} // namespace host
