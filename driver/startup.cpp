// Start-up: progress lines, render state, pictures, flip-books and models, in order; the caller
// starts the music.
#include "driver/startup.h"

#include "driver/model_loading.h"
#include "driver/render_state.h"
#include "platform/printable_text.h"
#include "scenes/demo_state.h"
#include "sprites/picture_names.h"
#include "sprites/sprites.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

const char* const windowTitle = "Zarnek Crew - Plovik Crew (party edition)";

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

// The ten flip-books in load order.
struct SequenceFiles {
    FrameSequence* DemoRecord::*field;
    FlipBookFiles files;
    float frameTime;  // s
    bool repeatLast;
};

static const SequenceFiles sequenceFiles[] = {
    {&DemoRecord::horaSequence, horaFrames, 0.15f, false},
    {&DemoRecord::retroSequence, retroFrames, 0.15f, false},
    {&DemoRecord::weed1Sequence, weed1Frames, 0.15f, false},
    {&DemoRecord::weed2Sequence, weed2Frames, 0.15f, true},
    {&DemoRecord::weed3Sequence, weed3Frames, 0.15f, false},
    {&DemoRecord::gruntSequence, gruntFrames, 0.1f, false},
    {&DemoRecord::ankan2Sequence, ankan2Frames, 0.1f, false},
    {&DemoRecord::topatisenSequence, topatisenFrames, 0.1f, false},
    {&DemoRecord::morvaSequence, morvaFrames, 0.1f, false},
    {&DemoRecord::pvnSequence, pvnFrames, 0.1f, false},
};

static void loadFrameSequences() {
    for (const SequenceFiles& sequence : sequenceFiles)
        DemoState.*sequence.field =
            loadFrameSequence(sequence.files.baseName, sequence.files.fileCount,
                              sequence.frameTime, sequence.repeatLast);
}

static std::vector<std::string> frameSequenceFileNames() {
    std::vector<std::string> names;
    for (const SequenceFiles& sequence : sequenceFiles)
        for (int number = 1; number <= sequence.files.fileCount; ++number)
            names.push_back(flipBookFileName(sequence.files, number));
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
    loadPicture(image, loadingPicture);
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

// Whether any file that start-up or the music reads is in the working folder.
static bool workingFolderHoldsDemoData() {
    std::vector<std::string> names = startUpPictureFiles();
    for (const char* name : {"zarnek.obj", "velkorfageln.obj", "tramolune.xm"})
        names.push_back(name);
    std::error_code failure;
    for (const std::string& name : names)
        if (std::filesystem::exists(name, failure))
            return true;
    return false;
}

// Built before main and so destroyed only after the exit handler that prints it has run.
static std::string missingDemoDataLine;

static void printMissingDemoDataLine() {
    std::fflush(stdout);
    std::fputs(missingDemoDataLine.c_str(), stderr);
}

void reportMissingDemoDataAtExit(const char* program) {
    if (workingFolderHoldsDemoData())
        return;
    std::error_code failure;
    const std::string folder = std::filesystem::current_path(failure).string();
    missingDemoDataLine = std::string(program) + ": no demo data in " + printableText(folder) +
                          "; run it from build/data or pass --data DIR\n";
    std::atexit(printMissingDemoDataLine);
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
    showLoadingScreen(target, present);
    loadFrameSequences();
    DemoState.shopSprite = loadImageSprite(shopPicture);
    DemoState.shopSprite->sprite.setPosition(screenCentre);
    DemoState.dudeSprite = loadImageSprite(dudePicture);
    DemoState.blackScreenSprite = loadOverlay(blackScreenPicture);
    loadModels();
    DemoState.filterSprite = loadOverlay(filterPicture);
    std::cout << "\ngeneric data loaded\n";
}
