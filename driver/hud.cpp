// Drawing the --hud overlay with SFML's own shapes and text.
#include "driver/hud.h"

#include "platform/bassmod.h"
#include "scenes/demo_state.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cstdio>

const char* const hudFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Layout in scene pixels: a panel at the top left, text, the pulse bar, then the graph.
static const sf::Vector2f panelCorner(8.0f, 8.0f);
// The panel spans y 8 to 158; the graph's baseline at graphTop + graphHeight = 150 below the
// corner falls exactly on the panel's bottom edge.
static const sf::Vector2f panelSize(252.0f, 150.0f);
static constexpr float margin = 8.0f;
static constexpr unsigned textSize = 14;
static constexpr float pulseTop = 52.0f;
static constexpr float graphTop = 66.0f;
static constexpr float graphHeight = 84.0f;
// Times at or above this are clamped to the graph's top, so a long stall shows as a flat line at
// full height.
static constexpr float graphMs = 33.4f;      // the graph's top: two frames at 60 Hz
static constexpr float frameBudgetMs = 16.7f;

std::string startHud(Hud& hud) {
    // A missing font is not an error: the overlay still draws its panel, pulse bar and graph.
    hud.hasFont = hud.font.loadFromFile(hudFontFile);
    if (hud.hasFont)
        return "";
    return std::string("--hud: cannot read the font ") + hudFontFile +
           " (Debian package fonts-dejavu-core); the overlay has no text";
}

void noteHudFrameTime(Hud& hud, float seconds) {
    hud.frameMs[static_cast<std::size_t>(hud.nextFrame)] = seconds * 1000.0f;
    // nextFrame wraps from 119 to 0, overwriting the oldest time once the ring is full.
    hud.nextFrame = (hud.nextFrame + 1) % hudFrameCount;
    hud.frames = std::min(hud.frames + 1, hudFrameCount);
}

std::vector<float> hudFrameTimes(const Hud& hud) {
    std::vector<float> times;
    // Adding hudFrameCount keeps the left side non-negative, because C++ % keeps the dividend's
    // sign. With 3 times held and nextFrame 3, the oldest is slot 0. Once full with nextFrame 5,
    // it is (5 - 120 + 120) % 120 = 5, the slot about to be overwritten.
    const int oldest = (hud.nextFrame - hud.frames + hudFrameCount) % hudFrameCount;
    for (int i = 0; i < hud.frames; ++i)
        times.push_back(hud.frameMs[static_cast<std::size_t>((oldest + i) % hudFrameCount)]);
    return times;
}

std::string hudText(double demoTime, int scene, std::uint32_t position) {
    // %8.3f pads the time to eight characters, so with the monospaced font the readout does not
    // shift as digits are added.
    char text[96];
    if (position == bassmodNoPosition)
        std::snprintf(text, sizeof text, "%8.3f s  scene %d\norder -  row -", demoTime, scene);
    else
        std::snprintf(text, sizeof text, "%8.3f s  scene %d\norder %u  row %u", demoTime, scene,
                      positionOrder(position), positionRow(position));
    return text;
}

static sf::RectangleShape box(sf::Vector2f corner, sf::Vector2f size, sf::Color colour) {
    sf::RectangleShape shape(size);
    shape.setPosition(corner);
    shape.setFillColor(colour);
    return shape;
}

// The latest frame times as a line from left (oldest) to right, over a line at 16.7 ms.
static void drawGraph(const Hud& hud, sf::RenderTarget& target) {
    const sf::Vector2f origin = panelCorner + sf::Vector2f(margin, graphTop + graphHeight);
    const float width = panelSize.x - 2 * margin;
    // Maps milliseconds to pixels above the baseline: 16.7 ms gives 16.7 / 33.4 * 84 = 42 px, and
    // 50 ms is clamped to 84 px.
    const auto heightOf = [](float ms) { return std::min(ms, graphMs) / graphMs * graphHeight; };
    target.draw(box(origin - sf::Vector2f(0.0f, heightOf(frameBudgetMs)),
                    sf::Vector2f(width, 1.0f), sf::Color(255, 80, 80)));
    const std::vector<float> times = hudFrameTimes(hud);
    sf::VertexArray line(sf::LineStrip, times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        line[i] = sf::Vertex(origin + sf::Vector2f(width * static_cast<float>(i) / hudFrameCount,
                                                   -heightOf(times[i])),
                             sf::Color(120, 255, 120));
    target.draw(line);
}

void drawHud(Hud& hud, sf::RenderTarget& target, SceneId scene) {
    // Saves the scenes' OpenGL state before SFML draws, and popGLStates below restores it, so the
    // next frame's scene finds what it left.
    target.pushGLStates();
    target.draw(box(panelCorner, panelSize, sf::Color(0, 0, 0, 170)));
    if (hud.hasFont) {
        sf::Text text(hudText(DemoState.demoTime, scene, BASSMOD_MusicGetPosition()), hud.font,
                      textSize);
        text.setPosition(panelCorner + sf::Vector2f(margin, 4.0f));
        text.setFillColor(sf::Color::White);
        target.draw(text);
    }
    // beatPulse runs from 1 down to 0, so the bar spans 0 to 236 px, full width on a beat.
    const float pulseWidth = (panelSize.x - 2 * margin) * DemoState.beatPulse;
    target.draw(box(panelCorner + sf::Vector2f(margin, pulseTop), sf::Vector2f(pulseWidth, 8.0f),
                    sf::Color(255, 200, 60)));
    drawGraph(hud, target);
    target.popGLStates();
}
