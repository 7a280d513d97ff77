#pragma once

#include <string>
#include <vector>

namespace vlm::names
{

/** Names for `count` slots renamed together from one typed name (UTF-8). A name ending in a run
    of 1 to 9 ASCII digits numbers the slots on from that number, keeping the run's zero padding
    ("Pad 09" gives "Pad 09", "Pad 10", ...); the text before the number is shortened by whole
    characters so that each name stays within `maxChars` code points. Any other name is given to
    every slot unchanged. Nothing for a count below 1. Pure. */
std::vector<std::string> numbered (const std::string& base, int count, int maxChars);

} // namespace vlm::names
