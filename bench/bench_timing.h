// Timing helpers shared by the benchmarks.
#pragma once

#include <chrono>
#include <functional>

// The shortest wall-clock time of `runs` calls of `work`, in seconds.
inline double bestSeconds(int runs, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() < best) best = elapsed.count();
    }
    return best;
}
