// The benchmark's floor frame and its table of frame times per scene.
#include "tools/capture/capture.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <chrono>
#include <numeric>

void timeFloorFrames(BenchTimes& times, int frames) {
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; frame < frames; ++frame) {
        const Clock::time_point start = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // glFinish waits until the clear has actually run, so each time covers the work and not
        // only its submission.
        glFinish();
        times.floor.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The value below which `share` of the sorted times lie (nearest rank).
static double percentile(const std::vector<double>& sorted, double share) {
    // Adding 0.999999 rounds up to ceil(share·n): with 10 times and share 0.5 the rank is 5, so
    // sorted[4]; with 20 times and 0.95 it is 19, so sorted[18]. The rank is then clamped to 1..n.
    const std::size_t rank =
        static_cast<std::size_t>(share * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

static std::string tableRow(const std::string& name, std::vector<double> times,
                            double floorMedian) {
    std::sort(times.begin(), times.end());
    const double median = percentile(times, 0.5);
    // The fps column is frames over their summed time, the mean rate, not the inverse of the
    // median.
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    char row[128];
    std::snprintf(row, sizeof row, "%-6s %7zu %10.2f %10.2f %9.1f %9.2f\n", name.c_str(),
                  times.size(), 1000.0 * median, 1000.0 * percentile(times, 0.95),
                  static_cast<double>(times.size()) / total, median / floorMedian);
    return row;
}

std::string benchTable(const BenchTimes& times) {
    // Copied because sorting needs it; tableRow takes its times by value and sorts its own copy.
    std::vector<double> floor = times.floor;
    std::sort(floor.begin(), floor.end());
    const double floorMedian = percentile(floor, 0.5);
    std::string table = "scene   frames  median ms     p95 ms       fps  x floor\n";
    // Scene 0's times are never listed, and scenes without frames are left out.
    for (std::size_t scene = 1; scene < times.scenes.size(); ++scene)
        if (!times.scenes[scene].empty())
            table += tableRow(std::to_string(scene), times.scenes[scene], floorMedian);
    table += tableRow("floor", times.floor, floorMedian);
    return table;
}
