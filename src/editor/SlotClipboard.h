#pragma once

#include "model/SlotCopy.h"

#include <vector>

namespace vlm::ui
{

/** The slot clipboard: whole slots copied from any copy of the plug-in in the host process, so
    they paste into another channel strip's copy. Made empty on first use and kept until the
    plug-in is unloaded; copying replaces its whole content. It is not the system clipboard.
    Message thread only, which every copy's editor shares, so it has no lock. */
std::vector<vlm::SlotCopy>& slotClipboard();

} // namespace vlm::ui
