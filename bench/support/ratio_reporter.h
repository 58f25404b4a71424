#pragma once

#include <string_view>

namespace kelmora::bench {

// Runs the registered benchmarks and prints, after the usual table, each
// benchmark's fastest time as a multiple of the baseline's fastest in the same
// run: the baseline run with the same argument, else the baseline without one.
// The fastest of several repetitions is taken because a busy machine only
// ever slows a run down. With `interleave`, repetitions of different
// benchmarks take turns so a change of load falls on all alike. `note`, when
// given, is printed under the ratios.
int runWithRatios(int argc, char** argv, std::string_view baseline, bool interleave = false,
                  std::string_view note = {});

}  // namespace kelmora::bench
