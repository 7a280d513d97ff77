#pragma once

#include "consoles/Targets.h"

#include <span>
#include <string>

namespace vlm::desks
{

/** The separator of label parts: a space, a middle dot (U+00B7) and a space, in UTF-8. */
inline constexpr const char* kLabelSeparator = " \xC2\xB7 ";

/** How instance n (from 1) of a strip is shown: a letter and a digit (A1 … A8, B1 …) on
    letter-numbered strips, else n + numberBase − 1 in decimal. */
std::string numberName (const Strip& strip, int n);

/** The control's name, followed by a space and the target number when it has targets. */
std::string controlName (const Control& control, int target);

/** The label of one valid pick, such as "Input 3 · Send to mono aux 5" (UTF-8). */
std::string labelOf (const Desk& desk, const Pick& pick);

/** One label for several valid picks in the caller's order: a run of instances or targets
    of one control is written with " to ", other lists of one control are counted, and mixed
    lists give the first pick's label and " and N more". Empty for no picks. */
std::string labelOfMany (const Desk& desk, std::span<const Pick> picks);

} // namespace vlm::desks
