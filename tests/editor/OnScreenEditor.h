#pragma once

#include "editor/EditorFixture.h"
#include "editor/VlmEditor.h"

#include <memory>

namespace vlm::test
{

/** An editor window of one copy at zoom 1, on the desktop of the virtual display (1920 x 1080)
    with its top left at (100, 100), in front. Needs an X display. */
class OnScreenEditor : public EditorTest
{
protected:
    OnScreenEditor()
    {
        screens.screens = { { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 } } }; // the virtual display
        screens.mouseOn = 0;
        copy->setEditorZoom (1.0f);
        editor = std::make_unique<VlmEditor> (*copy);
        editor->setTopLeftPosition (100, 100);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        editor->toFront (true);
    }
    ~OnScreenEditor() override { editor.reset(); }

    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmEditor> editor;
};

} // namespace vlm::test
