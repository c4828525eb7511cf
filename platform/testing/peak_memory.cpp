/*
 * Asks getrusage for the peak resident size of this process or of its waited-for children, and for
 * the children's processor time. A failed call, like a system other than Linux, gives an empty
 * optional, not zero.
 */
#include "platform/testing/peak_memory.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace platform::testing {
namespace {

std::optional<std::int64_t> Peak([[maybe_unused]] int who) {
#if defined(__linux__)
  rusage usage{};
  if (getrusage(who, &usage) == 0) return std::int64_t{usage.ru_maxrss};  // KiB on Linux
#endif
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> PeakMemoryKiB() {
#if defined(__linux__)
  return Peak(RUSAGE_SELF);
#else
  return Peak(0);
#endif
}

std::optional<std::int64_t> PeakChildMemoryKiB() {
#if defined(__linux__)
  return Peak(RUSAGE_CHILDREN);
#else
  return Peak(0);
#endif
}

std::optional<double> ChildCpuSeconds() {
#if defined(__linux__)
  rusage usage{};
  // Seconds and microseconds are summed apart, so the microseconds may pass a million: 1.7 s user
  // and 0.6 s system give 1 + 1300000 / 1e6 = 2.3.
  if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#endif
  return std::nullopt;
}

}  // namespace platform::testing
