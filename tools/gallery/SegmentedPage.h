#pragma once

#include "GalleryPage.h"

namespace vlm::gallery
{

/** The segmented selector: selected and hovered segments, a menu caret hovered and open, natural
    widths, disabled, and without labels. */
class SegmentedPage : public GalleryPage
{
public:
    SegmentedPage();
};

} // namespace vlm::gallery
