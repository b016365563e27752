// The rules every scene routine follows.
#include "scenes/scene_rules.h"

#include "sprites/sprites.h"

#include <algorithm>

sf::Vector2f windowSizeInScene() {
    const sf::RenderTarget& window = *DemoState.window;
    const sf::Vector2f viewSize = window.getView().getSize();
    const sf::Vector2f madeWith = window.getDefaultView().getSize();
    // Multiplied before dividing, so that whole pixel counts stay exact.
    return sf::Vector2f(static_cast<float>(window.getSize().x) * viewSize.x / madeWith.x,
                        static_cast<float>(window.getSize().y) * viewSize.y / madeWith.y);
}

void drawFilterOverlay() {
    ImageSprite& filter = *DemoState.filterSprite;
    const float scale = 1.0f + 0.25f * DemoState.beatPulse;
    filter.sprite.setScale(scale, scale);
    drawSprite(filter);
}

void drawSprite(ImageSprite& picture) {
    if (DemoState.drawing)
        drawSprite(*DemoState.window, picture);
}

void playSequence(FrameSequence& sequence) {
    advanceFrameSequence(sequence, DemoState.frameDelta);
    if (DemoState.drawing)
        drawFrameSequence(*DemoState.window, sequence);
}

// The fades stay within 0..255 up to float rounding; the clamp keeps a value that rounding puts
// a hair outside from wrapping around the byte.
sf::Uint8 alphaByte(float alpha) {
    return static_cast<sf::Uint8>(std::clamp(alpha, 0.0f, 255.0f));
}

void setWhiteAlpha(ImageSprite& picture, float alpha) {
    picture.sprite.setColor(sf::Color(255, 255, 255, alphaByte(alpha)));
}

bool advanceCubeWallPages(CubeWallPages& pages, float step) {
    pages.clock += step;
    if (pages.clock <= timeUnit * 0.25f)
        return false;
    pages.clock = 0.0f;
    pages.page = (pages.page + 1) % cubeWallPageCount;
    return pages.page == 0;
}

void playSlideShow(SlideShow& show, const SlideTable& slides, SceneId successor) {
    show.clock += DemoState.frameDelta;
    if (show.clock > doubleTimeUnit) {
        show.index += 1;
        show.clock = 0.0f;
    }
    if (show.index < 4)
        playSequence(*(DemoState.*slides[show.index]));
    else
        DemoState.currentScene = successor;
    drawFilterOverlay();
}
