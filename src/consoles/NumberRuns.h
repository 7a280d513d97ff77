#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>

namespace vlm::desks::detail
{

/** A run of wire numbers as the protocol documents write them: from..to counting by step,
    the whole run repeated `times` times in a row. A single value k times is {v, v, 1, k}. */
struct Run
{
    int from = 0;
    int to = 0;
    int step = 1;
    int times = 1;
};

/** Expands runs into a list of exactly N numbers at compile time. A run whose end is not
    reached by its step, a value the element type cannot hold, or runs that do not add up
    to N stop the build, so a mistyped run can never reach a console. */
template <typename T, std::size_t N> consteval std::array<T, N> runsOf (std::initializer_list<Run> runs)
{
    std::array<T, N> out {};
    std::size_t i = 0;

    for (const auto& r : runs)
    {
        if (r.step <= 0 || r.to < r.from || (r.to - r.from) % r.step != 0 || r.times < 1)
            throw "a run's end is not reached by its step";

        if (r.from < 0 || r.to > static_cast<int> (std::numeric_limits<T>::max()))
            throw "a run holds a value out of range";

        for (int k = 0; k < r.times; ++k)
        {
            for (int v = r.from; v <= r.to; v += r.step)
            {
                if (i >= N)
                    throw "the runs are longer than the list";

                out[i++] = static_cast<T> (v);
            }
        }
    }

    if (i != N)
        throw "the runs are shorter than the list";

    return out;
}

} // namespace vlm::desks::detail
