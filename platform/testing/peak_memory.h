#pragma once
// Peak memory (resident set) figures for tests that hold a program to a
// memory bound. Empty where the system does not report them.

#include <cstdint>
#include <optional>

namespace platform::testing {

// The largest resident size this process has had so far, in KiB.
std::optional<std::int64_t> PeakMemoryKiB();

// The largest resident size of any child process this process has waited
// for, in KiB.
std::optional<std::int64_t> PeakChildMemoryKiB();

// The processor time (user and system) of the child processes this process
// has waited for, in seconds.
std::optional<double> ChildCpuSeconds();

}  // namespace platform::testing
