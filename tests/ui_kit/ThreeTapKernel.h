#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vlm::test
{
// The framework's kernel, written out plainly: one pass replaces every sample by the rounded third
// of itself and its two neighbours (0 beyond the ends), from a copy of the line; the blur is
// 2 * radius such passes along each row and then along each column.
inline std::vector<int> threeTapPass (const std::vector<int>& in)
{
    const int n = static_cast<int> (in.size());
    std::vector<int> out (in.size());
    for (int i = 0; i < n; ++i)
    {
        const int left = i > 0 ? in[static_cast<size_t> (i - 1)] : 0;
        const int right = i + 1 < n ? in[static_cast<size_t> (i + 1)] : 0;
        out[static_cast<size_t> (i)] = (left + in[static_cast<size_t> (i)] + right + 1) / 3;
    }
    return out;
}

inline std::vector<int> kernelLine (std::vector<int> line, int radius)
{
    for (int i = 0; i < 2 * radius; ++i)
        line = threeTapPass (line);
    return line;
}

inline std::vector<uint8_t> kernelImage (const std::vector<uint8_t>& pixels, int width, int height, int radius)
{
    std::vector<int> v (pixels.begin(), pixels.end());
    const auto at = [width] (int x, int y) { return static_cast<size_t> (y * width + x); };
    for (int y = 0; y < height; ++y)
    {
        std::vector<int> row (static_cast<size_t> (width));
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t> (x)] = v[at (x, y)];
        row = kernelLine (row, radius);
        for (int x = 0; x < width; ++x)
            v[at (x, y)] = row[static_cast<size_t> (x)];
    }
    for (int x = 0; x < width; ++x)
    {
        std::vector<int> column (static_cast<size_t> (height));
        for (int y = 0; y < height; ++y)
            column[static_cast<size_t> (y)] = v[at (x, y)];
        column = kernelLine (column, radius);
        for (int y = 0; y < height; ++y)
            v[at (x, y)] = column[static_cast<size_t> (y)];
    }
    return { v.begin(), v.end() };
}

} // namespace vlm::test
