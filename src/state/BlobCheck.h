#pragma once

#include <cstddef>

namespace fwk::params
{

/** The largest saved state a copy reads (64 MiB); a real concert's copy needs well under 1 MiB. */
inline constexpr size_t kMaxStateBytes = (size_t) 64 * 1024 * 1024;

/** How deep trees and arrays inside a saved state may nest. The state uses five levels. */
inline constexpr int kMaxStateDepth = 64;

/** The most properties one tree of a saved state may have. The state writes some twenty on its
    root and fewer elsewhere; the framework sets each property by searching those already set, so
    a count without bound would cost time growing with its square. */
inline constexpr int kMaxStateProperties = 256;

/** Checks that the bytes begin with one complete value tree in the framework's binary form
    before the framework's reader sees them. The framework's reader trusts its input: it reserves
    room for whatever child count it reads, allocates a binary property of whatever size it
    reads, and recurses once per level of nesting. This walk reads the same structure without
    recursion and without allocating: nesting at most kMaxStateDepth, every count and size no
    larger than the bytes that are left could hold, every string terminated, every type and
    property name non-empty, every property name well-formed UTF-8 and given once per tree, at
    most kMaxStateProperties properties on one tree. Bytes after the tree are allowed. Any
    thread; no allocation; linear in the bytes. */
bool isReadableTree (const void* data, size_t size) noexcept;

} // namespace fwk::params
