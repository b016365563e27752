// The overlay of --hud: demo time, scene, music position, beat pulse and recent frame times.
#pragma once

#include "scenes/demo_state.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The monospaced face of Debian's fonts-dejavu-core: digits of one width keep the readout still.
extern const char* const hudFontFile;

constexpr int hudFrameCount = 120;

struct Hud {
    sf::Font font;
    bool hasFont = false;                      // false: the overlay is drawn without its text
    std::array<float, hudFrameCount> frameMs{};  // ring of the latest frame times
    int nextFrame = 0;                         // where the next time goes in the ring
    int frames = 0;                            // times held, up to hudFrameCount
};

// Loads the font. Returns an empty string, or a warning naming the file when it cannot be read:
// the overlay then shows its bars and graph without text.
std::string startHud(Hud& hud);

// Adds a frame's time in seconds to the ring, dropping the oldest once it holds 120.
void noteHudFrameTime(Hud& hud, float seconds);

// The frame times held, oldest first, in milliseconds.
std::vector<float> hudFrameTimes(const Hud& hud);

// The text lines of the overlay: demo time and scene; music order and row ("-" when no music
// plays, `position` all bits set).
std::string hudText(double demoTime, int scene, std::uint32_t position);

// Draws the overlay into the top left of `target` over whatever the frame holds, keeping the
// scenes' OpenGL state: `scene` is the one the frame ran. Reads DemoState and the music's play
// position.
void drawHud(Hud& hud, sf::RenderTarget& target, SceneId scene);
