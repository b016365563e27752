// Start-up: progress lines, render state, pictures, flip-books, models and music, in order.
#include "driver/startup.h"

#include "driver/demo_state.h"
#include "driver/model_loading.h"
#include "driver/render_state.h"
#include "sprites/sprites.h"

#include <iostream>

const char* const windowTitle = "Zarnek Crew - Plovik Crew (party edition)";

// Pictures whose image lives for the whole run; their sprites are made from them.
static sf::Image loadingImage;
static sf::Image blackScreenImage;
static sf::Image filterImage;

static const sf::Vector2f screenCentre(640.0f, 360.0f);

static void loadPictures() {
    DemoState.greetsSprite = loadImageSprite("greets.png");
    DemoState.weedBackgroundSprite = loadImageSprite("weed-bg.jpg");
    DemoState.logoSprite = loadImageSprite("logo.png");
    DemoState.bongSprite = loadImageSprite("bong.png");
    DemoState.credit1Sprite = loadImageSprite("cred_1.png");
    DemoState.credit2Sprite = loadImageSprite("cred_2.png");
    DemoState.credit3Sprite = loadImageSprite("cred_3.png");
    DemoState.credit4Sprite = loadImageSprite("cred_4.png");
    DemoState.crossSprite = loadImageSprite("cross.png");
    DemoState.wallSprite = loadImageSprite("wall.jpg");
    for (ImageSprite* credit : {DemoState.credit1Sprite, DemoState.credit2Sprite,
                                DemoState.credit3Sprite, DemoState.credit4Sprite,
                                DemoState.crossSprite})
        credit->sprite.setPosition(screenCentre);
}

// The loading picture stays on screen, undisturbed, until the first frame of the demo.
static void showLoadingScreen(const std::function<void()>& present) {
    loadingImage.loadFromFile("loading.png");
    DemoState.loadingSprite = imageSpriteFromImage(loadingImage);
    DemoState.loadingSprite->sprite.setPosition(screenCentre);
    drawSprite(*DemoState.loadingSprite);
    present();
}

// The two full-screen overlays print their load result bare, without a name or line end.
static ImageSprite* loadOverlay(sf::Image& image, const char* fileName) {
    std::cout << image.loadFromFile(fileName);
    ImageSprite* overlay = imageSpriteFromImage(image);
    overlay->sprite.setPosition(screenCentre);
    return overlay;
}

void loadDemo(sf::RenderTarget& target, const std::function<void()>& present) {
    DemoState.leafSprite = loadImageSprite("cannabis_leaf.png");
    std::cout << "created render window\n";
    loadPictures();
    DemoState.window = &target;
    setRenderState();
    showLoadingScreen(present);
    loadFrameSequences();
    DemoState.shopSprite = loadImageSprite("shoppen.png");
    DemoState.shopSprite->sprite.setPosition(screenCentre);
    DemoState.dudeSprite = loadImageSprite("dude.png");
    DemoState.blackScreenSprite = loadOverlay(blackScreenImage, "blackscreen.png");
    loadModels();
    DemoState.filterSprite = loadOverlay(filterImage, "filter.png");
    std::cout << "\ngeneric data loaded\n";
}
