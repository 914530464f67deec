// Whether the test program runs under the address sanitizer. The long
// whole-game cases play a shorter part there (the screens draw about ten
// times slower, and the faults the sanitizers look for show in any turn);
// the default build plays them whole.
#pragma once

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace testsupport
