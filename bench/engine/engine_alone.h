#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace kelmora::bench {

// The module that the window benchmarks format: 65,534 lines of realistic
// code, made once.
const std::string& windowBenchModule();

// The baseline of the window benchmarks: the engine's format run on
// windowBenchModule() with a host that shows nothing.
void EngineAlone(benchmark::State& st);

}  // namespace kelmora::bench
