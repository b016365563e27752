// Start-up: progress lines, render state, pictures, flip-books, models and music, in order.
#include "driver/startup.h"

#include "driver/model_loading.h"
#include "driver/render_state.h"
#include "scenes/demo_state.h"
#include "sprites/sprites.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

const char* const windowTitle = "Zarnek Crew - Plovik Crew (party edition)";

static const sf::Vector2f screenCentre(640.0f, 360.0f);

// The single pictures loaded once the window exists, in load order.
static const std::pair<ImageSprite* DemoRecord::*, const char*> pictureFiles[] = {
    {&DemoRecord::greetsSprite, "greets.png"},   {&DemoRecord::weedBackgroundSprite, "weed-bg.jpg"},
    {&DemoRecord::logoSprite, "logo.png"},       {&DemoRecord::bongSprite, "bong.png"},
    {&DemoRecord::credit1Sprite, "cred_1.png"},  {&DemoRecord::credit2Sprite, "cred_2.png"},
    {&DemoRecord::credit3Sprite, "cred_3.png"},  {&DemoRecord::credit4Sprite, "cred_4.png"},
    {&DemoRecord::crossSprite, "cross.png"},     {&DemoRecord::wallSprite, "wall.jpg"},
};

// The ten flip-books in load order.
struct SequenceFiles {
    FrameSequence* DemoRecord::*field;
    const char* baseName;
    int fileCount;
    float frameTime;  // s
    bool repeatLast;
};

static const SequenceFiles sequenceFiles[] = {
    {&DemoRecord::horaSequence, "hora", 30, 0.15f, false},
    {&DemoRecord::retroSequence, "retro", 10, 0.15f, false},
    {&DemoRecord::weed1Sequence, "weed1", 14, 0.15f, false},
    {&DemoRecord::weed2Sequence, "weed2", 8, 0.15f, true},
    {&DemoRecord::weed3Sequence, "weed3", 6, 0.15f, false},
    {&DemoRecord::gruntSequence, "grunt", 23, 0.1f, false},
    {&DemoRecord::ankan2Sequence, "ankan2", 19, 0.1f, false},
    {&DemoRecord::topatisenSequence, "topatisen", 21, 0.1f, false},
    {&DemoRecord::morvaSequence, "morva", 23, 0.1f, false},
    {&DemoRecord::pvnSequence, "pvn", 19, 0.1f, false},
};

static void loadFrameSequences() {
    for (const SequenceFiles& files : sequenceFiles)
        DemoState.*files.field =
            loadFrameSequence(files.baseName, files.fileCount, files.frameTime, files.repeatLast);
}

static std::vector<std::string> frameSequenceFileNames() {
    std::vector<std::string> names;
    for (const SequenceFiles& files : sequenceFiles)
        for (int number = 1; number <= files.fileCount; ++number)
            names.push_back(frameSequenceFileName(files.baseName, number));
    return names;
}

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
static void showLoadingScreen(sf::RenderTarget& target, const std::function<void()>& present) {
    sf::Image image;
    loadPicture(image, "loading.png");
    DemoState.loadingSprite = imageSpriteFromImage(image);
    DemoState.loadingSprite->sprite.setPosition(screenCentre);
    drawSprite(target, *DemoState.loadingSprite);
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
    std::vector<std::string> names = {"cannabis_leaf.png"};
    for (const auto& picture : pictureFiles)
        names.push_back(picture.second);
    names.push_back("loading.png");
    for (const std::string& frame : frameSequenceFileNames())
        names.push_back(frame);
    for (const char* name : {"shoppen.png", "dude.png", "blackscreen.png", "filter.png"})
        names.push_back(name);
    return names;
}

void startDecodingPictures() {
    startPictureDecoding(startUpPictureFiles());
}

void loadDemo(sf::RenderTarget& target, const std::function<void()>& present) {
    DemoState.leafSprite = loadImageSprite("cannabis_leaf.png");
    std::cout << "created render window\n";
    loadPictures();
    DemoState.window = &target;
    setRenderState();
    showLoadingScreen(target, present);
    loadFrameSequences();
    DemoState.shopSprite = loadImageSprite("shoppen.png");
    DemoState.shopSprite->sprite.setPosition(screenCentre);
    DemoState.dudeSprite = loadImageSprite("dude.png");
    DemoState.blackScreenSprite = loadOverlay("blackscreen.png");
    loadModels();
    DemoState.filterSprite = loadOverlay("filter.png");
    std::cout << "\ngeneric data loaded\n";
}
