// The live floor frame: the demo's window, cleared and presented, nothing drawn. What a live
// frame costs before any scene draws, for the live frame times of bench/run to be read against.
#include "driver/driver.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Clock = std::chrono::steady_clock;

static constexpr int frameCount = 600;
static constexpr int resizableWithClose = 6;

static double percentile(const std::vector<double>& sorted, double fraction) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * sorted.size()))];
}

int main() {
    sf::RenderWindow window(sf::VideoMode(1280, 720, 32), windowTitle, resizableWithClose,
                            sf::ContextSettings(24, 8, 0));
    std::vector<double> milliseconds;
    Clock::time_point lastPresent = Clock::now();
    // The first frames settle the window; only the rest are timed.
    for (int frame = -10; frame < frameCount; ++frame) {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.display();
        const Clock::time_point now = Clock::now();
        if (frame >= 0)
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(now - lastPresent).count());
        lastPresent = now;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("floor %d %.2f %.2f %.2f %.2f\n", frameCount, percentile(milliseconds, 0.5),
                percentile(milliseconds, 0.95), percentile(milliseconds, 0.99),
                milliseconds.back());
    return 0;
}
