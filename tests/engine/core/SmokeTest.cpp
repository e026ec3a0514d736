/*
 * Checks that a World can be built and destroyed alone.
 */
#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(Smoke, Builds) { engine::World world; }
