#pragma once

#include "tests/support/SanitizerAllowance.h"

namespace test {

// A bound on time in a test tells a freeze from a busy machine: one loaded at twice its cores can
// add a second or more to any step, the sanitizers several times that. A time a test measures may
// pass what it should be by this much before the test calls it a freeze; how close it comes on an
// idle machine is a benchmark's figure (bench/).
inline constexpr double kFreezeSeconds = 5 * kSanitizerSlowdown;

} // namespace test
