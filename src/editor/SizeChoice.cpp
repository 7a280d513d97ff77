/*
 * Sorts incoming sizes by whether the window has been painted and is hosted, and keeps a pending
 * restore request until it is taken or overruled.
 */
#include "editor/SizeChoice.h"

namespace vlm::editor_zoom
{

void SizeChoice::opened (int width, int height) noexcept
{
    width0 = width;
    height0 = height;
    restoreWanted = false;
}

SizeChoice::Verdict SizeChoice::sized (int width, int height, bool hosted) noexcept
{
    if (seen || ! hosted)
    {
        // A width of 0 has no usable zoom, and a pending restore is left standing.
        if (width < 1)
            return Verdict::pass;
        restoreWanted = false;
        return Verdict::keep;
    }
    // Opened at 1000 × 600, an unpainted hosted window given 10 × 10 asks for a restore; when 1000
    // × 600 then arrives, that request is dropped as already met.
    if (width == width0 && height == height0)
    {
        restoreWanted = false;
        return Verdict::pass;
    }
    restoreWanted = true;
    return Verdict::restore;
}

bool SizeChoice::takeRestore() noexcept
{
    // Reading clears the request, so one wrong size leads to one restore at most.
    const auto wanted = restoreWanted;
    restoreWanted = false;
    return wanted;
}

} // namespace vlm::editor_zoom
