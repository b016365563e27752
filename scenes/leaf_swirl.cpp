// Scene 3: ten copies of one picture fan out on a ring round the centre while the spin winds up,
// and gather again while it winds down, over the shop picture turning and growing behind.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

#include <cmath>

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    ImageSprite* swirlPicture = nullptr;  // the leaf, bound on the first frame; then the dude
    int mode = 0;                         // 0 spin winds up, 1 spin winds down
    float modeClock = 0.0f;               // s
    float sceneTime = 0.0f;               // s
    float spin = 0.0f;
};
}  // namespace

static SceneState state;

static void drawShop() {
    ImageSprite& shop = *DemoState.shopSprite;
    setSpriteRotation(shop, 0.25f * state.sceneTime);
    const float scale = 1.0f + 0.25f * state.sceneTime - 0.125f * DemoState.beatPulse;
    shop.sprite.setScale(scale, scale);
    drawSprite(shop);
}

// One picture drawn ten times, faintest first, so that the most opaque copy lies on top.
static void drawRing() {
    const sf::Vector2f windowSize = windowSizeInScene();
    const float centreX = windowSize.x / 2.0f;
    const float centreY = windowSize.y / 2.0f;
    for (int copy = 100; copy <= 109; ++copy) {
        const float i = static_cast<float>(copy);
        const float angle = i * state.spin;
        const float scale = std::sin((i / 25.0f) * state.spin) + 0.15f * DemoState.beatPulse;
        state.swirlPicture->sprite.setScale(scale, scale);
        setSpriteRotation(*state.swirlPicture, 4.0f * i * state.spin);
        state.swirlPicture->sprite.setPosition(centreX + 200.0f * std::cos(angle),
                                               centreY + 200.0f * std::sin(angle));
        state.swirlPicture->sprite.setColor(
            sf::Color(255, 255, 255, static_cast<sf::Uint8>(255 - 16 * (110 - copy))));
        drawSprite(*state.swirlPicture);
    }
}

void sceneLeafSwirl() {
    if (!state.swirlPicture)
        state.swirlPicture = DemoState.leafSprite;
    state.modeClock += DemoState.frameDelta;
    state.sceneTime += DemoState.frameDelta;
    if (state.mode == 0)
        state.spin += DemoState.frameDelta / 35.0f;
    else
        state.spin -= DemoState.frameDelta / 35.0f;

    drawShop();
    drawRing();

    if (state.mode == 0 && state.modeClock > fourTimeUnits) {
        state.swirlPicture = DemoState.dudeSprite;
        state.mode = 1;
        state.modeClock = 0.0f;
    } else if (state.mode == 1 && state.modeClock > fourTimeUnits) {
        DemoState.currentScene += 1;
        state.modeClock = 0.0f;
    }
    drawFilterOverlay();
}

void resetLeafSwirl() {
    state = SceneState{};
}
