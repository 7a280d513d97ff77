#pragma once

#include "InMemoryWindowSystem.h"

#include <gtest/gtest.h>

namespace vlm::test
{

/** The in-memory window system for a test's life. */
class WindowStandIns : public ::testing::Test, protected InMemoryWindowSystem
{
};

} // namespace vlm::test
