#pragma once

namespace test {

// What the AddressSanitizer build adds: it runs a few times slower, and it keeps up to 256 MB of
// freed blocks in quarantine. Bounds on responsiveness and memory widen by these under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kSanitizerSlowdown = 3;
inline constexpr double kSanitizerQuarantineMegabytes = 256;
#else
inline constexpr double kSanitizerSlowdown = 1;
inline constexpr double kSanitizerQuarantineMegabytes = 0;
#endif

} // namespace test
