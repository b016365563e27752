// Scene 3: ten copies of one picture fan out on a ring round the centre while the spin winds up,
// and gather again while it winds down, over the shop picture turning and growing behind.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

#include <cmath>

static ImageSprite* swirlPicture = nullptr;  // the leaf, bound on the first frame; then the dude
static int mode = 0;                         // 0 spin winds up, 1 spin winds down
static float modeClock = 0.0f;               // s
static float sceneTime = 0.0f;               // s
static float spin = 0.0f;

static void drawShop() {
    ImageSprite& shop = *DemoState.shopSprite;
    setSpriteRotation(shop, 0.25f * sceneTime);
    const float scale = 1.0f + 0.25f * sceneTime - 0.125f * DemoState.beatPulse;
    shop.sprite.setScale(scale, scale);
    drawSprite(shop);
}

// One picture drawn ten times, faintest first, so that the most opaque copy lies on top.
static void drawRing() {
    const sf::Vector2u windowSize = DemoState.window->getSize();
    const float centreX = static_cast<float>(windowSize.x) / 2.0f;
    const float centreY = static_cast<float>(windowSize.y) / 2.0f;
    for (int copy = 100; copy <= 109; ++copy) {
        const float i = static_cast<float>(copy);
        const float angle = i * spin;
        const float scale = std::sin((i / 25.0f) * spin) + 0.15f * DemoState.beatPulse;
        swirlPicture->sprite.setScale(scale, scale);
        setSpriteRotation(*swirlPicture, 4.0f * i * spin);
        swirlPicture->sprite.setPosition(centreX + 200.0f * std::cos(angle),
                                         centreY + 200.0f * std::sin(angle));
        swirlPicture->sprite.setColor(
            sf::Color(255, 255, 255, static_cast<sf::Uint8>(255 - 16 * (110 - copy))));
        drawSprite(*swirlPicture);
    }
}

void sceneLeafSwirl() {
    if (!swirlPicture)
        swirlPicture = DemoState.leafSprite;
    modeClock += DemoState.frameDelta;
    sceneTime += DemoState.frameDelta;
    if (mode == 0)
        spin += DemoState.frameDelta / 35.0f;
    else
        spin -= DemoState.frameDelta / 35.0f;

    drawShop();
    drawRing();

    if (mode == 0 && modeClock > 7.328f) {
        swirlPicture = DemoState.dudeSprite;
        mode = 1;
        modeClock = 0.0f;
    } else if (mode == 1 && modeClock > 7.328f) {
        DemoState.currentScene += 1;
        modeClock = 0.0f;
    }
    drawFilterOverlay();
}
