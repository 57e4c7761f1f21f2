#pragma once

#include <chrono>

// The clock the benchmarks time their work and its floor with.
using BenchClock = std::chrono::steady_clock;

inline double seconds(BenchClock::time_point from, BenchClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}
