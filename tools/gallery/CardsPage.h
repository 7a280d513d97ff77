#pragma once

#include "GalleryPage.h"

namespace vlm::gallery
{

/** Panel buttons in every style and state, and the confirmation card asking one and two answers. */
class CardsPage : public GalleryPage
{
public:
    CardsPage();
};

} // namespace vlm::gallery
