#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"

// The rows' side of the selection: which rows show as chosen, focused and lifted, the ghost of a
// carry and its drop line.

void VlmView::markRows()
{
    list.repaint();
}

void VlmView::showDropLine()
{
    list.repaint();
}

void VlmView::moveGhost()
{
    list.repaint();
}

void VlmView::dropGhost()
{
    if (ghostShown)
        list.repaint();
    ghostShown = false;
    pictures = 0;
}

void VlmView::takeGhostPictures() {}

void VlmView::liftChosen (bool lifted)
{
    juce::ignoreUnused (lifted);
}
