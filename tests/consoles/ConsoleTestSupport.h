#pragma once

#include "consoles/Desks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace vlm::desks
{

/** Lets test names and failures show a law by its number. */
inline void PrintTo (Scale law, std::ostream* os)
{
    *os << "law " << static_cast<int> (law);
}

} // namespace vlm::desks

namespace vlm::desks::test
{

/** The console row with this id, "midi-cc" included; fails the test when there is none. */
inline const Desk& deskById (std::string_view id)
{
    if (id == kMidiCcs.id)
        return kMidiCcs;

    const int index = deskIndexOf (id);

    if (index < 0)
    {
        ADD_FAILURE() << "no console " << id;
        return kDesks[0];
    }

    return kDesks[(size_t) index];
}

/** A pick by the names shown in the picker: the strip's plural name and the control's name. */
inline Pick pickByName (const Desk& desk, std::string_view plural, int number, std::string_view control, int target = 1,
                        int bankMsb = -1, int bankLsb = -1)
{
    for (uint64_t si = 0; si < desk.stripCount; ++si)
    {
        const Strip& s = desk.strips[si];

        if (plural != s.plural)
            continue;

        for (uint64_t ci = 0; ci < s.controlCount; ++ci)
            if (control == s.controls[ci].name)
                return { (int32_t) si, number, (int32_t) ci, target, bankMsb, bankLsb };
    }

    ADD_FAILURE() << "no control " << control << " of " << plural << " on " << desk.id;
    return {};
}

/** Calls f (pick) for every valid pick of a console, in pickOf's search order. */
template <typename Visit> void forEachPick (const Desk& desk, Visit&& visit)
{
    for (uint64_t si = 0; si < desk.stripCount; ++si)
    {
        const Strip& s = desk.strips[si];

        for (uint64_t ci = 0; ci < s.controlCount; ++ci)
        {
            const int targets = std::max (s.controls[ci].targetCount, 1);

            for (int n = 1; n <= s.count; ++n)
                for (int t = 1; t <= targets; ++t)
                    visit (Pick { (int32_t) si, n, (int32_t) ci, t, -1, -1 });
        }
    }
}

/** A test name made of a parameter's console id ("ah-dlive" gives "ah_dlive"). */
template <typename Info> std::string testNameOfId (const Info& info)
{
    std::string name;

    for (const char c : std::string (info.param.id))
        name += (c == '-' ? '_' : c);

    return name;
}

} // namespace vlm::desks::test
