// Start-up: progress lines, render state, pictures, flip-books and models, in order; the caller
// starts the music.
#include "driver/startup.h"

#include "driver/demo_state.h"
#include "driver/model_loading.h"
#include "driver/render_state.h"
#include "sprites/picture_names.h"
#include "sprites/sprites.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

const char* const windowTitle = "Zarnek Crew - Plovik Crew (party edition)";

static const sf::Vector2f screenCentre(640.0f, 360.0f);

// The single pictures loaded once the window exists, in load order.
static const std::pair<ImageSprite* DemoRecord::*, const char*> pictureFiles[] = {
    {&DemoRecord::greetsSprite, greetsPicture},
    {&DemoRecord::weedBackgroundSprite, weedBackgroundPicture},
    {&DemoRecord::logoSprite, logoPicture},
    {&DemoRecord::bongSprite, bongPicture},
    {&DemoRecord::credit1Sprite, credit1Picture},
    {&DemoRecord::credit2Sprite, credit2Picture},
    {&DemoRecord::credit3Sprite, credit3Picture},
    {&DemoRecord::credit4Sprite, credit4Picture},
    {&DemoRecord::crossSprite, crossPicture},
    {&DemoRecord::wallSprite, wallPicture},
};

static void loadPictures() {
    for (const auto& [field, fileName] : pictureFiles)
        DemoState.*field = loadImageSprite(fileName);
    for (ImageSprite* credit : {DemoState.credit1Sprite, DemoState.credit2Sprite,
                                DemoState.credit3Sprite, DemoState.credit4Sprite,
                                DemoState.crossSprite})
        credit->sprite.setPosition(screenCentre);
}

// The loading picture stays on screen, undisturbed, until the first frame of the demo. The
// pictures loaded as images here and below live on in their sprites' textures, which hold their
// own copy of the pixels, so the images themselves go once the sprites are made.
static void showLoadingScreen(const std::function<void()>& present) {
    sf::Image image;
    loadPicture(image, loadingPicture);
    DemoState.loadingSprite = imageSpriteFromImage(image);
    DemoState.loadingSprite->sprite.setPosition(screenCentre);
    drawSprite(*DemoState.loadingSprite);
    present();
}

// The two full-screen overlays print their load result bare, without a name or line end.
static ImageSprite* loadOverlay(const char* fileName) {
    sf::Image image;
    std::cout << loadPicture(image, fileName);
    ImageSprite* overlay = imageSpriteFromImage(image);
    overlay->sprite.setPosition(screenCentre);
    return overlay;
}

// Every picture of start-up, in the order loadDemo loads them.
static std::vector<std::string> startUpPictureFiles() {
    std::vector<std::string> names = {leafPicture};
    for (const auto& picture : pictureFiles)
        names.push_back(picture.second);
    names.push_back(loadingPicture);
    for (const std::string& frame : frameSequenceFileNames())
        names.push_back(frame);
    for (const char* name : {shopPicture, dudePicture, blackScreenPicture, filterPicture})
        names.push_back(name);
    return names;
}

void startDecodingPictures() {
    startPictureDecoding(startUpPictureFiles());
}

void loadDemo(sf::RenderTarget& target, const std::function<void()>& present) {
    DemoState.leafSprite = loadImageSprite(leafPicture);
    std::cout << "created render window\n";
    loadPictures();
    DemoState.window = &target;
    setRenderState();
    showLoadingScreen(present);
    loadFrameSequences();
    DemoState.shopSprite = loadImageSprite(shopPicture);
    DemoState.shopSprite->sprite.setPosition(screenCentre);
    DemoState.dudeSprite = loadImageSprite(dudePicture);
    DemoState.blackScreenSprite = loadOverlay(blackScreenPicture);
    loadModels();
    DemoState.filterSprite = loadOverlay(filterPicture);
    std::cout << "\ngeneric data loaded\n";
}
