#pragma once

#include "GalleryPage.h"

namespace vlm::gallery
{

/** The header bar as this product shows it (plain, modified preset with a detail, browser open
    with settings lit and badged) and with every part of the kit shown. */
class HeaderPage : public GalleryPage
{
public:
    HeaderPage();
};

} // namespace vlm::gallery
