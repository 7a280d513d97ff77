#pragma once

// The strip lists of the console table, one array per console (two consoles share one). Their
// sizes are part of the declarations, and each definition checks it filled every row.

#include "consoles/DeskTable.h"

#include <cstddef>

namespace vlm::desks
{

/** True when every strip row of a list is filled in. */
template <std::size_t N> consteval bool isComplete (const Strip (&rows)[N])
{
    for (const auto& row : rows)
        if (row.plural == nullptr || row.singular == nullptr || row.controlCount == 0 || row.count < 1)
            return false;

    return true;
}

extern const Strip kDliveStrips[20];
extern const Strip kAvantisStrips[16];
extern const Strip kGldStrips[11];
extern const Strip kIliveStrips[8];
extern const Strip kAhmStrips[6];

namespace gen
{

extern const Strip kX32Strips[9];
extern const Strip kXAirStrips[6];
extern const Strip kWingStrips[8];
extern const Strip kDdxStrips[3];
extern const Strip kM5000Strips[7];
extern const Strip kM480Strips[7];
extern const Strip kM400Strips[6];
extern const Strip kM300Strips[6];
extern const Strip kM200iStrips[5];
extern const Strip kSqStrips[10];
extern const Strip kSqPlusStrips[10];
extern const Strip kQu567Strips[12];
extern const Strip kCqStrips[10];
extern const Strip kClStrips[8];
extern const Strip kQlStrips[9];
extern const Strip kLs9Strips[6];
extern const Strip kM7clStrips[7];
extern const Strip kQuStrips[16];
extern const Strip kPm5dStrips[8];

} // namespace gen

namespace detail
{

extern const Strip kCcStrips[2];

} // namespace detail

} // namespace vlm::desks
